// The DOS directory services over the host file system.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bgi/directory.h"

namespace {

namespace fs = std::filesystem;

// A fresh directory of its own for each test; the current directory comes
// back afterwards.
class DirectoryTest : public ::testing::Test {
 protected:
  // The process number and the test name make the directory unique, so test programs running side
  // by side do not meet. It is removed before it is made, in case an earlier run with the same
  // number left files there.
  void SetUp() override {
    saved_ = fs::current_path();
    dir_ = fs::temp_directory_path() / ("trazas_dir_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    // The current directory goes back first, so that the process is not standing in the directory
    // being removed.
    fs::current_path(saved_);
    fs::remove_all(dir_);
  }
  // The stream is a temporary, closed at the end of the statement, so the file has its full size
  // when a search reads it.
  void Touch(const std::string& name, std::size_t bytes = 0) {
    std::ofstream(dir_ / name) << std::string(bytes, 'x');
  }
  std::vector<std::string> Found(const std::string& pattern, int attr = bgi::Archive) {
    std::vector<std::string> names;
    bgi::SearchRec rec;
    // DosError holds the outcome of the latest call, so the condition judges FindFirst on the
    // first round and FindNext afterwards. Names are kept in the order found, which lets a test
    // check the order too.
    for (bgi::FindFirst(pattern, attr, rec); bgi::DosError == bgi::DosOk; bgi::FindNext(rec))
      names.push_back(rec.Name);
    return names;
  }
  fs::path saved_, dir_;
};

TEST(DirectoryPattern, DosWildcardsWithoutRegardToCase) {
  struct Case {
    const char* pattern;
    const char* name;
    bool match;
  };
  // "*.*" also matches a name without a dot, and so "p*a.*" matches plain "pieza". "?" stands for
  // exactly one character, which is why PIEZA?.SIS refuses pieza10.sis. An empty pattern matches
  // nothing.
  const Case cases[] = {
      {"*.SIS", "pieza1.sis", true},
      {"*.SIS", "PIEZA1.SIS", true},
      {"*.SIS", "pieza1.sisx", false},
      {"*.SIS", "pieza1.pal", false},
      {"*.*", "README", true},
      {"*.*", "a.b.c", true},
      {"PIEZA?.SIS", "pieza7.sis", true},
      {"PIEZA?.SIS", "pieza10.sis", false},
      {"*", "anything", true},
      {"p*a.*", "pieza.sis", true},
      {"p*a.*", "pieza", true},
      {"*.PAL", "x", false},
      {"", "x", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(bgi::MatchesPattern(c.pattern, c.name), c.match) << c.pattern << " " << c.name;
}

TEST_F(DirectoryTest, FindsOrdinaryFilesOnlyInNameOrder) {
  Touch("b.sis", 10);
  Touch("A.SIS", 3);
  Touch("c.pal");
  Touch(".oculto.sis");
  // The directory's name fits the pattern on purpose: only its attribute can keep it out of the
  // first search, as only the leading dot keeps out .oculto.sis.
  fs::create_directory(dir_ / "carpeta.sis");
  EXPECT_EQ(Found((dir_ / "*.SIS").string()), (std::vector<std::string>{"A.SIS", "b.sis"}));
  // Directories and hidden names only when asked for.
  EXPECT_EQ(Found((dir_ / "*.sis").string(), bgi::Archive | bgi::Directory | bgi::Hidden),
            (std::vector<std::string>{".oculto.sis", "A.SIS", "b.sis", "carpeta.sis"}));
  bgi::SearchRec rec;
  bgi::FindFirst((dir_ / "b.*").string(), bgi::Archive, rec);
  ASSERT_EQ(bgi::DosError, bgi::DosOk);
  EXPECT_EQ(rec.Size, 10);
  EXPECT_EQ(rec.Attr, bgi::Archive);
  EXPECT_NE(rec.Time, 0);
  bgi::FindNext(rec);
  EXPECT_EQ(bgi::DosError, bgi::DosNoMoreFiles);
}

// A directory without matches and a directory that does not exist give different codes, so a
// caller can tell an empty list from a wrong path.
TEST_F(DirectoryTest, ErrorsOfASearch) {
  bgi::SearchRec rec;
  bgi::FindFirst((dir_ / "*.SIS").string(), bgi::Archive, rec);
  EXPECT_EQ(bgi::DosError, bgi::DosNoMoreFiles);
  bgi::FindFirst((dir_ / "no_such_dir" / "*.*").string(), bgi::Archive, rec);
  EXPECT_EQ(bgi::DosError, bgi::DosPathNotFound);
  // A search with no directory part looks in the current directory.
  Touch("aqui.sis");
  ASSERT_EQ(bgi::ChDir(dir_.string()), bgi::DosOk);
  EXPECT_EQ(Found("*.sis"), std::vector<std::string>{"aqui.sis"});
}

TEST_F(DirectoryTest, CurrentDirectoryReadAndChanged) {
  fs::create_directory(dir_ / "con blanco");
  ASSERT_EQ(bgi::ChDir(dir_.string()), bgi::DosOk);
  // GetDir is compared with the canonical path because the temporary directory may be reached
  // through a symbolic link.
  EXPECT_EQ(fs::path(bgi::GetDir()), fs::canonical(dir_));
  EXPECT_EQ(bgi::ChDir("con blanco"), bgi::DosOk);
  EXPECT_EQ(fs::path(bgi::GetDir()), fs::canonical(dir_ / "con blanco"));
  EXPECT_EQ(bgi::ChDir(".."), bgi::DosOk);
  // A refused change must leave the current directory alone; the GetDir check two lines further on
  // covers this and the empty path together.
  EXPECT_EQ(bgi::ChDir("no_such_dir"), bgi::DosPathNotFound);
  EXPECT_EQ(bgi::ChDir(""), bgi::DosOk);  // an empty path stays
  EXPECT_EQ(fs::path(bgi::GetDir()), fs::canonical(dir_));
  // A "\" typed out of habit separates as "/" does.
  EXPECT_EQ(bgi::ChDir("..\\" + dir_.filename().string() + "\\con blanco"), bgi::DosOk);
  EXPECT_EQ(fs::path(bgi::GetDir()), fs::canonical(dir_ / "con blanco"));
  Touch("fichero");
  EXPECT_EQ(bgi::ChDir((dir_ / "fichero").string()), bgi::DosPathNotFound);
}

// "~" stands for the home directory only at the start of a path, alone or before a slash; in
// "a~/b" it is an ordinary character.
TEST(DirectoryHostPath, HomeAndBackslashes) {
  const char* home = std::getenv("HOME");
  ASSERT_NE(home, nullptr);
  EXPECT_EQ(bgi::HostPath("~/vistas"), std::string(home) + "/vistas");
  EXPECT_EQ(bgi::HostPath("~"), std::string(home));
  EXPECT_EQ(bgi::HostPath("a~/b"), "a~/b");
  EXPECT_EQ(bgi::HostPath("datos\\piezas\\*.SIS"), "datos/piezas/*.SIS");
}

}  // namespace
