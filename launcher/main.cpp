/*
 * Hands the launcher's body to machine::ProgramMain, whose result is the exit code.
 */
#include "launcher/launcher.h"
#include "machine/platform.h"

int main(int argc, char** argv) {
  return machine::ProgramMain(argc, argv, [](int, char**) { return launcher::ProgramBody(); });
}
