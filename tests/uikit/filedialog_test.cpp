// The file dialog: listing and sorting, the list window's scrolling by
// buttons and keys, the directory field, and the dialog's result.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "machine/platform.h"
#include "support/graphics_fixture.h"
#include "support/session.h"
#include "uikit/filedialog.h"

namespace {

namespace fs = std::filesystem;

// Screen positions of the dialog built with two modes.
constexpr const char* kOk = "click 250 255\nwait 50";
constexpr const char* kDirectoryMode = "click 140 224\nwait 50";
constexpr const char* kDown = "click 367 390\nwait 50";
constexpr const char* kUp = "click 367 330\nwait 50";
// Row i (1..7) of the list.
std::string Row(int i, const char* button = "") {
  return "click 250 " + std::to_string(328 + 10 * (i - 1)) + " " + button + "\nwait 50";
}

class FileDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = fs::current_path();
    dir_ = fs::temp_directory_path() / ("trazas_fd_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    fs::current_path(dir_);
  }
  void TearDown() override {
    fs::current_path(saved_);
    fs::remove_all(dir_);
  }
  static void Touch(const fs::path& p) { std::ofstream(p) << "x"; }
  // a.sis and b.sis, and sub/ holding c.sis.
  void TwoFilesAndASubdirectory() const {
    Touch(dir_ / "a.sis");
    Touch(dir_ / "b.sis");
    fs::create_directory(dir_ / "sub");
    Touch(dir_ / "sub" / "c.sis");
  }

  // Runs the dialog as views does on `script`; its result, or "" when the
  // script ran out first.
  std::string RunDialog(const std::string& script, std::function<void(uikit::FileDialog&)> during = nullptr,
                        const std::string& pattern = "*.SIS") {
    std::string result;
    machine::RunOptions options;
    options.headless = true;
    options.script = "wait 100\n" + script;
    uikit::FileDialog dialog;
    if (during) options.callbacks.push_back([&] { during(dialog); });
    status_ = machine::RunProgram(options, [&] {
      int driver = bgi::VGA, mode = bgi::VGAHi;
      bgi::InitGraph(driver, mode, "");
      dialog.Init(2, "VISTAS", {"Ver Archivos", "Directorio"});
      dialog.Show();
      dialog.ListFiles(pattern);
      result = dialog.Run();
      cancelled_ = dialog.Cancelled();
      dialog.Done();
      return 0;
    });
    log_ = machine::LastSession();
    return result;
  }

  fs::path saved_, dir_;
  int status_ = -1;
  bool cancelled_ = false;
  machine::SessionLog log_;
};

TEST_F(FileDialogTest, MoreThan299FilesListTheFirst299FoundSorted) {
  // Made in reverse order, so the listing's order is its own.
  for (int i = 304; i >= 0; --i) {
    char name[16];
    std::snprintf(name, sizeof name, "p%03d.sis", i);
    Touch(dir_ / name);
  }
  uikit::FileDialog d;
  d.ListFiles("*.SIS");
  EXPECT_EQ(d.FileCount, 299);
  EXPECT_EQ(d.Entries[1].Name, "p000.sis");
  EXPECT_EQ(d.Entries[299].Name, "p298.sis");
  for (int i = 2; i <= d.FileCount; ++i) EXPECT_LT(d.Entries[i - 1].Name, d.Entries[i].Name);
  EXPECT_EQ(d.Path, "*.SIS");
}

TEST_F(FileDialogTest, PatternsFindNamesWhateverTheirCase) {
  Touch(dir_ / "pieza1.sis");
  Touch(dir_ / "PIEZA2.SIS");
  Touch(dir_ / "pieza1.pal");
  uikit::FileDialog d;
  d.ListFiles("*.SIS");
  ASSERT_EQ(d.FileCount, 2);
  EXPECT_EQ(d.Entries[1].Name, "PIEZA2.SIS");
  EXPECT_EQ(d.Entries[2].Name, "pieza1.sis");
}

