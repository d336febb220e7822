#include "support/fake_xdg_open.h"

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

namespace trazas::test {

namespace fs = std::filesystem;

FakeXdgOpen::FakeXdgOpen(const std::string& folder, bool installed, int delay)
    : log_(folder + "/opened.log") {
  const char* old = std::getenv("PATH");
  oldPath_ = old ? old : "";
  const std::string bin = folder + "/bin";
  fs::remove_all(folder);
  fs::create_directories(bin);
  if (installed) {
    const std::string exe = bin + "/xdg-open";
    // One line each, appended whole.
    std::ofstream(exe) << "#!/bin/sh\nsleep " << delay << "\nprintf '%s\\n' \"$*\" >> '" << log_ << "'\n";
    chmod(exe.c_str(), 0755);
  }
  // The fake's own commands (sleep, printf) from the system; without it
  // only its empty folder, so that no xdg-open is found.
  setenv("PATH", installed ? (bin + ":/usr/bin:/bin").c_str() : bin.c_str(), 1);
}

FakeXdgOpen::~FakeXdgOpen() { setenv("PATH", oldPath_.c_str(), 1); }

bool FakeXdgOpen::Called() const { return fs::exists(log_); }

std::vector<std::string> FakeXdgOpen::Pages(std::size_t count) const {
  std::vector<std::string> pages;
  for (int i = 0; i < 400; ++i) {
    pages.clear();
    std::ifstream in(log_);
    for (std::string line; std::getline(in, line);) pages.push_back(line);
    if (pages.size() >= count) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  std::sort(pages.begin(), pages.end());
  return pages;
}

}  // namespace trazas::test
