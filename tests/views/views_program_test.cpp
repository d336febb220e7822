// The whole views program driven headless by input scripts: a views file
// named on the command line or chosen in the dialog, dragging tiles, the
// check, the results, and the files it refuses.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "bgi/directory.h"
#include "views/solids.h"
#include "bgi/graph.h"
#include "machine/datafiles.h"
#include "machine/machine.h"
#include "machine/platform.h"
#include "machine/codepage.h"
#include "support/language.h"
#include "support/results_file.h"
#include "support/session.h"
#include "uikit/results.h"
#include "views/views.h"

namespace {

namespace fs = std::filesystem;
using trazas::test::PixelAt;
using trazas::test::Session;

// The program with `file` as its argument (none when empty).
std::function<int()> Body(const std::string& file) {
  return [file] {
    std::string arg = file;
    char name[] = "views";
    char* argv[] = {name, arg.data(), nullptr};
    return views::ProgramBody(file.empty() ? 1 : 2, argv);
  };
}

constexpr const char* kOk = "click 208 458\nwait 50";
// After a board: a click in the Cancel button's cell ends the drill; then
// the results take two clicks.
constexpr const char* kEnd = "click 281 458\nwait 50\nclick 300 300\nwait 50\nclick 300 300\nwait 50";
// The dialog: the first name of the list, then O.K.
constexpr const char* kFirstFile = "wait 1200\nclick 250 328\nwait 50\nclick 250 255\nwait 50";

// Where tile k lies on the first board of a run (the generator starts at 0).
bgi::PointType StartOf(int k) {
  const std::uint32_t saved = views::Seed;
  views::Seed = 0;
  const auto order = views::ShuffledOrder();
  views::Seed = saved;
  return views::StartSlots[order[k]];
}

std::string Move(int x, int y) {
  return "move " + std::to_string(x) + " " + std::to_string(y) + "\nwait 200";
}

// Takes tile k by its corner and drops it with its corner at (x, y).
std::string DragTile(int k, int x, int y) {
  const bgi::PointType s = StartOf(k);
  return Move(s.x + 2, s.y + 2) + "\ndown\nwait 300\n" + Move(x, y) + "\nup\nwait 100\n" + Move(x + 1, y + 1);
}

views::ViewsFile OwnFile(const std::string& name) {
  views::ViewsFile f;
  std::string message;
  EXPECT_TRUE(views::ReadViewsFile(machine::FindDataFile(name), f, message)) << message;
  return f;
}

// The 80x80 block of the screen at (x, y).
std::vector<std::uint8_t> Block(int x, int y) {
  std::vector<std::uint8_t> b(views::RecordSize());
  bgi::GetImage(x, y, x + 79, y + 79, b);
  return b;
}

int Count500HzTones(const Session& s) {
  int n = 0;
  for (const machine::Tone& t : s.Tones()) n += t.frequency == 500 && t.lengthMs == 15;
  return n;
}

TEST(ViewsProgram, AFileOnTheCommandLineToTheResults) {
  const views::ViewsFile f = OwnFile("VISTAS1.SIS");
  bool pictorial = false, tilesDealt = false, placed = false;
  int correct = -1, total = -1;
  Session s;
  s.Step("wait 500").Call([&] {
    pictorial = Block(400, 0) == f.Records[13] && Block(560, 400) == f.Records[24];
    tilesDealt = Block(StartOf(1).x, StartOf(1).y) == f.Records[1];
  });
  s.Step(DragTile(3, views::TargetSlots[3].x + 5, views::TargetSlots[3].y + 5)).Step("wait 300");
  s.Call([&] { placed = Block(views::TargetSlots[3].x, views::TargetSlots[3].y) == f.Records[3]; });
  s.Step(kOk).Step("wait 3000").Call([&] {
    correct = views::Correct;
    total = views::Total;
  });
  s.Step(kEnd);
  EXPECT_EQ(s.Run(Body("VISTAS1.SIS")), 0);
  EXPECT_TRUE(pictorial);
  EXPECT_TRUE(tilesDealt);
  EXPECT_TRUE(placed);
  EXPECT_EQ(correct, 1);
  EXPECT_EQ(total, 12);
}

TEST(ViewsProgram, TheBoardsTitleStandsWithinItsBox) {
  // "S.Europ./Americ." and its shadow lie inside the raised box (180, 7) -
  // (383, 73), above the score bar's box at row 45: the rows over the box
  // show the board's grey only.
  int above = -1, ink = -1;
  Session s;
  s.Step("wait 500").Call([&] {
    above = trazas::test::CountColor(182, 0, 381, 6, 7);
    ink = trazas::test::CountColor(190, 9, 375, 44, 15);
  });
  s.Step("key ESC\nwait 300").Step("click 300 300\nwait 50\nclick 300 300\nwait 50");
  EXPECT_EQ(s.Run(Body("VISTAS1.SIS")), 0);
  EXPECT_EQ(above, 200 * 7);
  EXPECT_GT(ink, 300);
}

TEST(ViewsProgram, ATileOverAnOccupiedCellWhileHeldTonesAndKeepsFollowing) {
  const views::ViewsFile f = OwnFile("VISTAS2.SIS");
  const bgi::PointType other = StartOf(2);
  int tonesOver = 0;
  bool following = false, dropped = false, otherKept = false;
  Session s;
  const bgi::PointType t1 = StartOf(1);
  s.Step("wait 500").Step(Move(t1.x + 2, t1.y + 2)).Step("down\nwait 300");
  s.Step(Move(other.x + 3, other.y + 3)).Step("wait 300").Call([&] {
    following = Block(other.x + 3, other.y + 3) == f.Records[1];
  });
  s.Step(Move(views::TargetSlots[1].x + 4, views::TargetSlots[1].y + 4)).Step("up\nwait 100");
  s.Step(Move(views::TargetSlots[1].x + 5, views::TargetSlots[1].y + 5)).Step("wait 300").Call([&] {
    dropped = Block(views::TargetSlots[1].x, views::TargetSlots[1].y) == f.Records[1];
    otherKept = Block(other.x, other.y) == f.Records[2];
  });
  s.Step("click 248 458\nwait 50\nwait 100")
      .Step("click 281 458\nwait 50\nclick 300 300\nwait 50\nclick 300 300\nwait 50");
  EXPECT_EQ(s.Run([&] {
    const int status = Body("VISTAS2.SIS")();
    return status;
  }),
            0);
  tonesOver = Count500HzTones(s);
  EXPECT_GT(tonesOver, 0);
  EXPECT_TRUE(following);
  EXPECT_TRUE(dropped);
  EXPECT_TRUE(otherKept);
}

TEST(ViewsProgram, AReleasedTileIsNotDroppedOnAnotherAndFindsAFreeCell) {
  const views::ViewsFile f = OwnFile("VISTAS1.SIS");
  const bgi::PointType other = StartOf(2);
  bool otherKept = false, dropped = false;
  Session s;
  const bgi::PointType t1 = StartOf(1);
  s.Step("wait 500").Step(Move(t1.x + 2, t1.y + 2)).Step("down\nwait 300\nup\nwait 100");
  // Released, moved over another tile: refused; moved on to a free cell: dropped.
  s.Step(Move(other.x + 3, other.y + 3)).Step("wait 300");
  s.Step(Move(views::TargetSlots[12].x + 3, views::TargetSlots[12].y + 3)).Step("wait 300").Call([&] {
    otherKept = Block(other.x, other.y) == f.Records[2];
    dropped = Block(views::TargetSlots[12].x, views::TargetSlots[12].y) == f.Records[1];
  });
  s.Step(kOk).Step(kEnd);
  EXPECT_EQ(s.Run(Body("VISTAS1.SIS")), 0);
  EXPECT_TRUE(otherKept);
  EXPECT_TRUE(dropped);
  EXPECT_GT(Count500HzTones(s), 0);
}

// A view is put only in a place of the board: the button panel, the score
// bar, the title, a pictorial drawing and the empty corners refuse it as an
// occupied cell does, and leave what they show as it was.
TEST(ViewsProgram, CellsThatAreNoPlaceOfTheBoardRefuseATile) {
  const views::ViewsFile f = OwnFile("VISTAS3.SIS");
  const std::vector<std::pair<const char*, bgi::PointType>> cells{
      {"the O.K. button's cell", {160, 400}},
      {"the Cancel button's cell", {240, 400}},
      {"the score bar", {240, 0}},
      {"the title", {160, 0}},
      {"the first pictorial", {480, 0}},
      {"the second pictorial", {560, 400}},
      {"beside Figura 1", {0, 0}},
      {"beside Figura 2", {0, 240}},
      {"an empty cell", {320, 80}},
  };
  for (const auto& [name, cell] : cells) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(views::IsBoardPlace(views::CellOf(cell.x, cell.y)));
    std::vector<std::uint8_t> before, after;
    bool dropped = false;
    const bgi::PointType t1 = StartOf(1), target = views::TargetSlots[1];
    Session s;
    s.Step("wait 500").Call([&] { before = Block(cell.x, cell.y); });
    s.Step(Move(t1.x + 2, t1.y + 2)).Step("down\nwait 300");
    s.Step(Move(cell.x + 3, cell.y + 3)).Step("up\nwait 100").Step(Move(cell.x + 5, cell.y + 4));
    s.Step(Move(target.x + 3, target.y + 3)).Step("wait 300").Call([&] {
      after = Block(cell.x, cell.y);
      dropped = Block(target.x, target.y) == f.Records[1];
    });
    s.Step(kOk).Step(kEnd);
    EXPECT_EQ(s.Run(Body("VISTAS3.SIS")), 0);
    EXPECT_GT(Count500HzTones(s), 0);
    EXPECT_TRUE(dropped);
    EXPECT_EQ(before, after);
  }
  // Every target cell and every cell of the start block is a place.
  for (int i = 1; i <= views::ViewCount; ++i) {
    EXPECT_TRUE(views::IsBoardPlace(views::CellOf(views::TargetSlots[i].x, views::TargetSlots[i].y)));
    EXPECT_TRUE(views::IsBoardPlace(views::CellOf(views::StartSlots[i].x, views::StartSlots[i].y)));
  }
}