TEST_F(FileDialogTest, ScrollingByButtonsAndKeys) {
  for (int i = 1; i <= 20; ++i)
    Touch(dir_ / ("f" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ".sis"));
  struct Case {
    std::string steps;
    std::string chosen;
  };
  const std::vector<Case> cases{
      {Row(1), "f01.sis"},
      {Row(3) + "\n" + Row(3), "f03.sis"},                              // a row, then the same row again
      {std::string(kDown) + "\n" + Row(2) + "\n" + Row(2), "f09.sis"},  // the second page
      {std::string(kDown) + "\nkey PGDN\nkey CSDN\nkey ENT", "f16.sis"},
      {"key PGDN\nkey PGDN\nkey PGDN\nkey ENT", "f15.sis"},  // no page past the last
      {"key PGDN\n" + std::string(kUp) + "\nkey PGUP\nkey CSDN\nkey CSDN\nkey ENT", "f03.sis"},
      {"key CSUP\nkey ENT", "f01.sis"},  // nothing above the first row
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RunDialog(c.steps + "\n" + kOk), c.chosen) << c.steps;
    EXPECT_EQ(status_, 0);
  }
}

TEST_F(FileDialogTest, ARightClickInTheListAndOkGiveCancel) {
  Touch(dir_ / "a.sis");
  EXPECT_EQ(RunDialog(Row(1, "right") + "\n" + kOk), "CANCEL");
  EXPECT_EQ(RunDialog(Row(1) + "\nclick 400 255\nwait 50"), "CANCEL");  // the Cancel button
}

// Keys act as keys, in the list and with the list closed: Esc leaves the
// dialog as Cancel does, Enter is O.K. (or takes the row in the list), Tab
// ticks the next mode; none works the control under the pointer.
TEST_F(FileDialogTest, EscLeavesTheDialogAndEnterIsOk) {
  TwoFilesAndASubdirectory();
  struct Case {
    std::string steps;
    std::string chosen;
    bool cancelled;
  };
  // A click on the marked row (the first, at the start) takes it at once.
  const std::vector<Case> cases{
      {"key ESC", "CANCEL", true},                             // in the list
      {Row(2, "right") + "\nkey ESC", "CANCEL", true},         // the list closed by the right button
      {Row(2) + "\n" + Row(2) + "\nkey ESC", "CANCEL", true},  // a file taken, then Esc
      {Row(2) + "\n" + Row(2) + "\nkey ENT", "b.sis", false},
      {"key CSDN\nkey ENT\nkey ENT", "b.sis", false},  // Enter takes the row, then is O.K.
      // The pointer on Cancel, then on O.K.: the key does what it says.
      {Row(1) + "\nmove 400 255\nwait 300\nkey ENT", "a.sis", false},
      {Row(1) + "\nmove 250 255\nwait 300\nkey ESC", "CANCEL", true},
      // Other keys do nothing; Tab ticks the directory mode and opens its field.
      {Row(1) + "\nkey x\nkey TAB\ntype sub/*.sis\nkey ENT\n" + Row(1) + "\n" + kOk, "c.sis", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RunDialog(c.steps), c.chosen) << c.steps;
    EXPECT_EQ(status_, 0) << c.steps << "\n" << log_.stderrText;
    EXPECT_EQ(cancelled_, c.cancelled) << c.steps;
    fs::current_path(dir_);
  }
}

TEST_F(FileDialogTest, ADirectoryWithoutWildcardListsNothingAndOffersTheFieldAgain) {
  Touch(dir_ / "a.sis");
  fs::create_directory(dir_ / "sub");
  Touch(dir_ / "sub" / "b.sis");
  std::string pathAfter, dirAfter;
  int countAfter = -1;
  const std::string got = RunDialog(std::string(Row(1)) + "\n" + kDirectoryMode +
                                        "\ntype sub\nkey ENT\nwait 50\ncall 0\ntype *.sis\nkey ENT\n" +
                                        Row(1) + "\n" + kOk,
                                    [&](uikit::FileDialog& d) {
                                      pathAfter = d.Path;
                                      countAfter = d.FileCount;
                                      dirAfter = bgi::GetDir();
                                    });
  EXPECT_EQ(got, "b.sis");
  EXPECT_EQ(countAfter, 0);
  // The field offered again speaks of the directory just entered.
  EXPECT_EQ(pathAfter, "*.*");
  EXPECT_EQ(fs::path(dirAfter), fs::canonical(dir_ / "sub"));
  EXPECT_EQ(fs::current_path(), fs::canonical(dir_ / "sub"));
}

TEST_F(FileDialogTest, APatternWithADirectoryEntersItAndListsThere) {
  Touch(dir_ / "a.sis");
  fs::create_directories(dir_ / "datos");
  Touch(dir_ / "datos" / "x.sis");
  Touch(dir_ / "datos" / "y.pal");
  EXPECT_EQ(RunDialog(std::string(Row(1)) + "\n" + kDirectoryMode + "\ntype datos/*.SIS\nkey ENT\n" + Row(1) +
                      "\n" + kOk),
            "x.sis");
  EXPECT_EQ(fs::current_path(), fs::canonical(dir_ / "datos"));
}

