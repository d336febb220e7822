// A results file of a test's own: TRAZAS_RESULTS points at a fresh file in
// the test output folder while the object lives, and the file is read back.
#pragma once

#include <string>
#include <vector>

namespace trazas::test {

class ResultsFile {
 public:
  // `name` makes the file's name unique to the test.
  explicit ResultsFile(const std::string& name);
  ~ResultsFile();
  ResultsFile(const ResultsFile&) = delete;
  ResultsFile& operator=(const ResultsFile&) = delete;

  const std::string& Path() const { return path_; }
  // The whole file as bytes ("" when it does not exist).
  std::string Text() const;
  // Its records (header left out), each as its fields.
  std::vector<std::vector<std::string>> Records() const;

 private:
  std::string path_;
  std::string previous_;
  bool hadPrevious_ = false;
};

}  // namespace trazas::test