// Released and moved, a tile drops into the nearest free cell even when
// that cell is in the start block (here the one it came from, or another
// one freed before).
TEST(ViewsProgram, ATileDropsIntoAFreeCellOfTheStartBlock) {
  const views::ViewsFile f = OwnFile("VISTAS7.SIS");
  const bgi::PointType a = StartOf(4), b = StartOf(5);
  bool intoFreed = false, back = false;
  Session s;
  s.Step("wait 500").Step(DragTile(4, views::TargetSlots[4].x + 3, views::TargetSlots[4].y + 3));
  // Tile 5 into the start cell tile 4 left.
  s.Step(DragTile(5, a.x + 3, a.y + 3)).Step("wait 300").Call([&] {
    intoFreed = Block(a.x, a.y) == f.Records[5];
  });
  // Tile 5 again, now from that cell, back to its own start cell.
  s.Step(Move(a.x + 2, a.y + 2) + "\ndown\nwait 300\n" + Move(b.x - 3, b.y + 2) + "\nup\nwait 100\n" +
         Move(b.x - 2, b.y + 3));
  s.Step("wait 300").Call([&] { back = Block(b.x, b.y) == f.Records[5]; });
  s.Step(kOk).Step(kEnd);
  EXPECT_EQ(s.Run(Body("VISTAS7.SIS")), 0);
  EXPECT_TRUE(intoFreed);
  EXPECT_TRUE(back);
}