TEST_F(FileDialogTest, AMissingDirectoryRingsAndAnEmptyTextLeaves) {
  Touch(dir_ / "a.sis");
  std::string status;
  const std::string got = RunDialog(std::string(Row(1)) + "\n" + kDirectoryMode +
                                        "\ntype nada\nkey ENT\nwait 50\ncall 0\nkey ESC\nkey ENT\n",
                                    [&](uikit::FileDialog& d) { status = d.Status; });
  EXPECT_EQ(got, "CANCEL");
  EXPECT_EQ(log_.stdoutText, "\a");
  EXPECT_NE(status.find("No existe el directorio nada"), std::string::npos) << status;
  EXPECT_EQ(fs::current_path(), fs::canonical(dir_));
}

// The current row is written in white, the others in blue; the status
// strip names the directory.
TEST_F(FileDialogTest, TheCurrentRowIsWhiteAndTheStripNamesTheDirectory) {
  Touch(dir_ / "a.sis");
  Touch(dir_ / "b.sis");
  int white1 = 0, white2 = 0, blue2 = 0, strip = 0;
  RunDialog("wait 1200\ncall 0\n" + Row(1) + "\n" + kOk, [&](uikit::FileDialog&) {
    white1 = trazas::test::CountColor(204, 323, 300, 332, 15);
    white2 = trazas::test::CountColor(204, 333, 300, 342, 15);
    blue2 = trazas::test::CountColor(204, 333, 300, 342, 1);
    strip = trazas::test::CountColor(121, 415, 510, 430, 1);
  });
  EXPECT_GT(white1, 20);
  EXPECT_EQ(white2, 0);
  EXPECT_GT(blue2, 20);
  EXPECT_GT(strip, 100);
}

// A directory with a blank in its name, typed in the directory field, is
// entered and listed.
TEST_F(FileDialogTest, ATypedDirectoryWithABlankIsEntered) {
  Touch(dir_ / "a.sis");
  fs::create_directory(dir_ / "con blanco");
  Touch(dir_ / "con blanco" / "b.sis");
  EXPECT_EQ(RunDialog(std::string(Row(1)) + "\n" + kDirectoryMode + "\ntype con blanco/*.sis\nkey ENT\n" +
                      Row(1) + "\n" + kOk),
            "b.sis");
  EXPECT_EQ(fs::current_path(), fs::canonical(dir_ / "con blanco"));
}

// The directory field shows the search path; a blank in it survives an
// edit that leaves the text as it was.
TEST_F(FileDialogTest, ADirectoryWithABlankSurvivesEditingTheField) {
  fs::create_directory(dir_ / "con blanco");
  Touch(dir_ / "con blanco" / "b.sis");
  EXPECT_EQ(
      RunDialog(std::string(Row(1)) + "\n" + kDirectoryMode + "\nkey END\nkey ENT\n" + Row(1) + "\n" + kOk,
                nullptr, "con blanco/*.sis"),
      "b.sis");
  EXPECT_EQ(fs::current_path(), fs::canonical(dir_ / "con blanco"));
}

TEST_F(FileDialogTest, LongNamesAreShownShortAndChosenWhole) {
  EXPECT_EQ(uikit::FileDialog::ShortName("engranaje_grande.sis"), "engrana~.sis");
  EXPECT_EQ(uikit::FileDialog::ShortName("muy_largo_sin_punto"), "muy_largo_s~");
  EXPECT_EQ(uikit::FileDialog::ShortName("CORTO.SIS"), "CORTO.SIS");
  EXPECT_EQ(uikit::FileDialog::ShortName("pieza\xc3\xb1.sis"), "pieza\xa4.sis");  // ñ in code page 437
  Touch(dir_ / "engranaje_grande.sis");
  EXPECT_EQ(RunDialog(Row(1) + "\n" + kOk), "engranaje_grande.sis");
}

