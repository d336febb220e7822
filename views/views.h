// views: the placement of the six orthographic views of an object in the
// European (first-angle) and American (third-angle) arrangements.
//
// A views file holds 24 pictures of 80x80 pixels: twelve views (six of each
// of two objects) and two pictorial drawings of 3x2 pictures each. The
// student drags the twelve views from a shuffled block into two crosses of
// target cells, presses O.K., and every wrong view flies to its place and is
// shown inverted there; a running percentage counts the right ones.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "bgi/graph.h"
#include "uikit/widgets.h"

namespace views {

// ---- the views file ------------------------------------------------------------------

constexpr int RecordCount = 24;
constexpr int ViewCount = 12;
// Bytes of one record: the image block of an 80x80 rectangle.
std::uint32_t RecordSize();

struct ViewsFile {
  std::array<std::vector<std::uint8_t>, RecordCount + 1> Records;  // 1..24
};

// Reads the 24 records of a views file. A file that cannot be opened, holds
// fewer than 24 whole records or whose records are not 80x80 pictures is
// refused: false, `message` says why (UTF-8) and `out` is left alone.
bool ReadViewsFile(const std::string& path, ViewsFile& out, std::string& message);

// The views file and palette file a chosen name stands for: the name's
// directory, its base (the file name up to its last "."), and ".SIS" and
// ".PAL"; each found without regard to case (a bare name also where the
// program's own data files lie). A file that does not exist keeps the
// name as written.
struct ViewsFileNames {
  std::string views;
  std::string palette;
};
ViewsFileNames NamesFor(std::string_view chosen);

// The views files the program brings, the first of them first.
extern const std::array<const char*, 8> OwnViewsFiles;

// ---- the board --------------------------------------------------------------------------

// The screen as a grid of 8 x 6 cells of 80x80 pixels.
inline int CellOf(int x, int y) { return x / 80 + 8 * (y / 80); }

// Cell number -> the view that belongs there (0: none).
extern const std::array<int, 48> ExpectedView;
// The top-left corner of the correct cell of view i (1..12).
extern const std::array<bgi::PointType, ViewCount + 1> TargetSlots;
// The twelve start cells (1..12): columns 2..7 of rows 2 and 3.
extern const std::array<bgi::PointType, ViewCount + 1> StartSlots;
// True where a tile lies.
extern std::array<bool, 48> OccupiedCells;
// True for the cells a view can be put in: the twelve target cells and the
// twelve of the start block. The others hold the title, the score bar, the
// buttons, the pictorial drawings or nothing.
bool IsBoardPlace(int cell);

// A random permutation of 1..12 (index 1..12) from the program's generator.
std::array<int, ViewCount + 1> ShuffledOrder();

// A view picture on the board, dragged by the student.
class ViewTile : public uikit::Button {
 public:
  int Cell = 0;   // the cell where the tile lies
  int Index = 0;  // the view (1..12) whose picture it shows
  // Follows the pointer while the left button is held and drops at the
  // first movement after the release; a drop over an occupied cell, or a
  // cell that is no place of the board, is refused with a short tone and
  // the tile keeps following.
  void Drag(int step) override;
};

class ViewBoard : public uikit::Button {
 public:
  std::array<ViewTile, ViewCount + 1> Tiles;  // 1..12
  std::uint32_t PictureBytes = 0;
  std::array<int, ViewCount + 1> Order{};  // shuffled start position of each tile
  std::array<std::vector<std::uint8_t>, ViewCount + 1> Images;
  uikit::Button OkBtn, CancelBtn, HelpBtn;

  // Puts the pictorial drawings up, shuffles the twelve views into the
  // start block and builds the buttons (not shown).
  void Init(const ViewsFile& file);
  void Done() override;
  // The drill loop: -1 after Cancel, otherwise the last hit (a tile or 0).
  virtual int Run();
};

// The number of correctly placed views (0..12), after flying every wrong
// one to its place. A view is right when the tile in its cell shows the
// very picture that belongs there, so a view that a symmetry makes look
// exactly like another is right in either cell.
int CheckBoard(ViewBoard& board);
void AnimateToSlot(int x, int y, int tx, int ty, const std::vector<std::uint8_t>& view);
// Draws the score bar; returns the percentage, or `unchanged` when total <= 0.
std::string DrawScoreBar(int correct, int total, std::string_view unchanged = "");
void ShadowedText(int x, int y, int shadowColor, int color, std::string_view text);
// The cell of the board's Cancel button: a click there after a board ends
// the drill.
constexpr int kCancelCell = 44;
// Waits for a click (its cell, 1..48) or a key: Esc gives kCancelCell, any
// other key 0 (no cell). Keys struck before the wait are dropped.
int WaitCellClick();
void ShowInstructions();

// ---- the program -----------------------------------------------------------------------

extern std::int16_t Correct;
extern std::int16_t Total;
extern bool Quit;
// The random generator's seed (0 at start).
extern std::uint32_t Seed;
int RandomBelow(int n);

// Start-up, the main loop and the results. argv[1], when given, names the
// views file; otherwise the file dialog chooses.
// The whole drill. At its end, when a board was checked, the result is
// reported (program "views", activity DrillActivity, views right and wrong
// over every board checked, the mark out of ten from the percentage; no pass
// rule) before the results window shows.
int ProgramBody(int argc, char** argv);
extern const char* const DrillActivity;
// A drill on made-up pieces only ("Pieza nueva") reports as this activity.
extern const char* const NewPieceActivity;
// The program started with no views file named (the dialog chooses).
inline int ProgramBody() { return ProgramBody(0, nullptr); }

// The file dialog of the main loop: the chosen name, "CANCEL", or
// NewPiece, the last entry of its list, for a piece made now. `status` is
// shown in its status strip.
std::string ChooseViewsFile(const std::string& status);
extern const char* const NewPiece;
// The 24 pictures and the palette of a views file made up now (two random
// solids, drawn as the generated files are), from the run's seed when it
// has one; each call makes the next of the sequence.
void MakeNewPiece(ViewsFile& file);
void DrawBoardBackground();

}  // namespace views
