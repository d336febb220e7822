/*
 * Runs ProgramBody through machine::ProgramMain; the lambda drops the arguments, which ProgramBody
 * does not take.
 */
#include "machine/platform.h"
#include "lineplane/lineplane.h"

int main(int argc, char** argv) {
  return machine::ProgramMain(argc, argv, [](int, char**) { return lineplane::ProgramBody(); });
}
