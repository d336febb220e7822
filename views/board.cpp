// The drill board: the twelve view tiles, their drag and drop, the check with
// its flying views, and the instructions panel.
#include <algorithm>

#include "bgi/crt.h"
#include "machine/cp437.h"
#include "machine/i18n.h"
#include "machine/program_info.h"
#include "uikit/geometry.h"
#include "uikit/keys.h"
#include "uikit/mouse.h"
#include "uikit/tunes.h"
#include "uikit/textbox.h"
#include "views/views.h"

namespace views {

using bgi::PointType;
using uikit::WorldX;
using uikit::WorldY;

const std::array<int, 48> ExpectedView = [] {
  std::array<int, 48> t{};
  t[1] = 1, t[8] = 2, t[9] = 3, t[10] = 4, t[11] = 5, t[17] = 6;
  t[25] = 7, t[32] = 8, t[33] = 9, t[34] = 10, t[35] = 11, t[41] = 12;
  return t;
}();

const std::array<PointType, ViewCount + 1> TargetSlots{{{0, 0},
                                                        {80, 0},
                                                        {0, 80},
                                                        {80, 80},
                                                        {160, 80},
                                                        {240, 80},
                                                        {80, 160},
                                                        {80, 240},
                                                        {0, 320},
                                                        {80, 320},
                                                        {160, 320},
                                                        {240, 320},
                                                        {80, 400}}};

const std::array<PointType, ViewCount + 1> StartSlots{{{0, 0},
                                                       {160, 160},
                                                       {240, 160},
                                                       {320, 160},
                                                       {400, 160},
                                                       {480, 160},
                                                       {560, 160},
                                                       {160, 240},
                                                       {240, 240},
                                                       {320, 240},
                                                       {400, 240},
                                                       {480, 240},
                                                       {560, 240}}};

std::array<bool, 48> OccupiedCells{};

bool IsBoardPlace(int cell) {
  if (cell < 0 || cell >= 48) return false;
  const bool startBlock = (cell >= 18 && cell <= 23) || (cell >= 26 && cell <= 31);
  return startBlock || ExpectedView[cell] != 0;
}

namespace {

void Tone500() {
  bgi::Sound(500);
  bgi::Delay(15);
  bgi::NoSound();
}

// Waits until the left button is up.
void WaitLeftUp() {
  int x = 0, y = 0;
  bool left = true, right = false, middle = false;
  while (left) uikit::GetMouseState(x, y, left, right, middle);
}

void SmallText(int x, int y, std::string_view text) {
  bgi::OutTextXY(WorldX(x), WorldY(y), machine::Cp(text));
}

// The direction the front view is seen from, on a pictorial drawing whose
// top-left corner is (x0, y0): the isometric looks from the front, the right
// and above, so the front face is the drawing's left face and the line of
// sight of the front view, the depth axis, is drawn 30 degrees above the
// horizontal, rightwards. The arrow comes from the lower-left corner, where
// the drawing leaves the paper bare, and points at that face.
void FrontViewArrow(int x0, int y0) {
  const int saved = bgi::GetColor();
  const bgi::TextSettingsType text = uikit::CurrentTextSettings();
  bgi::LineSettingsType line;
  bgi::GetLineSettings(line);
  bgi::SetColor(4);
  bgi::SetLineStyle(bgi::SolidLn, 0, bgi::NormWidth);
  // Tail and tip 36 by 21 pixels apart: tan 30 degrees = 21 / 36.
  const int tx = x0 + 8, ty = y0 + 143, hx = x0 + 44, hy = y0 + 122;
  for (int d = 0; d <= 1; ++d) bgi::Line(tx, ty + d, hx, hy + d);
  // The head: two strokes 30 degrees either side of the shaft, 9 long.
  bgi::Line(hx, hy, hx - 9, hy - 0);
  bgi::Line(hx, hy, hx - 4, hy + 8);
  bgi::SetTextJustify(bgi::LeftText, bgi::TopText);
  bgi::SetTextStyle(bgi::SmallFont, bgi::HorizDir, 4);
  {
    const uikit::TextBox box(x0 + 1, y0 + 1, x0 + 238, y0 + 158);  // the drawing's square
    bgi::OutTextXY(x0 + 5, y0 + 145, machine::Cp(_("alzado")));
  }
  uikit::RestoreTextSettings(text);
  bgi::SetLineStyle(line.lineStyle, line.pattern, line.thickness);
  bgi::SetColor(saved);
}

}  // namespace

// ---- the tile ---------------------------------------------------------------------

void ViewTile::Drag(int /*step*/) {
  std::vector<std::uint8_t> look(bgi::ImageSize(X, Y, X2, Y2));
  bgi::GetImage(X, Y, X2, Y2, look);
  if (Visible) Hide();
  Show();
  const int w = Width();
  const int h = Height();
  int nx = X, ny = Y;
  bool left = false, ok = true;
  do {
    left = false;
    bool right = false, middle = false;
    ok = true;
    bgi::Delay(75);
    int mx = 0, my = 0;
    bool moved = false;
    // The motion first, then the position: a movement seen is never met
    // with the position from before it.
    do {
      moved = uikit::MouseMoved();
      uikit::GetMouseClicks(mx, my, left, right, middle);
    } while (!moved && !left);
    // The whole tile stays on the screen (columns 0..639, rows 0..479).
    if (mx + w > 639) mx = 639 - w;
    if (my + h > 479) my = 479 - h;
    uikit::SetMousePos(mx, my);
    X2 = mx + w;
    Y2 = my + h;
    // An occupied cell takes no second tile, and a cell that is no place of
    // the board takes none, whether the button is still held or was
    // released: the tile keeps following until a free place.
    const int cell = CellOf(mx + 40, my + 40);
    if (OccupiedCells[cell] || !IsBoardPlace(cell)) {
      Tone500();
      left = false;
      ok = false;
    }
    nx = mx;
    ny = my;
    MoveFigure(nx, ny);
    bgi::PutImage(nx, ny, look, bgi::NormalPut);
  } while (left || !ok);
  bgi::SetWriteMode(bgi::CopyPut);
  SetOrigin(nx, ny);
  bgi::PutImage(nx, ny, look, bgi::NormalPut);
}

// ---- the board --------------------------------------------------------------------

std::array<int, ViewCount + 1> ShuffledOrder() {
  std::array<int, ViewCount + 1> order{};
  std::array<int, ViewCount + 1> left{};
  for (int i = 1; i <= ViewCount; ++i) left[i] = i;
  for (int p = ViewCount; p >= 1; --p) {
    const int b = RandomBelow(p) + 1;
    order[p] = left[b];
    left[b] = left[p];
  }
  return order;
}

void ViewBoard::Init(const ViewsFile& file) {
  PictureBytes = RecordSize();
  for (int i = 1; i <= ViewCount; ++i) Images[i] = file.Records[i];
  // The two pictorial drawings, 3 x 2 pictures each.
  for (int k = 0; k < 6; ++k) {
    const int x = 400 + 80 * (k % 3);
    bgi::PutImage(x, 80 * (k / 3), file.Records[13 + k], bgi::NormalPut);
    bgi::PutImage(x, 320 + 80 * (k / 3), file.Records[19 + k], bgi::NormalPut);
  }
  FrontViewArrow(400, 0);
  FrontViewArrow(400, 320);
  Order = ShuffledOrder();
  for (int k = 1; k <= ViewCount; ++k) {
    const PointType s = StartSlots[Order[k]];
    ViewTile& t = Tiles[k];
    t.Init(s.x, s.y, s.x + 79, s.y + 79, false, "");
    t.Show();
    t.Cell = CellOf(s.x, s.y);
    t.Index = k;
    bgi::PutImage(s.x, s.y, Images[k], bgi::NormalPut);
  }
  OkBtn.Init(175, 446, 241, 471, false, machine::Cp(_("O.K.")));
  HelpBtn.Init(320, 446, 381, 471, false, machine::Cp(_("Ayuda")));
  CancelBtn.Init(248, 446, 314, 471, false, machine::Cp(_("Cancel")));
}

void ViewBoard::Done() {
  for (int k = 1; k <= ViewCount; ++k) Tiles[k].Done();
  for (auto& image : Images) {
    image.clear();
    image.shrink_to_fit();
  }
  OkBtn.Done();
  CancelBtn.Done();
  HelpBtn.Done();
  Button::Done();
}

int ViewBoard::Run() {
  std::vector<std::uint8_t> block(PictureBytes);
  OccupiedCells.fill(false);
  for (int c = 18; c <= 23; ++c) OccupiedCells[c] = true;
  for (int c = 26; c <= 31; ++c) OccupiedCells[c] = true;
  OkBtn.Show();
  CancelBtn.Show();
  HelpBtn.Show();

  int hit = 0;
  bool middle = false;
  do {
    uikit::MouseShow();
    bgi::Delay(50);
    int mx = 0, my = 0;
    bool left = false, right = false;
    middle = false;
    bgi::Delay(200);
    bool key = false;
    bgi::FlushKeys();  // keys struck while a view was carried or flew
    for (;;) {
      uikit::GetMouseClicks(mx, my, left, right, middle);
      key = bgi::KeyPressed();
      if (left || right || key) break;
      bgi::Delay(50);
    }
    uikit::MouseHide();
    if (key && !left && !right) {
      // A key presses nothing under the pointer: Enter is O.K. (the board's
      // check), Esc is Cancel, any other key does nothing.
      const std::string name = uikit::ReadKeyName();
      mx = my = uikit::kNowhere;
      if (name == "ENT") mx = OkBtn.X + 1, my = OkBtn.Y + 1;
      if (name == "ESC") mx = CancelBtn.X + 1, my = CancelBtn.Y + 1;
    }

    hit = 0;
    for (int k = 1; k <= ViewCount; ++k)
      if (Tiles[k].Contains(mx, my)) hit = k;
    if (OkBtn.Contains(mx, my)) OkBtn.Toggle();
    if (HelpBtn.Contains(mx, my)) {
      HelpBtn.Toggle();
      hit = -2;
    }
    if (CancelBtn.Contains(mx, my)) {
      CancelBtn.Toggle();
      hit = -1;
      break;
    }
    if (hit == -2) ShowInstructions();
    if (HelpBtn.Pressed) HelpBtn.Toggle();
    if (hit <= 0) continue;

    ViewTile& t = Tiles[hit];
    bgi::GetImage(t.X, t.Y, t.X2, t.Y2, block);
    OccupiedCells[CellOf(t.X + 1, t.Y + 1)] = false;
    for (int k = 1; k <= ViewCount; ++k) Tiles[k].SetFlag(false);
    t.SetFlag(true);
    bgi::SetWriteMode(bgi::XORPut);
    t.Drag(10);
    const int col = (t.X + 40) / 80, row = (t.Y + 40) / 80;
    const int cell = col + 8 * row;
    OccupiedCells[cell] = true;
    t.Cell = cell;
    t.SetOrigin(col * 80, row * 80);
    bgi::PutImage(col * 80, row * 80, block, bgi::NormalPut);
  } while (!OkBtn.Pressed && !CancelBtn.Pressed && !middle);
  return hit;
}

// ---- the check ----------------------------------------------------------------------

void AnimateToSlot(int x, int y, int tx, int ty, const std::vector<std::uint8_t>& view) {
  bgi::SetWriteMode(bgi::XORPut);
  for (int s = 1; s <= 5; ++s) {
    bgi::Sound(RandomBelow(300 * s) + 100);
    const int gy = y - (std::abs(ty - y) / 5) * s * (ty < y ? 1 : -1);
    const int gx = x - (std::abs(tx - x) / 10) * s * (tx < x ? 1 : -1);
    bgi::PutImage(gx, gy, view, bgi::XORPut);
    bgi::Delay(6);
    bgi::PutImage(gx, gy, view, bgi::XORPut);
    bgi::NoSound();
  }
  bgi::SetWriteMode(bgi::CopyPut);
}

int CheckBoard(ViewBoard& board) {
  // The tile lying with its corner exactly at (x, y), if any.
  auto tileAt = [&](int x, int y) -> const ViewTile* {
    for (int k = 1; k <= ViewCount; ++k)
      if (board.Tiles[k].X == x && board.Tiles[k].Y == y) return &board.Tiles[k];
    return nullptr;
  };
  for (int i = 1; i <= ViewCount; ++i) {
    const PointType t = TargetSlots[i];
    const ViewTile& tile = board.Tiles[i];
    const ViewTile* there = tileAt(t.x, t.y);
    const bool right = there && board.Images[there->Index] == board.Images[i];
    int mode = bgi::NormalPut;
    if (!right) {
      if (tile.X != t.x || tile.Y != t.y) AnimateToSlot(tile.X, tile.Y, t.x, t.y, board.Images[i]);
      mode = bgi::NotPut;
    }
    bgi::PutImage(t.x, t.y, board.Images[i], mode);
  }
  int count = 0;
  for (int k = 1; k <= ViewCount; ++k) {
    const ViewTile& tile = board.Tiles[k];
    const int want = tile.Cell >= 0 && tile.Cell < 48 ? ExpectedView[tile.Cell] : 0;
    if (want != 0 && board.Images[tile.Index] == board.Images[want]) ++count;
  }
  if (count == ViewCount) {
    uikit::WorldBevelBox(179, 182, 383, 302, true);
    bgi::SetFillStyle(bgi::SolidFill, 15);
    bgi::SetColor(13);
    bgi::SetLineStyle(bgi::SolidLn, 0, bgi::NormWidth);
    bgi::SetTextStyle(bgi::TriplexScrFont, bgi::HorizDir, bgi::UserCharSize);
    bgi::SetUserCharSize(1, 1, 1, 1);
    bgi::SetTextJustify(bgi::LeftText, bgi::TopText);
    SmallText(197, 182, _("¡Todas las"));
    SmallText(197, 215, _("  vistas "));
    SmallText(184, 253, _("CORRECTAS!"));
    uikit::PlaySuccessTune();
  }
  return count;
}

// ---- the instructions ----------------------------------------------------------------

void ShowInstructions() {
  const int x1 = 157, y1 = 44, x2 = 471, y2 = 320;
  std::vector<std::uint8_t> under(bgi::ImageSize(x1, y1, x2, y2));
  bgi::GetImage(x1, y1, x2, y2, under);
  const bgi::TextSettingsType saved = uikit::CurrentTextSettings();
  const int color = bgi::GetColor();
  uikit::WorldBevelBox(x1, y1, x2, y2, true);
  bgi::SetTextJustify(bgi::LeftText, bgi::TopText);
  bgi::SetTextStyle(bgi::SmallFont, bgi::HorizDir, bgi::UserCharSize);
  bgi::SetUserCharSize(1, 1, 1, 1);
  bgi::SetColor(1);
  SmallText(183, 96, _("SISTEMA EUROPEO Y AMERICANO. "));
  SmallText(182, 107, _("Abre un fichero de vistas y arrastra cada"));
  SmallText(182, 118, _("una de ellas al lugar que le corresponde, "));
  SmallText(182, 129, _("según sea en sistema Europeo o Americano."));
  SmallText(182, 140, _("Pulsa sobre el botón O.K. para corregirlas y "));
  SmallText(183, 152, _("seleccionar otra o sobre Cancel para terminar."));
  SmallText(182, 168, _("Figura 1: sistema Europeo. Figura 2: Americano."));
  SmallText(182, 179, _("La flecha roja de cada perspectiva señala"));
  SmallText(182, 190, _("hacia dónde se mira para ver el alzado."));
  // The rule under the text, as long as the panel lets it be (the whole
  // panel is put back when it closes, and nothing outside it).
  std::string rule;
  while (rule.size() < 43 && bgi::TextWidth(rule + "-") <= WorldX(x2 - 8) - WorldX(182)) rule += '-';
  SmallText(182, 207, rule);
  SmallText(182, 218, _("Proyecto Trazas, programa libre"));
  SmallText(182, 229, machine::VersionLine());
  bgi::SetTextStyle(bgi::SansSerifFont, bgi::HorizDir, bgi::UserCharSize);
  bgi::SetUserCharSize(1, 1, 1, 1);
  bgi::SetColor(4);
  SmallText(204, 47, _("Instrucciones:"));

  WaitLeftUp();
  uikit::MouseShow();
  int x = 0, y = 0;
  bool left = false, right = false, middle = false, key = false;
  bgi::FlushKeys();  // the key that pressed Ayuda, if any, does not close it
  do {
    uikit::GetMouseState(x, y, left, right, middle);
    key = bgi::KeyPressed();
  } while (!left && !right && !key);
  if (key && !left && !right) uikit::ReadKeyName();  // any key closes it too
  // The closing click ends here, so it does not reach the board.
  WaitLeftUp();
  uikit::MouseHide();
  bgi::PutImage(x1, y1, under, bgi::NormalPut);
  uikit::RestoreTextSettings(saved);
  bgi::SetColor(color);
  uikit::MouseShow();
}

}  // namespace views
