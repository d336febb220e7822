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
  void SetUp() override {
    saved_ = fs::current_path();
    dir_ = fs::temp_directory_path() / ("trazas_dir_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    fs::current_path(saved_);
    fs::remove_all(dir_);
  }
  void Touch(const std::string& name, std::size_t bytes = 0) {
    std::ofstream(dir_ / name) << std::string(bytes, 'x');
  }
  std::vector<std::string> Found(const std::string& pattern, int attr = uikit::Archive) {
    std::vector<std::string> names;
    uikit::SearchRec rec;
    for (uikit::FindFirst(pattern, attr, rec); uikit::DosError == uikit::DosOk; uikit::FindNext(rec))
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
  const Case cases[] = {
      {"*.SIS", "pieza1.sis", true},   {"*.SIS", "PIEZA1.SIS", true}, {"*.SIS", "pieza1.sisx", false},
      {"*.SIS", "pieza1.pal", false},  {"*.*", "README", true},       {"*.*", "a.b.c", true},
      {"PIEZA?.SIS", "pieza7.sis", true}, {"PIEZA?.SIS", "pieza10.sis", false},
      {"*", "anything", true},         {"p*a.*", "pieza.sis", true},  {"p*a.*", "pieza", true},
      {"*.PAL", "x", false},           {"", "x", false},
  };
  for (const Case& c : cases) EXPECT_EQ(uikit::MatchesPattern(c.pattern, c.name), c.match) << c.pattern << " " << c.name;
}

TEST_F(DirectoryTest, FindsOrdinaryFilesOnlyInNameOrder) {
  Touch("b.sis", 10);
  Touch("A.SIS", 3);
  Touch("c.pal");
  Touch(".oculto.sis");
  fs::create_directory(dir_ / "carpeta.sis");
  EXPECT_EQ(Found((dir_ / "*.SIS").string()), (std::vector<std::string>{"A.SIS", "b.sis"}));
  // Directories and hidden names only when asked for.
  EXPECT_EQ(Found((dir_ / "*.sis").string(), uikit::Archive | uikit::Directory | uikit::Hidden),
            (std::vector<std::string>{".oculto.sis", "A.SIS", "b.sis", "carpeta.sis"}));
  uikit::SearchRec rec;
  uikit::FindFirst((dir_ / "b.*").string(), uikit::Archive, rec);
  ASSERT_EQ(uikit::DosError, uikit::DosOk);
  EXPECT_EQ(rec.Size, 10);
  EXPECT_EQ(rec.Attr, uikit::Archive);
  EXPECT_NE(rec.Time, 0);
  uikit::FindNext(rec);
  EXPECT_EQ(uikit::DosError, uikit::DosNoMoreFiles);
}

TEST_F(DirectoryTest, ErrorsOfASearch) {
  uikit::SearchRec rec;
  uikit::FindFirst((dir_ / "*.SIS").string(), uikit::Archive, rec);
  EXPECT_EQ(uikit::DosError, uikit::DosNoMoreFiles);
  uikit::FindFirst((dir_ / "no_such_dir" / "*.*").string(), uikit::Archive, rec);
  EXPECT_EQ(uikit::DosError, uikit::DosPathNotFound);
  // A search with no directory part looks in the current directory.
  Touch("aqui.sis");
  ASSERT_EQ(uikit::ChDir(dir_.string()), uikit::DosOk);
  EXPECT_EQ(Found("*.sis"), std::vector<std::string>{"aqui.sis"});
}

TEST_F(DirectoryTest, CurrentDirectoryReadAndChanged) {
  fs::create_directory(dir_ / "con blanco");
  ASSERT_EQ(uikit::ChDir(dir_.string()), uikit::DosOk);
  EXPECT_EQ(fs::path(uikit::GetDir()), fs::canonical(dir_));
  EXPECT_EQ(uikit::ChDir("con blanco"), uikit::DosOk);
  EXPECT_EQ(fs::path(uikit::GetDir()), fs::canonical(dir_ / "con blanco"));
  EXPECT_EQ(uikit::ChDir(".."), uikit::DosOk);
  EXPECT_EQ(uikit::ChDir("no_such_dir"), uikit::DosPathNotFound);
  EXPECT_EQ(uikit::ChDir(""), uikit::DosOk);  // an empty path stays
  EXPECT_EQ(fs::path(uikit::GetDir()), fs::canonical(dir_));
  // A "\" typed out of habit separates as "/" does.
  EXPECT_EQ(uikit::ChDir("..\\" + dir_.filename().string() + "\\con blanco"), uikit::DosOk);
  EXPECT_EQ(fs::path(uikit::GetDir()), fs::canonical(dir_ / "con blanco"));
  Touch("fichero");
  EXPECT_EQ(uikit::ChDir((dir_ / "fichero").string()), uikit::DosPathNotFound);
}

TEST(DirectoryHostPath, HomeAndBackslashes) {
  const char* home = std::getenv("HOME");
  ASSERT_NE(home, nullptr);
  EXPECT_EQ(uikit::HostPath("~/vistas"), std::string(home) + "/vistas");
  EXPECT_EQ(uikit::HostPath("~"), std::string(home));
  EXPECT_EQ(uikit::HostPath("a~/b"), "a~/b");
  EXPECT_EQ(uikit::HostPath("datos\\piezas\\*.SIS"), "datos/piezas/*.SIS");
}

}  // namespace