TEST(ViewsProgram, TheDialogOpensWhereTheViewsFilesLieAndChoosesOne) {
  std::string dir;
  bool board = false;
  int total = -1;
  Session s;
  s.Step("wait 200").Call([&] { dir = bgi::GetDir(); });
  s.Step(kFirstFile).Step("wait 500").Call([&] { board = PixelAt(5, 100) == 7; });
  s.Step(kOk).Step("wait 3000").Call([&] { total = views::Total; });
  // Any other click loads another file: the dialog again, whose Cancel ends.
  s.Step("click 500 20\nwait 50").Step("wait 1200\nclick 250 328 right\nwait 50\nclick 400 255\nwait 50");
  s.Step("click 300 300\nwait 50\nclick 300 300\nwait 50");
  EXPECT_EQ(s.Run(Body("")), 0);
  EXPECT_EQ(fs::path(dir), fs::canonical(TRAZAS_DATA_DIR));
  EXPECT_TRUE(board);
  EXPECT_EQ(total, 12);
}

TEST(ViewsProgram, CancelOnTheBoardEndsTheDrillWithTheResults) {
  int results = 0;
  Session s;
  s.Step("wait 500\nclick 281 458\nwait 50\nwait 16000").Call([&] {
    // The results box: sunken, grey, over the board.
    results = trazas::test::CountColor(190, 225, 455, 400, 7);
  });
  s.Step("click 300 300\nwait 50\nclick 300 300\nwait 50");
  EXPECT_EQ(s.Run(Body("VISTAS3.SIS")), 0);
  EXPECT_GT(results, 20000);
  EXPECT_EQ(views::Total, 0);
}

