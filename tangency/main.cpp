/*
 * Runs the tangency menu program through the machine layer.
 */
#include "machine/platform.h"
#include "tangency/tangency.h"

// The program body ignores the arguments passed back.
int main(int argc, char** argv) {
  return machine::ProgramMain(argc, argv, [](int, char**) { return tangency::ProgramBody(); });
}
