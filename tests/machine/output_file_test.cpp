// What a session writes and where: shots, GIFs and the session recording go
// only to names of their own kind, never through a symbolic link, never over
// the script being played or each other, and take their name only once
// written whole; a write that fails makes the run fail.

#include <gif_lib.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bgi/crt.h"
#include "bgi/graph.h"
#include "machine/machine.h"
#include "support/session.h"

using namespace machine;
using trazas::test::Session;
namespace fs = std::filesystem;

namespace {

// A fresh directory of its own for each test.
std::string Dir(const std::string& name) {
  const std::string dir = std::string(TRAZAS_TEST_OUT_DIR) + "/output_" + name;
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteText(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

int DrawAndWait() {
  int driver = bgi::Detect, mode = 0;
  bgi::InitGraph(driver, mode, "");
  if (bgi::GraphResult() != bgi::grOk) return 1;
  bgi::SetFillStyle(bgi::SolidFill, bgi::Blue);
  bgi::Bar(0, 0, 639, 479);
  bgi::Delay(1000);
  bgi::CloseGraph();
  return 0;
}

// Nothing in `dir` but the files named (no temporary file left behind).
std::vector<std::string> Names(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

bool IsPng(const std::string& path) { return ReadText(path).substr(1, 3) == "PNG"; }

TEST(OutputFiles, AShotGoesOnlyToAPngNameAndNeverThroughALink) {
  struct Case {
    const char* what;
    const char* file;  // the step's file, in the test's directory
    bool written;      // a picture is there afterwards
  };
  const Case cases[] = {
      {"a new picture", "new.png", true},
      {"an old picture replaced", "old.png", true},
      {"any case of the extension", "UPPER.PNG", true},
      {"no extension", "profile", false},
      {"another extension", "notes.txt", false},
      {"only the extension", ".png", false},
      {"a symbolic link to a file", "link.png", false},
      {"a directory in its place", "dir.png", false},
      {"a directory that does not exist", "none/x.png", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string dir = Dir("shot");
    WriteText(dir + "/old.png", "old");
    WriteText(dir + "/profile", "keep");
    WriteText(dir + "/notes.txt", "keep");
    WriteText(dir + "/victim", "keep");
    fs::create_symlink(dir + "/victim", dir + "/link.png");
    fs::create_directory(dir + "/dir.png");
    const auto before = Names(dir);
    Session s;
    s.Options().snapshotDir = dir;
    s.Step(std::string("shot ") + c.file);
    const int status = s.Run(DrawAndWait);
    EXPECT_EQ(status, c.written ? 0 : kWriteFailedStatus) << s.Stderr();
    if (c.written) {
      EXPECT_TRUE(IsPng(dir + "/" + c.file));
    } else {
      EXPECT_NE(s.Stderr().find("cannot write"), std::string::npos) << s.Stderr();
      EXPECT_EQ(Names(dir), before);
    }
    EXPECT_EQ(ReadText(dir + "/victim"), "keep");
    EXPECT_EQ(ReadText(dir + "/profile"), "keep");
    EXPECT_TRUE(fs::is_symlink(dir + "/link.png"));
  }
}

TEST(OutputFiles, AGifGoesOnlyToAGifNameAndNeverThroughALink) {
  const std::string dir = Dir("gif");
  WriteText(dir + "/victim", "keep");
  fs::create_symlink(dir + "/victim", dir + "/link.gif");
  for (const char* file : {"link.gif", "anim.png", "anim"}) {
    SCOPED_TRACE(file);
    Session s;
    s.Options().snapshotDir = dir;
    s.Step(std::string("gif ") + file + "\nwait 100\ngif end");
    EXPECT_EQ(s.Run(DrawAndWait), kWriteFailedStatus) << s.Stderr();
    EXPECT_EQ(ReadText(dir + "/victim"), "keep");
    EXPECT_FALSE(fs::exists(dir + "/anim.png") || fs::exists(dir + "/anim"));
  }
  Session s;
  s.Options().gifFile = dir + "/link.gif";
  EXPECT_EQ(s.Run(DrawAndWait), 2);
  EXPECT_EQ(ReadText(dir + "/victim"), "keep");
  EXPECT_TRUE(fs::is_symlink(dir + "/link.gif"));
}

TEST(OutputFiles, ARelativeNameIsTakenFromWhereTheProgramStarted) {
  const std::string start = Dir("start");
  const std::string moved = Dir("moved");
  const std::string cwd = fs::current_path().string();
  fs::current_path(start);
  Session s;
  s.Step("wait 10\nshot here.png\ngif here.gif\nwait 50\ngif end");
  const int status = s.Run([&] {
    fs::current_path(moved);  // as a program that goes to its data directory
    return DrawAndWait();
  });
  fs::current_path(cwd);
  EXPECT_EQ(status, 0) << s.Stderr();
  EXPECT_TRUE(IsPng(start + "/here.png"));
  EXPECT_TRUE(fs::exists(start + "/here.gif"));
  EXPECT_TRUE(fs::is_empty(moved));
}

TEST(OutputFiles, RecordingsNeverOverwriteTheScriptNorEachOther) {
  const std::string dir = Dir("clash");
  const std::string script = dir + "/session.txt";
  const std::string text = "wait 100\n";
  struct Case {
    const char* what;
    std::string gif, record;
  };
  const Case cases[] = {
      {"the GIF over the script", script, ""},
      {"the record over the script", "", script},
      {"the record over the script by another name", "", dir + "/../output_clash/./session.txt"},
      {"the GIF over the record", dir + "/same.gif", dir + "/same.gif"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteText(script, text);
    setenv("TRAZAS_SCRIPT", script.c_str(), 1);
    std::string error;
    RunOptions o = OptionsFromEnvironment(&error);
    unsetenv("TRAZAS_SCRIPT");
    ASSERT_EQ(error, "");
    o.gifFile = c.gif;
    o.recordFile = c.record;
    EXPECT_EQ(RunProgram(o, DrawAndWait), 2);
    EXPECT_EQ(ReadText(script), text);
    // The record was started first and is all that file holds.
    if (fs::exists(dir + "/same.gif")) {
      EXPECT_EQ(ReadText(dir + "/same.gif").substr(0, 12), "# A session ");
    }
    fs::remove(dir + "/same.gif");
  }
  // A shot naming the script is refused as well.
  fs::remove(script);
  const std::string shotScript = dir + "/run.png";
  WriteText(shotScript, "shot run.png\n");
  setenv("TRAZAS_SCRIPT", shotScript.c_str(), 1);
  std::string error;
  RunOptions o = OptionsFromEnvironment(&error);
  unsetenv("TRAZAS_SCRIPT");
  o.snapshotDir = dir;
  EXPECT_EQ(RunProgram(o, DrawAndWait), kWriteFailedStatus);
  EXPECT_EQ(ReadText(shotScript), "shot run.png\n");
}

TEST(OutputFiles, TheScriptMustBeARegularFile) {
  const std::string dir = Dir("fifo");
  const std::string fifo = dir + "/script";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  setenv("TRAZAS_SCRIPT", fifo.c_str(), 1);
  std::string error;
  OptionsFromEnvironment(&error);  // with no writer: refused at once, not waited on
  unsetenv("TRAZAS_SCRIPT");
  EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
}

// Writes past the first few bytes of any file fail, as on a full disk.
struct FullDisk {
  rlimit old{};
  FullDisk() {
    std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit small = old;
    small.rlim_cur = 40;
    setrlimit(RLIMIT_FSIZE, &small);
  }
  ~FullDisk() { setrlimit(RLIMIT_FSIZE, &old); }
};

TEST(OutputFiles, AWriteThatFailsFailsTheRunAndLeavesTheOldFileWhole) {
  // Short names: a message quotes at most 60 characters of a path, and the
  // build tree may lie deep.
  const std::string dir = Dir("full");
  for (const char* name : {"shot.png", "steps.gif", "env.gif", "rec.txt"}) WriteText(dir + "/" + name, "old");
  const auto before = Names(dir);
  Session s;
  s.Options().snapshotDir = dir;
  s.Options().gifFile = dir + "/env.gif";
  s.Options().recordFile = dir + "/rec.txt";
  s.Step("wait 10\nshot shot.png\ngif steps.gif\nwait 100\ngif end\nwait 10");
  int status = 0;
  {
    FullDisk full;
    status = s.Run(DrawAndWait);
  }
  EXPECT_EQ(status, kWriteFailedStatus) << s.Stderr();
  for (const char* name : {"shot.png", "steps.gif", "env.gif", "rec.txt"}) {
    EXPECT_EQ(ReadText(dir + "/" + name), "old") << name;
    EXPECT_NE(s.Stderr().find(name), std::string::npos) << s.Stderr();
  }
  EXPECT_EQ(Names(dir), before);
}

// A signal ends the run as any other end does: the GIF gets its trailer, the
// record its last lines, and the status is 128 + the signal.
TEST(OutputFiles, ASignalEndsTheRunWithTheRecordingsWhole) {
  const std::string dir = Dir("signal");
  for (const int sig : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(sig);
    Session s;
    s.Options().gifFile = dir + "/signal.gif";
    s.Options().recordFile = dir + "/signal.txt";
    s.Step("wait 100\nkey a\nwait 100");
    const int status = s.Run([&] {
      int driver = bgi::Detect, mode = 0;
      bgi::InitGraph(driver, mode, "");
      bgi::ReadKey();
      bgi::SetFillStyle(bgi::SolidFill, bgi::Red);
      bgi::Bar(0, 0, 639, 479);
      std::raise(sig);
      bgi::Delay(50);
      ADD_FAILURE() << "the run went on after the signal";
      return 0;
    });
    EXPECT_EQ(status, 128 + sig) << s.Stderr();
    int code = 0;
    GifFileType* gif = DGifOpenFileName((dir + "/signal.gif").c_str(), &code);
    ASSERT_NE(gif, nullptr);
    EXPECT_EQ(DGifSlurp(gif), GIF_OK);  // a trailer ends it
    EXPECT_GE(gif->ImageCount, 2);
    DGifCloseFile(gif, &code);
    const std::string record = ReadText(dir + "/signal.txt");
    EXPECT_NE(record.find("type a"), std::string::npos) << record;
    EXPECT_NE(record.find("# the session ended"), std::string::npos) << record;
    EXPECT_EQ(Names(dir), (std::vector<std::string>{"signal.gif", "signal.txt"}));
  }
}

}  // namespace