// Keys act as keys after a board and on the results: Enter on the board is
// O.K., then any key but Esc loads the next board and Esc ends the drill;
// the results close on two keys. None works what lies under the pointer.
TEST(ViewsProgram, KeysGoOnAfterABoardAndCloseTheResults) {
  int totalAfterFirst = -1, results = 0;
  bool secondBoard = false;
  Session s;
  // The pointer rests in the Cancel cell all along.
  s.Step("move 281 458\nwait 500\nkey ENT\nwait 16000").Call([&] { totalAfterFirst = views::Total; });
  s.Step("key x\nwait 3000").Call([&] { secondBoard = PixelAt(5, 100) == 7 && views::Total == 12; });
  s.Step("key ENT\nwait 16000\nkey ESC\nwait 16000").Call([&] {
    results = trazas::test::CountColor(190, 225, 455, 400, 7);
  });
  s.Step("key ESC\nwait 300\nkey SPC");
  EXPECT_EQ(s.Run(Body("VISTAS3.SIS")), 0) << s.Stderr();
  EXPECT_EQ(totalAfterFirst, 12);
  EXPECT_TRUE(secondBoard);
  EXPECT_GT(results, 20000);
  EXPECT_EQ(views::Total, 24);
}

// The results window reports the drill: the views right and wrong over
// every board checked, the mark from the percentage.
TEST(ViewsProgram, TheResultsReportTheDrill) {
  trazas::test::ResultsFile file("views");
  Session s;
  s.Step("wait 500")
      .Step(DragTile(3, views::TargetSlots[3].x + 5, views::TargetSlots[3].y + 5))
      .Step("wait 300");
  s.Step(kOk).Step("wait 3000").Step(kEnd);
  EXPECT_EQ(s.Run(Body("VISTAS1.SIS")), 0);
  ASSERT_EQ(uikit::ReportedResults().size(), 1u);
  const uikit::ActivityResult& r = uikit::ReportedResults()[0];
  EXPECT_EQ(r.program, "views");
  EXPECT_EQ(r.activity, "Vistas europeas y americanas");
  EXPECT_EQ(r.right, 1);
  EXPECT_EQ(r.wrong, 11);
  EXPECT_DOUBLE_EQ(r.mark, 0.8);  // 8 %
  EXPECT_EQ(r.verdict, uikit::Verdict::NoRule);
  const auto records = file.Records();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(std::vector<std::string>(records[0].begin() + 3, records[0].end() - 1),
            (std::vector<std::string>{"Vistas europeas y americanas", "1", "11", "0,8", ""}));
}