TEST_F(FileDialogTest, TheDialogsControlsAnswerWhileTheListIsOpen) {
  TwoFilesAndASubdirectory();
  struct Case {
    std::string steps;
    std::string chosen;
  };
  // The list opens by itself; each case clicks a control at once.
  const std::vector<Case> cases{
      {std::string(kDirectoryMode) + "\ntype sub/*.sis\nkey ENT\n" + Row(1) + "\n" + kOk, "c.sis"},
      {Row(2) + "\n" + kOk, "b.sis"},  // O.K. takes the file marked in the list
      {kOk, "a.sis"},                  // ... the first, marked from the start
      {"click 400 255\nwait 50", "CANCEL"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RunDialog(c.steps), c.chosen) << c.steps;
    EXPECT_EQ(status_, 0) << c.steps;
    fs::current_path(dir_);
  }
}

TEST_F(FileDialogTest, DirectoriesAreListedAfterTheFilesAndEnteredFromTheList) {
  Touch(dir_ / "a.sis");
  fs::create_directories(dir_ / "piezas");
  fs::create_directories(dir_ / "otra");
  fs::create_directories(dir_ / ".oculta");
  Touch(dir_ / "piezas" / "x.sis");
  uikit::FileDialog d;
  d.ListFiles("*.SIS");
  ASSERT_EQ(d.FileCount, 1);
  ASSERT_EQ(d.DirCount, 3);
  EXPECT_EQ(d.Entries[1].Name, "a.sis");
  EXPECT_EQ(d.Entries[2].Name, "..");
  EXPECT_EQ(d.Entries[3].Name, "otra");
  EXPECT_EQ(d.Entries[4].Name, "piezas");
  EXPECT_FALSE(d.IsDirectory(1));
  EXPECT_TRUE(d.IsDirectory(2));
  EXPECT_EQ(uikit::FileDialog::DirectoryName(".."), "../");
  EXPECT_EQ(uikit::FileDialog::DirectoryName("piezas"), "piezas/");
  EXPECT_EQ(uikit::FileDialog::DirectoryName("carpeta_larga"), "carpeta_la~/");

  // "piezas" marked, then taken: the list shows what it holds.
  EXPECT_EQ(RunDialog(Row(4) + "\n" + Row(4) + "\n" + Row(1) + "\n" + kOk), "x.sis");
  EXPECT_EQ(fs::current_path(), fs::canonical(dir_ / "piezas"));
  // ".." goes back up, where the pattern lists again.
  EXPECT_EQ(RunDialog(Row(2) + "\n" + Row(2) + "\n" + Row(1) + "\n" + kOk), "a.sis");
  EXPECT_EQ(fs::current_path(), fs::canonical(dir_));
  // At the root there is nothing above.
  d.ListFiles("/*.zzz");
  for (int i = 1; i <= d.EntryCount(); ++i) EXPECT_NE(d.Entries[i].Name, "..");
}

// A name the owner adds (a choice that is no file) follows the files of
// every listing, before the directories, and is taken like a file.
TEST_F(FileDialogTest, AnAddedNameFollowsTheFilesInEveryDirectory) {
  Touch(dir_ / "a.sis");
  fs::create_directories(dir_ / "sub");
  uikit::FileDialog d;
  d.ExtraNames = {"PIEZA NUEVA"};
  d.ListFiles("*.SIS");
  ASSERT_EQ(d.FileCount, 2);
  EXPECT_EQ(d.Entries[2].Name, "PIEZA NUEVA");
  EXPECT_EQ(d.Entries[3].Name, "..");
  EXPECT_EQ(d.Entries[4].Name, "sub");
  fs::current_path(dir_ / "sub");
  d.ListFiles("*.SIS");
  ASSERT_EQ(d.FileCount, 1);
  EXPECT_EQ(d.Entries[1].Name, "PIEZA NUEVA");
  EXPECT_TRUE(d.IsDirectory(2));
}

TEST_F(FileDialogTest, NamesBeyondTheListAreCountedAndTheStripSaysHowMany) {
  for (int i = 0; i < 302; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "q%03d.sis", i);
    Touch(dir_ / name);
  }
  int notShown = -1, red = 0;
  RunDialog("wait 1200\ncall 0\n" + Row(1) + "\n" + kOk, [&](uikit::FileDialog& d) {
    notShown = d.NotShown;
    red = trazas::test::CountColor(121, 432, 510, 445, 4);
  });
  EXPECT_EQ(notShown, 3);
  EXPECT_GT(red, 100);  // "No se muestran 3 ficheros más (caben 299)"
  uikit::FileDialog few;
  few.ListFiles("q00*.sis");
  EXPECT_EQ(few.NotShown, 0);
}

}  // namespace
