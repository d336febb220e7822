// Widgets on the headless machine: hit tests, the press feedback, the images
// buttons keep, XOR figures and the drag.
#include <gtest/gtest.h>

#include "support/graphics_fixture.h"

#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "bgi/graph.h"
#include "machine/platform.h"
#include "uikit/dialogs.h"
#include "uikit/geometry.h"
#include "uikit/widgets.h"

namespace {

using Screen = std::vector<std::uint8_t>;

Screen Snapshot() {
  const auto& p = machine::Video().pixels;
  return Screen(p.begin(), p.end());
}

using trazas::test::RunWithGraphics;

// Some texture for the widgets to cover and put back.
void DrawBackground() {
  for (int y = 0; y < 480; y += 3) {
    bgi::SetColor(1 + y % 14);
    bgi::Line(0, y, 639, y);
  }
  bgi::SetColor(12);
  bgi::Circle(150, 90, 40);
}

struct HitCase {
  int x, y;
  bool inside;
};

TEST(Figure, ContainsIsStrict) {
  uikit::Figure f(100, 100, 15);
  const HitCase cases[] = {
      {100, 100, true},  {96, 100, true},  {104, 104, true},  {95, 100, false},
      {105, 100, false}, {100, 95, false}, {100, 105, false}, {96, 96, true},
  };
  for (const HitCase& c : cases) EXPECT_EQ(f.Contains(c.x, c.y), c.inside) << c.x << "," << c.y;
}

TEST(Button, ContainsExcludesTheBorder) {
  RunWithGraphics("", [] {
    uikit::Button b(100, 50, 200, 80, false, "OK");
    const HitCase cases[] = {
        {101, 51, true},  {199, 79, true},  {150, 65, true},  {100, 65, false}, {200, 65, false},
        {150, 50, false}, {150, 80, false}, {100, 50, false}, {200, 80, false}, {99, 65, false},
    };
    for (const HitCase& c : cases) EXPECT_EQ(b.Contains(c.x, c.y), c.inside) << c.x << "," << c.y;
    b.Done();
  });
}

TEST(Button, ShowDrawsARaisedBevelAndPressedSinks) {
  RunWithGraphics("", [] {
    uikit::Button b(100, 50, 200, 80, false, "OK");
    b.Show();
    EXPECT_EQ(bgi::GetPixel(100, 50), 15);  // top-left light
    EXPECT_EQ(bgi::GetPixel(200, 80), 8);   // bottom-right dark
    EXPECT_EQ(bgi::GetPixel(150, 75), 7);   // grey face
    b.Toggle();
    EXPECT_TRUE(b.IsPressed());
    EXPECT_EQ(bgi::GetPixel(101, 60), 8);
    EXPECT_EQ(bgi::GetPixel(199, 60), 15);
    b.Done();
  });
}

TEST(Button, ToggleTwiceRestoresTheScreen) {
  RunWithGraphics("", [] {
    DrawBackground();
    for (const char* caption : {"Caption", ""}) {  // a caption button and an image button
      uikit::Button b(110, 60, 190, 120, false, caption);
      b.Show();
      const Screen before = Snapshot();
      b.Toggle();
      EXPECT_NE(Snapshot(), before) << "caption '" << caption << "'";
      b.Toggle();
      EXPECT_EQ(Snapshot(), before) << "caption '" << caption << "'";
      b.Hide();
      b.Done();
    }
  });
}

TEST(Button, ImageButtonShowsItsPictureInvertedWhilePressed) {
  RunWithGraphics("", [] {
    bgi::SetFillStyle(bgi::SolidFill, 4);
    bgi::Bar(300, 300, 340, 340);
    uikit::Button b(300, 300, 340, 340, false, "");
    b.Show();
    EXPECT_EQ(bgi::GetPixel(320, 320), 4);
    b.Toggle();
    EXPECT_EQ(bgi::GetPixel(320, 320), 15 - 4);
    b.Done();
  });
}

TEST(Button, ShowAndHideLeaveTheScreenAsItWas) {
  RunWithGraphics("", [] {
    DrawBackground();
    const Screen before = Snapshot();
    uikit::Button b(110, 60, 190, 120, true, "X");
    b.Show();
    b.Hide();
    EXPECT_EQ(Snapshot(), before);
    b.Done();
  });
}

TEST(Button, HideBeforeAnyShowPutsBackWhatWasThereAtConstruction) {
  RunWithGraphics("", [] {
    DrawBackground();
    const Screen atConstruction = Snapshot();
    uikit::Button b(110, 60, 190, 120, false, "X");
    bgi::SetFillStyle(bgi::SolidFill, 14);
    bgi::Bar(100, 50, 200, 130);
    b.Hide();
    const Screen after = Snapshot();
    for (int y = 60; y <= 120; ++y)
      for (int x = 110; x <= 190; ++x)
        ASSERT_EQ(after[y * 640 + x], atConstruction[y * 640 + x]) << x << "," << y;
    EXPECT_EQ(bgi::GetPixel(105, 55), 14);  // outside the rectangle the new drawing stays
    b.Done();
  });
}

TEST(Figure, ShownTwiceInXorLeavesNoTrace) {
  RunWithGraphics("", [] {
    DrawBackground();
    const Screen before = Snapshot();
    bgi::SetWriteMode(bgi::XORPut);
    uikit::Figure f(320, 240, 11);
    f.Show();
    EXPECT_NE(Snapshot(), before);
    f.Show();
    EXPECT_EQ(Snapshot(), before);
    bgi::SetWriteMode(bgi::CopyPut);
  });
}

TEST(SegmentFigure, ShowThenHideLeavesNoTraceWithOrWithoutTheCross) {
  RunWithGraphics("", [] {
    DrawBackground();
    const Screen before = Snapshot();
    for (bool flag : {false, true}) {
      uikit::SegmentFigure s(50, 60, 300, 200, 13);
      s.SetFlag(flag);
      s.Show();
      EXPECT_NE(Snapshot(), before);
      s.ResizeBy(10, -20);
      s.Hide();
      EXPECT_EQ(Snapshot(), before) << "flag " << flag;
      EXPECT_EQ(s.DX, 260);
      EXPECT_EQ(s.DY, 120);
    }
  });
}

TEST(CheckItem, ToggleTicksAndClearsTheBox) {
  RunWithGraphics("", [] {
    uikit::CheckItem box(124, 187, 155, 210, false, "");
    box.Show();
    const Screen plain = Snapshot();
    box.Toggle();
    EXPECT_EQ(bgi::GetPixel(124 + 8 + 5, 187 + 8 + 12), 12);  // the tick's corner
    box.Toggle();
    EXPECT_EQ(Snapshot(), plain);

    uikit::CheckItem entry(122, 187, 509, 210, false, "Entry");
    entry.Show();
    EXPECT_EQ(bgi::GetPixel(300, 200), 7);
    entry.Toggle();
    EXPECT_EQ(bgi::GetPixel(300, 200), 3);  // highlighted in cyan
    entry.Done();
    box.Done();
  });
}

// Items 20 pixels tall one under the other, as in a question window: the
// tick's foot reaches past its box onto the next item's top edge, and
// unticking puts back every pixel the tick covered there.
TEST(CheckItem, UntickingRepaintsWhatTheTickDrewBelowTheBox) {
  RunWithGraphics("", [] {
    DrawBackground();
    uikit::CheckItem upper(114, 232, 151, 251, false, "");
    uikit::CheckItem lower(114, 252, 151, 271, false, "");
    upper.Show();
    lower.Show();
    // The lower item and what lies beside it (the upper item's own box is
    // repainted whole by each toggle).
    auto lowerPart = [] {
      Screen px;
      for (int y = 252; y <= 280; ++y)
        for (int x = 100; x <= 170; ++x) px.push_back(static_cast<std::uint8_t>(bgi::GetPixel(x, y)));
      return px;
    };
    const Screen plain = lowerPart();
    upper.Toggle();
    bool below = false;
    for (int x = 114; x <= 151; ++x) below |= bgi::GetPixel(x, 252) == 12;
    EXPECT_TRUE(below) << "the tick no longer reaches the next box: this test checks nothing";
    upper.Toggle();
    EXPECT_EQ(lowerPart(), plain);
    // Ticked, the neighbour ticked and unticked meanwhile, then unticked.
    upper.Toggle();
    lower.Toggle();
    lower.Toggle();
    upper.Toggle();
    EXPECT_EQ(lowerPart(), plain);
    upper.Done();
    lower.Done();
  });
}

TEST(CaptionPanel, ShowsSunkenAndHidesToItsBackColour) {
  RunWithGraphics("", [] {
    bgi::SetColor(14);
    uikit::CaptionPanel panel(10, 450, 630, 470, "TITULO");
    EXPECT_EQ(bgi::GetPixel(630, 460), 14);  // Init outlines in the current colour
    panel.Show();
    EXPECT_EQ(bgi::GetPixel(10, 450), 8);
    EXPECT_EQ(bgi::GetPixel(400, 460), 7);
    EXPECT_EQ(bgi::GetColor(), 14);
    panel.BackColor = 5;
    panel.Done();
    EXPECT_EQ(bgi::GetPixel(400, 460), 5);
  });
}

TEST(Button, DragFollowingTheMouseStopsAtTheRightEdge) {
  int x = 0, x2 = 0;
  // Move far right (followed, clamped), then move with the left button down (dropped).
  const int status = RunWithGraphics(
      "wait 200\n"
      "move 620 200\n"
      "wait 200\n"
      "down left\n"
      "move 610 200\n"
      "wait 200\n"
      "up left\n",
      [&] {
        uikit::Button b(100, 100, 180, 140, false, "Drag");
        b.Show();
        b.Drag(10);
        x = b.X;
        x2 = b.X2;
        EXPECT_EQ(bgi::GetPixel(639, 220), 8);  // the raised bevel's dark right side
        EXPECT_EQ(b.Y, 200);
        b.Done();
      });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(x2, 639);
  EXPECT_EQ(x, 559);
}

TEST(Button, DragByArrowKeysMovesAStepAKeyAndEndsWithEnter) {
  int x = 0, y = 0;
  const int status = RunWithGraphics("key CSRG\nkey CSRG\nkey CSDN\nkey ENT\n", [&] {
    DrawBackground();
    const Screen background = Snapshot();
    uikit::Button b(100, 100, 180, 140, false, "Drag");
    b.Show();
    const Screen look = Snapshot();
    b.Drag(10);
    x = b.X;
    y = b.Y;
    // The button keeps its look at the new place; the old place is background again.
    const Screen after = Snapshot();
    for (int py = 0; py <= 40; ++py)
      for (int px = 0; px <= 80; ++px)
        ASSERT_EQ(after[(110 + py) * 640 + 120 + px], look[(100 + py) * 640 + 100 + px]);
    for (int py = 100; py <= 140; ++py)
      for (int px = 100; px < 120; ++px) ASSERT_EQ(after[py * 640 + px], background[py * 640 + px]);
    b.Done();
  });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(x, 120);
  EXPECT_EQ(y, 110);
}

// Where a button (x1, y1)-(x2, y2) ends after a Drag(10) on `script`.
struct DragOutcome {
  int status = -1;
  int x = -1, y = -1, x2 = -1, y2 = -1;
};

DragOutcome DragButton(const std::string& script, int x1, int y1, int x2, int y2) {
  DragOutcome out;
  out.status = RunWithGraphics(script, [&] {
    uikit::Button b(x1, y1, x2, y2, false, "Drag");
    b.Show();
    b.Drag(10);
    out.x = b.X;
    out.y = b.Y;
    out.x2 = b.X2;
    out.y2 = b.Y2;
    b.Done();
  });
  return out;
}

TEST(Button, DragDropsAKeyItDoesNotHandleWithoutWaitingForAnother) {
  const DragOutcome d = DragButton(
      "key F01\nkey a\nmove 300 300\nwait 200\ndown left\nwait 100\nmove 310 300\nwait 200\n"
      "up left\n",
      100, 100, 180, 140);
  EXPECT_EQ(d.status, 0);
  EXPECT_EQ(d.x, 300);
  EXPECT_EQ(d.y, 300);
}

// Arrow keys step from where the button is (never from the pointer) and
// keep the whole button on the screen.
TEST(Button, DragByKeysStepsFromTheButtonAndStaysOnTheScreen) {
  struct Case {
    const char* name;
    int x1, y1, x2, y2;
    const char* keys;
    int wantX, wantY, wantX2, wantY2;
  };
  const Case cases[] = {
      {"LeftAndUp", 100, 100, 180, 140, "key CSLF\nkey CSUP\n", 90, 90, 170, 130},
      {"RightEdge", 500, 100, 580, 140,
       "key CSRG\nkey CSRG\nkey CSRG\nkey CSRG\nkey CSRG\n"
       "key CSRG\nkey CSRG\nkey CSRG\nkey CSRG\nkey CSRG\n",
       559, 100, 639, 140},
      {"BottomEdge", 100, 420, 180, 460, "key CSDN\nkey CSDN\nkey CSDN\n", 100, 439, 180, 479},
      {"LeftEdge", 15, 100, 95, 140, "key CSLF\nkey CSLF\n", 0, 100, 80, 140},
      {"TopEdge", 100, 5, 180, 45, "key CSUP\n", 100, 0, 180, 40},
  };
  for (const Case& c : cases) {
    const DragOutcome d = DragButton(std::string(c.keys) + "key ENT\n", c.x1, c.y1, c.x2, c.y2);
    EXPECT_EQ(d.status, 0) << c.name;
    EXPECT_EQ(d.x, c.wantX) << c.name;
    EXPECT_EQ(d.y, c.wantY) << c.name;
    EXPECT_EQ(d.x2, c.wantX2) << c.name;
    EXPECT_EQ(d.y2, c.wantY2) << c.name;
  }
}

TEST(Button, DragFollowingTheMouseStopsAtTheBottomRow) {
  const DragOutcome d =
      DragButton("wait 200\nmove 300 470\nwait 200\ndown left\nwait 100\nmove 300 460\nwait 200\nup left\n",
                 100, 100, 180, 140);
  EXPECT_EQ(d.status, 0);
  EXPECT_EQ(d.y2, 479);
  EXPECT_EQ(d.y, 439);
}

// No member hides another of the same name: the colour a dialog puts back
// is not the one UseColor saves, and a figure's move is not the graphics
// MoveTo of the current point.
static_assert(std::is_same_v<decltype(&uikit::ChoiceMenu::SavedColor), int uikit::Figure::*>);
static_assert(std::is_same_v<decltype(&uikit::TextPanel::SavedColor), int uikit::Figure::*>);
template <typename T>
constexpr bool HasMemberMoveTo = requires(T t) {
  t.MoveTo(1, 2);
};
static_assert(!HasMemberMoveTo<uikit::Figure> && !HasMemberMoveTo<uikit::Button> &&
              !HasMemberMoveTo<uikit::SegmentFigure>);

// A captionless entry draws the check box of the drawing helpers, pixel for pixel.
TEST(CheckItem, ABoxIsTheCheckBoxOfTheDrawingHelpers) {
  for (const bool checked : {false, true}) {
    RunWithGraphics("", [&] {
      DrawBackground();
      uikit::DrawCheckBox(100, 100, 137, 133, checked);
      const Screen helper = Snapshot();
      bgi::SetLineStyle(bgi::SolidLn, 0, bgi::NormWidth);  // the helper leaves it thick
      DrawBackground();
      uikit::CheckItem box(100, 100, 137, 133, checked, "");
      box.Show();
      EXPECT_TRUE(Snapshot() == helper) << checked;
    });
  }
}

}  // namespace
