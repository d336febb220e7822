// Prints where each data file named on the command line is found, one a
// line (an empty line when it is nowhere): the install test's probe.

#include <cstdio>

#include "machine/datafiles.h"

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) std::printf("%s\n", machine::FindDataFile(argv[i]).c_str());
  return 0;
}