TEST(ViewsProgram, NoBoardCheckedNoResultAndAnUnwritableFileIsSaid) {
  {
    trazas::test::ResultsFile file("views_none");
    Session s;
    s.Step("wait 500\nclick 281 458\nwait 50\nwait 16000\nclick 300 300\nwait 50\nclick 300 300\nwait 50");
    EXPECT_EQ(s.Run(Body("VISTAS3.SIS")), 0);
    EXPECT_TRUE(uikit::ReportedResults().empty());
    EXPECT_EQ(file.Text(), "");
  }
  trazas::test::ResultsFile file("views_bad");
  const std::string dir = std::string(TRAZAS_TEST_OUT_DIR) + "/views_results_dir";
  fs::create_directories(dir);
  setenv("TRAZAS_RESULTS", dir.c_str(), 1);
  int red = 0;
  Session s;
  s.Step("wait 500").Step(kOk).Step("wait 3000").Step("click 281 458\nwait 50\nwait 16000");
  s.Call([&] { red = trazas::test::CountColor(190, 375, 460, 405, 4); });
  s.Step("click 300 300\nwait 50\nclick 300 300\nwait 50");
  EXPECT_EQ(s.Run(Body("VISTAS1.SIS")), 0);
  EXPECT_GT(red, 50);
  EXPECT_NE(s.Stderr().find("cannot write the result to " + dir), std::string::npos) << s.Stderr();
}

