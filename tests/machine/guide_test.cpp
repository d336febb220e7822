// A program's guide opened in the browser: the page found beside the
// executable (in the build tree here, as installed), xdg-open started with it
// and not waited for, and the reason when it cannot be.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "machine/guide.h"
#include "machine/program_info.h"
#include "support/fake_xdg_open.h"

using namespace machine;
namespace fs = std::filesystem;
using trazas::test::FakeXdgOpen;

namespace {

std::string Out(const std::string& name) { return std::string(TRAZAS_TEST_OUT_DIR) + "/guide_" + name; }

TEST(Guide, EveryProgramsPageIsFoundBesideTheExecutable) {
  for (const ProgramInfo* p : {&LauncherInfo(), FindProgram("planecut"), FindProgram("views")}) {
    const std::string page = GuidePage(*p);
    ASSERT_FALSE(page.empty()) << p->name;
    EXPECT_TRUE(fs::is_regular_file(page)) << page;
    const std::string tail = std::string("/share/doc/trazas/html/") +
                             (p == &LauncherInfo() ? "launcher" : p->name) + "/index.html";
    ASSERT_GE(page.size(), tail.size());
    EXPECT_EQ(page.substr(page.size() - tail.size()), tail) << page;
  }
}

TEST(Guide, XdgOpenGetsThePageAndIsNotWaitedFor) {
  FakeXdgOpen fake(Out("slow"), true, 3);
  std::string error;
  const auto start = std::chrono::steady_clock::now();
  ASSERT_TRUE(OpenGuide(*FindProgram("planecut"), error)) << error;
  // The fake takes 3 s before it writes: the call came back before that.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
  EXPECT_FALSE(fake.Called());
  EXPECT_EQ(fake.Pages(1), std::vector<std::string>{GuidePage(*FindProgram("planecut"))});
}

TEST(Guide, TheCommandLineOptionOpensItOrSaysWhyNot) {
  std::string exe = "trazas-views", opt = "--guide";
  char* argv[] = {exe.data(), opt.data(), nullptr};
  {
    FakeXdgOpen fake(Out("option"), true);
    std::string out, err;
    EXPECT_EQ(CheckCommandLine(2, argv, exe, out, err), 0) << err;
    EXPECT_EQ(out + err, "");
    EXPECT_EQ(fake.Pages(1), std::vector<std::string>{GuidePage(*FindProgram("views"))});
  }
  {
    FakeXdgOpen none(Out("none"), false);
    std::string out, err;
    EXPECT_EQ(CheckCommandLine(2, argv, exe, out, err), 1);
    EXPECT_EQ(err,
              "trazas-views: cannot open the guide: xdg-open is not installed (Debian package xdg-utils)\n");
    EXPECT_EQ(out, "");
  }
}

}  // namespace
