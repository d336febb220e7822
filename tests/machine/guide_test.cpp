// A program's guide opened in the browser: the page found beside the
// executable (in the build tree here, as installed), xdg-open started with it
// and not waited for, and the reasons when it cannot be.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "machine/guide.h"
#include "machine/program_info.h"

using namespace machine;
namespace fs = std::filesystem;

namespace {

std::string Out(const std::string& name) { return std::string(TRAZAS_TEST_OUT_DIR) + "/guide/" + name; }

// PATH set to a folder of our own for the test's life; with `fake`, it holds
// an xdg-open that writes its arguments to `log` (and `sleeps` first, as a
// browser that stays open would keep xdg-open waiting).
class FakePath {
 public:
  FakePath(bool fake, const std::string& log, int sleeps = 0) {
    const char* old = std::getenv("PATH");
    old_ = old ? old : "";
    const std::string dir = Out(fake ? "bin" : "empty");
    fs::remove_all(dir);
    fs::create_directories(dir);
    if (fake) {
      const std::string exe = dir + "/xdg-open";
      std::ofstream(exe) << "#!/bin/sh\nsleep " << sleeps << "\nprintf '%s\\n' \"$@\" > '" << log << ".part'\nmv '"
                         << log << ".part' '" << log << "'\n";
      chmod(exe.c_str(), 0755);
    }
    // The fake's own commands (sleep, mv) from the system; without the fake
    // only the empty folder, so no xdg-open is found.
    setenv("PATH", fake ? (dir + ":/usr/bin:/bin").c_str() : dir.c_str(), 1);
  }
  ~FakePath() { setenv("PATH", old_.c_str(), 1); }

 private:
  std::string old_;
};

// What the fake xdg-open was given, waiting for it up to 20 s; empty if never.
std::string Logged(const std::string& log) {
  for (int i = 0; i < 400 && !fs::exists(log); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  std::ifstream in(log);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(Guide, EveryProgramsPageIsFoundBesideTheExecutable) {
  for (const ProgramInfo* p : {&LauncherInfo(), FindProgram("planecut"), FindProgram("views")}) {
    const std::string page = GuidePage(*p);
    ASSERT_FALSE(page.empty()) << p->name;
    EXPECT_TRUE(fs::is_regular_file(page)) << page;
    const std::string tail = std::string("/share/doc/trazas/html/") + (p == &LauncherInfo() ? "launcher" : p->name) +
                             "/index.html";
    EXPECT_EQ(page.substr(page.size() - tail.size()), tail) << page;
  }
}

TEST(Guide, XdgOpenGetsThePageAndIsNotWaitedFor) {
  const std::string log = Out("opened.txt");
  fs::create_directories(Out(""));
  fs::remove(log);
  FakePath path(true, log, 3);
  std::string error;
  const auto start = std::chrono::steady_clock::now();
  ASSERT_TRUE(OpenGuide(*FindProgram("planecut"), error)) << error;
  // The fake sleeps 3 s before it writes: the call came back before that.
  EXPECT_FALSE(fs::exists(log));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
  const std::string got = Logged(log);
  EXPECT_EQ(got, GuidePage(*FindProgram("planecut")) + "\n");
}

TEST(Guide, TheCommandLineOptionOpensItAndSaysWhyNot) {
  const std::string log = Out("option.txt");
  fs::create_directories(Out(""));
  fs::remove(log);
  std::string exe = "trazas-views", opt = "--guide";
  char* argv[] = {exe.data(), opt.data(), nullptr};
  std::string out, err;
  {
    FakePath path(true, log);
    EXPECT_EQ(CheckCommandLine(2, argv, exe, out, err), 0) << err;
    EXPECT_EQ(err, "");
    EXPECT_EQ(Logged(log), GuidePage(*FindProgram("views")) + "\n");
  }
  {
    FakePath path(false, log);
    EXPECT_EQ(CheckCommandLine(2, argv, exe, out, err), 1);
    EXPECT_EQ(err, "trazas-views: cannot open the guide: xdg-open is not installed (Debian package xdg-utils)\n");
  }
}

}  // namespace
