// Running another program and waiting for it, as a launcher does.
//
// The machine steps aside while the other program runs: a window is hidden
// (the other program opens its own) and comes back, in front, when it ends;
// input that arrived meanwhile is dropped. Headless, the virtual clock stands
// still meanwhile.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace machine {

struct ExternalResult {
  bool started = false;
  int status = 0;     // its exit status (128 + the signal when a signal ended it)
  std::string error;  // why it did not start
};

// Runs `argv` (argv[0] is the path of the executable) with the environment
// of this process changed by `env`: a pair sets a variable, a pair with an
// empty value removes it.
ExternalResult RunExternalProgram(const std::vector<std::string>& argv,
                                  const std::vector<std::pair<std::string, std::string>>& env);

}  // namespace machine
