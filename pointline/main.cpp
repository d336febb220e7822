/*
 * Hands ProgramBody to ProgramMain through a lambda that ignores its arguments.
 */
#include "machine/platform.h"
#include "pointline/pointline.h"

int main(int argc, char** argv) {
  return machine::ProgramMain(argc, argv, [](int, char**) { return pointline::ProgramBody(); });
}
