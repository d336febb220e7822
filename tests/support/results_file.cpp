/*
 * Points TRAZAS_RESULTS at a test's own file and puts the variable back as it was on destruction.
 */
#include "support/results_file.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "uikit/results_csv.h"

namespace trazas::test {

ResultsFile::ResultsFile(const std::string& name)
    : path_(std::string(TRAZAS_TEST_OUT_DIR) + "/results_" + name + ".csv") {
  // A file left by an earlier run would add its records.
  std::remove(path_.c_str());
  // The old value is copied before setenv, which may invalidate getenv's pointer; the flag tells
  // unset from empty.
  if (const char* v = std::getenv("TRAZAS_RESULTS")) {
    hadPrevious_ = true;
    previous_ = v;
  }
  setenv("TRAZAS_RESULTS", path_.c_str(), 1);
}

ResultsFile::~ResultsFile() {
  if (hadPrevious_) setenv("TRAZAS_RESULTS", previous_.c_str(), 1);
  else unsetenv("TRAZAS_RESULTS");
}

std::string ResultsFile::Text() const {
  std::ifstream in(path_, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<std::vector<std::string>> ResultsFile::Records() const { return uikit::ParseResultsCsv(Text()); }

}  // namespace trazas::test