class ViewsRefused : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("trazas_views_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

// A short file or a missing one named on the command line: a message on
// standard error, nothing of it on the screen, and the dialog instead.
TEST_F(ViewsRefused, AShortOrMissingFileIsRefusedAndTheDialogOffered) {
  const views::ViewsFile good = OwnFile("VISTAS1.SIS");
  {
    std::ofstream out(dir_ / "CORTO.SIS", std::ios::binary);
    for (int i = 1; i <= 10; ++i)
      out.write(reinterpret_cast<const char*>(good.Records[i].data()), good.Records[i].size());
    out.write("xyz", 3);  // and part of an eleventh
  }
  {
    std::ofstream out(dir_ / "CORTO.PAL", std::ios::binary);
    out << std::string(48, '\x3f');  // all white, were it loaded
  }
  struct Case {
    std::string file, message;
  };
  const std::vector<Case> cases{
      {(dir_ / "CORTO.SIS").string(), "views: CORTO.SIS is short: 10 of 24 drawings"},
      {(dir_ / "NADA.SIS").string(), "views: cannot open NADA.SIS"},
      {(dir_ / "corto").string(), "views: CORTO.SIS is short: 10 of 24 drawings"},
  };
  for (const Case& c : cases) {
    bool untouched = false, dialog = false;
    Session s;
    s.Step("wait 500").Call([&] {
      // The title screen's black and the palette's usual colours remain.
      untouched = PixelAt(5, 100) == 0 && machine::Video().dac[7][0] == 42;
      dialog = PixelAt(300, 170) == 1;  // the dialog's title bar
    });
    s.Step(
        "wait 1200\nclick 250 328 right\nwait 50\nclick 400 255\nwait 50\nclick 300 300\nwait 50\nclick 300 300\nwait 50");
    EXPECT_EQ(s.Run(Body(c.file)), 0) << c.file;
    EXPECT_EQ(s.Stderr(), c.message + "\n");
    EXPECT_TRUE(untouched) << c.file;
    EXPECT_TRUE(dialog) << c.file;
  }
}

// A views file whose palette is not plausible colours (every byte 0xFF)
// is shown in the standard colours, with one line on standard error, not in
// white on white.
TEST_F(ViewsRefused, AnImplausiblePaletteKeepsTheStandardColours) {
  fs::copy_file(machine::FindDataFile("VISTAS1.SIS"), dir_ / "BLANCO.SIS");
  std::ofstream(dir_ / "BLANCO.PAL", std::ios::binary) << std::string(48, '\xff');
  std::array<std::uint8_t, 3> grey{}, blue{};
  Session s;
  s.Step("wait 2500").Call([&] {
    grey = machine::Video().dac[7];
    blue = machine::Video().dac[1];
  });
  s.Run(Body((dir_ / "BLANCO.SIS").string()));
  EXPECT_EQ(grey, (std::array<std::uint8_t, 3>{42, 42, 42}));
  EXPECT_EQ(blue, (std::array<std::uint8_t, 3>{0, 0, 42}));
  EXPECT_NE(s.Stderr().find("views: the palette \"" + (dir_ / "BLANCO.PAL").string() +
                            "\" is damaged (its colours are implausible); the standard colours stay\n"),
            std::string::npos)
      << s.Stderr();
}

// Started in a directory whose one views file is damaged: the dialog lists
// it, refuses it with a bell and says why in its status strip.
TEST_F(ViewsRefused, TheDialogSaysWhyAFileIsRefused) {
  std::ofstream(dir_ / "MALO.SIS") << "no es un fichero de vistas";
  const fs::path saved = fs::current_path();
  fs::current_path(dir_);
  int redInStatus = 0;
  bool board = true;
  Session s;
  s.Step(kFirstFile).Step("wait 1500").Call([&] {
    board = PixelAt(5, 100) == 7;
    redInStatus = trazas::test::CountColor(121, 415, 510, 445, 4);
  });
  s.Step(
      "click 250 328 right\nwait 50\nclick 400 255\nwait 50\nclick 300 300\nwait 50\nclick 300 300\nwait 50");
  const int status = s.Run(Body(""));
  fs::current_path(saved);
  EXPECT_EQ(status, 0);
  EXPECT_FALSE(board);
  EXPECT_GT(redInStatus, 50);
  EXPECT_EQ(s.Stdout(), "\a");
}

// Ayuda shows the instructions over the board; a click or any key (Esc
// too, which then leaves the board alone) puts back every pixel and
// releases the button.
TEST(ViewsProgram, TheInstructionsComeAndGoLeavingTheBoardAsItWas) {
  for (const char* close : {"click 300 300\nwait 50", "key ESC"}) {
    std::vector<std::uint8_t> before, during, after;
    Session s;
    s.Step("wait 500").Call([&] {
      before.assign(machine::Video().pixels.begin(), machine::Video().pixels.end());
    });
    s.Step("click 350 458\nwait 50\nwait 300").Call([&] {
      during.assign(machine::Video().pixels.begin(), machine::Video().pixels.end());
    });
    s.Step(close).Step("wait 300").Call([&] {
      after.assign(machine::Video().pixels.begin(), machine::Video().pixels.end());
    });
    s.Step(kEnd);
    EXPECT_EQ(s.Run(Body("VISTAS5.SIS")), 0) << close << "\n" << s.Stderr();
    ASSERT_FALSE(before.empty());
    EXPECT_NE(during, before) << close;
    EXPECT_EQ(after, before) << close;
  }
}

// The instructions name the board's buttons as the buttons read, in every
// language: the captions drawn inside O.K. and Cancel are words of the help.
struct DrawnText {
  std::string text;
  int x1, y1, x2, y2;
  bool help;
};
std::vector<DrawnText>* gDrawn = nullptr;
bool gInHelp = false;
void RecordText(const bgi::TextDrawn& t) {
  gDrawn->push_back({machine::Utf8(t.text), t.x1, t.y1, t.x2, t.y2, gInHelp});
}

bool HasWord(const std::string& line, const std::string& word) {
  for (std::size_t at = line.find(word); at != std::string::npos; at = line.find(word, at + 1)) {
    const auto letter = [&](std::size_t i) {
      return std::isalpha(static_cast<unsigned char>(line[i])) || static_cast<unsigned char>(line[i]) >= 0x80;
    };
    if ((at == 0 || !letter(at - 1)) && (at + word.size() == line.size() || !letter(at + word.size())))
      return true;
  }
  return false;
}

TEST(ViewsProgram, TheInstructionsNameTheButtonsAsTheyRead) {
  for (const char* lang : {"es", "ca", "gl", "eu", "en"}) {
    trazas::test::UseLanguage(lang);
    std::vector<DrawnText> drawn;
    gDrawn = &drawn;
    gInHelp = false;
    const bgi::TextObserver before = bgi::SetTextObserver(RecordText);
    Session s;
    s.Step("wait 500").Call([] { gInHelp = true; });
    s.Step("click 350 458\nwait 50\nwait 300").Call([] { gInHelp = false; });
    s.Step("click 300 300\nwait 50\nwait 300").Step(kEnd);
    EXPECT_EQ(s.Run(Body("VISTAS5.SIS")), 0) << lang << "\n" << s.Stderr();
    bgi::SetTextObserver(before);
    gDrawn = nullptr;
    // The caption written inside a button's box on the board.
    const auto caption = [&](int x1, int y1, int x2, int y2) {
      for (const DrawnText& t : drawn)
        if (!t.help && t.x1 >= x1 && t.x2 <= x2 && t.y1 >= y1 && t.y2 <= y2) return t.text;
      return std::string();
    };
    const std::string ok = caption(175, 446, 241, 471), cancel = caption(248, 446, 314, 471);
    ASSERT_FALSE(ok.empty()) << lang;
    ASSERT_FALSE(cancel.empty()) << lang;
    bool okNamed = false, cancelNamed = false;
    for (const DrawnText& t : drawn) {
      if (!t.help) continue;
      okNamed = okNamed || HasWord(t.text, ok);
      cancelNamed = cancelNamed || HasWord(t.text, cancel);
    }
    EXPECT_TRUE(okNamed) << lang << ": the help does not name \"" << ok << "\"";
    EXPECT_TRUE(cancelNamed) << lang << ": the help does not name \"" << cancel << "\"";
  }
  trazas::test::UseLanguage("es");
}

// Each figure says its arrangement, the help says which is which, and each
// pictorial carries a red arrow along the line of sight of the front view:
// the depth axis as the isometric camera draws it.
TEST(ViewsProgram, TheBoardNamesEachFiguresSystemAndShowsWhereTheFrontViewIsSeenFrom) {
  int europeo = 0, americano = 0, helpLines = 0;
  std::vector<std::pair<double, double>> arrows;  // (dx, dy) from tail to tip
  Session s;
  s.Step("wait 500").Call([&] {
    europeo = trazas::test::CountColor(18, 22, 79, 36, 15);
    americano = trazas::test::CountColor(18, 260, 79, 274, 15);
    for (int y0 : {0, 320}) {
      // The shaft: the red pixels of the pictorial's lower-left corner above
      // the word under it; its tail leftmost, its tip rightmost.
      int tx = 1000, ty = 0, hx = -1, hy = 0;
      for (int y = y0 + 100; y <= y0 + 144; ++y)
        for (int x = 401; x <= 470; ++x) {
          if (PixelAt(x, y) != 4) continue;
          if (x < tx || (x == tx && y > ty)) tx = x, ty = y;
          if (x > hx || (x == hx && y < hy)) hx = x, hy = y;
        }
      arrows.emplace_back(hx - tx, hy - ty);
    }
  });
  s.Step("click 350 458\nwait 50\nwait 300").Call([&] {
    helpLines = trazas::test::CountColor(182, 166, 470, 200, 1);
  });
  s.Step("click 300 300\nwait 50\nwait 300").Step(kEnd);
  EXPECT_EQ(s.Run(Body("VISTAS1.SIS")), 0);
  EXPECT_GT(europeo, 30);
  EXPECT_GT(americano, 30);
  EXPECT_GT(helpLines, 150);
  // The depth axis (0, 1, 0) on the pictorial: right by its dot with the
  // camera's right, up by its dot with the camera's up.
  const views::Camera c = views::PictorialCamera();
  const double want = std::atan2(c.u.y, c.r.y);
  ASSERT_EQ(arrows.size(), 2u);
  for (const auto& [dx, dy] : arrows) {
    ASSERT_GT(dx, 25) << "no arrow";
    EXPECT_NEAR(std::atan2(-dy, dx), want, 0.03) << dx << "," << dy;
  }
}

TEST(ViewsProgram, WithoutAMouseItSaysSoAndEndsWithZero) {
  Session s;
  s.Options().noMouse = true;
  EXPECT_EQ(s.Run(Body("VISTAS1.SIS")), 0);
  EXPECT_EQ(s.Stdout(), "RATÓN NO INSTALADO\n");
  EXPECT_NE(s.Stderr().find("no mouse driver"), std::string::npos);
}

// The directory field left empty (Esc, then Enter) leaves the dialog as
// Cancel does: the drill ends with the results.
TEST(ViewsProgram, AnEmptyDirectoryTextEndsTheDrill) {
  int results = 0;
  Session s;
  s.Step("wait 1200\nclick 250 328 right\nwait 50\nclick 140 224\nwait 50\nkey ESC\nkey ENT\nwait 16000");
  s.Call([&] { results = trazas::test::CountColor(190, 225, 455, 400, 7); });
  s.Step("click 300 300\nwait 50\nclick 300 300\nwait 50");
  EXPECT_EQ(s.Run(Body("")), 0);
  EXPECT_GT(results, 20000);
}

TEST(ViewsProgram, NoDisplayRingsTheBellAndEndsWithOne) {
  Session s;
  s.Options().noDisplay = true;
  EXPECT_EQ(s.Run(Body("VISTAS1.SIS")), 1);
  EXPECT_EQ(s.Stdout(), "\a");
}

}  // namespace

