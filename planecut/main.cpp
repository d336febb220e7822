/*
 * Runs ProgramBody through the platform's ProgramMain; the body gets no arguments.
 */
#include "machine/platform.h"
#include "planecut/planecut.h"

int main(int argc, char** argv) {
  return machine::ProgramMain(argc, argv, [](int, char**) { return planecut::ProgramBody(); });
}
