/*
 * Passes the command line and ProgramBody to ProgramMain, whose result becomes the exit status.
 */
#include "machine/platform.h"
#include "views/views.h"

int main(int argc, char** argv) {
  return machine::ProgramMain(argc, argv, [](int ac, char** av) { return views::ProgramBody(ac, av); });
}