// ---- a piece made now --------------------------------------------------------------

// "PIEZA NUEVA" ends the dialog's list (after a page down): it makes up two
// solids from the run's seed, draws their views as the files are drawn, and
// the drill on them reports as "Ejercicios nuevos". The same seed makes the
// same piece.
constexpr const char* kNewPiece =
    "wait 1200\nclick 367 388\nwait 100\nclick 250 338\nwait 50\nclick 250 338\nwait 50\nclick 250 255\nwait 50";

std::vector<std::uint8_t> BoardPicture(std::uint32_t seed, std::vector<uikit::ActivityResult>* results) {
  std::vector<std::uint8_t> shown;
  Session s;
  s.Options().seed = seed;
  s.Step(kNewPiece).Step("wait 3000").Call([&] {
    const auto& p = machine::Video().pixels;
    shown.assign(p.begin(), p.end());
  });
  s.Step(kOk).Step("wait 3000").Step(kEnd);
  EXPECT_EQ(s.Run(Body("")), 0);
  if (results != nullptr) *results = uikit::ReportedResults();
  return shown;
}

TEST(ViewsNewPiece, ASeedMakesTheSamePieceAndItsDrillReportsAsNewExercises) {
  trazas::test::ResultsFile file("views_new_piece");
  std::vector<uikit::ActivityResult> results;
  const std::vector<std::uint8_t> first = BoardPicture(11, &results);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].activity, "Ejercicios nuevos");
  EXPECT_EQ(results[0].right + results[0].wrong, 12);
  EXPECT_EQ(BoardPicture(11, nullptr), first);
  EXPECT_NE(BoardPicture(12, nullptr), first);
  // The pictorial drawings of the made-up solids are on the board: the
  // top right block is no longer the board's grey.
  int grey = 0;
  for (int y = 0; y < 160; ++y)
    for (int x = 400; x < 640; ++x) grey += first[static_cast<std::size_t>(y) * 640 + x] == 7;
  EXPECT_LT(grey, 240 * 160 / 2);
}
