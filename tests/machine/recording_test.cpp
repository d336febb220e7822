// Recording a session: the screen as an animated GIF (TRAZAS_GIF and the
// `gif` steps) and the input as a script that replays to the same screens
// (TRAZAS_RECORD).

#include <gif_lib.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bgi/crt.h"
#include "bgi/graph.h"
#include "machine/machine.h"
#include "machine/script.h"
#include "support/session.h"
#include "uikit/mouse.h"

using namespace machine;
using namespace bgi;
using namespace uikit;
using trazas::test::Session;

namespace {

// The directory is shared and keeps files from earlier runs, so each test that records uses a file
// name of its own.
std::string Out(const std::string& name) { return std::string(TRAZAS_TEST_OUT_DIR) + "/" + name; }

// A file that cannot be opened gives an empty string and no error, so a missing recording shows up
// in the callers as text that is not found.
std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// An animated GIF read back: the delay of every frame (centiseconds) and
// the picture each frame leaves on screen (0xRRGGBB, every frame drawn over
// the one before).
struct Animation {
  // Parallel to pictures: delays[i] is how long pictures[i] stays on screen.
  std::vector<int> delays;
  // Each picture is a full screen of 640 * 480 values, row by row, even if its frame covered only
  // a part.
  std::vector<std::vector<std::uint32_t>> pictures;
  std::vector<std::uint32_t> globalColours;
  // Set as soon as a frame carries an application extension; what the extension says is not looked
  // at.
  bool loops = false;
};

// On failure the test is marked as failed and an empty Animation comes back, so callers must
// assert the number of pictures before they index any.
Animation ReadGif(const std::string& path) {
  Animation a;
  int code = 0;
  GifFileType* gif = DGifOpenFileName(path.c_str(), &code);
  if (!gif) {
    ADD_FAILURE() << "cannot open " << path;
    return a;
  }
  if (DGifSlurp(gif) != GIF_OK) {
    ADD_FAILURE() << "cannot read " << path;
    DGifCloseFile(gif, &code);
    return a;
  }
  EXPECT_EQ(gif->SWidth, 640);
  EXPECT_EQ(gif->SHeight, 480);
  for (int c = 0; gif->SColorMap && c < gif->SColorMap->ColorCount; ++c) {
    const GifColorType k = gif->SColorMap->Colors[c];
    a.globalColours.push_back((k.Red << 16) | (k.Green << 8) | k.Blue);
  }
  // Kept from one frame to the next and never cleared, so a frame that holds only the changed
  // rectangle still yields a complete picture.
  std::vector<std::uint32_t> screen(640 * 480, 0);
  for (int i = 0; i < gif->ImageCount; ++i) {
    const SavedImage& im = gif->SavedImages[i];
    for (int e = 0; e < im.ExtensionBlockCount; ++e)
      if (im.ExtensionBlocks[e].Function == APPLICATION_EXT_FUNC_CODE) a.loops = true;
    // Zeroed first, so a frame without a control block counts as having a delay of 0.
    GraphicsControlBlock gcb{};
    DGifSavedExtensionToGCB(gif, i, &gcb);
    a.delays.push_back(gcb.DelayTime);
    // A frame's own colour table takes precedence over the global one.
    const ColorMapObject* map = im.ImageDesc.ColorMap ? im.ImageDesc.ColorMap : gif->SColorMap;
    const GifImageDesc& d = im.ImageDesc;
    for (int y = 0; y < d.Height; ++y)
      for (int x = 0; x < d.Width; ++x) {
        const GifColorType k = map->Colors[im.RasterBits[y * d.Width + x]];
        // The frame's offset is added to reach screen coordinates: the first pixel of a frame at
        // Left 10, Top 20 lands at 20 * 640 + 10 = 12810. Transparency is not applied; each pixel
        // of the frame overwrites the screen.
        screen[(d.Top + y) * 640 + d.Left + x] = (k.Red << 16) | (k.Green << 8) | k.Blue;
      }
    a.pictures.push_back(screen);
  }
  DGifCloseFile(gif, &code);
  return a;
}

// Success is read from GraphResult after InitGraph. The callers return 1 when it is false, a
// status none of their tests expects.
bool StartGraphics() {
  int driver = bgi::Detect, mode = 0;
  bgi::InitGraph(driver, mode, "");
  return bgi::GraphResult() == bgi::grOk;
}

// Draws three pictures 100 ms, 250 ms and 0 ms apart (the last one closes the
// graphics), with drawing that changes nothing in between.
int ThreePictures(std::vector<std::vector<std::uint32_t>>& shown) {
  if (!StartGraphics()) return 1;
  bgi::SetFillStyle(bgi::SolidFill, bgi::Blue);
  bgi::Bar(0, 0, 639, 479);
  // Captured after the drawing and before the delay, while this picture is the one on display.
  // Only two pictures are stored; the third, left by CloseGraph, is compared with plain black by
  // the test.
  shown.push_back(ScreenRgb());
  bgi::Delay(100);
  SetFillStyle(bgi::SolidFill, bgi::Red);
  bgi::Bar(10, 20, 30, 40);
  Bar(10, 20, 30, 40);  // the same again: not a change of the picture
  shown.push_back(ScreenRgb());
  bgi::Delay(150);
  bgi::PutPixel(5, 5, bgi::Blue);  // already blue
  Delay(100);
  bgi::CloseGraph();
  return 0;
}

TEST(GifRecording, AFrameForEachPictureWithTheTimeItWasShown) {
  Session s;
  s.Options().gifFile = Out("three.gif");
  std::vector<std::vector<std::uint32_t>> shown;
  ASSERT_EQ(s.Run([&] { return ThreePictures(shown); }), 0) << s.Stderr();
  const Animation a = ReadGif(Out("three.gif"));
  // The blank screen before the graphics start is merged into the blue one;
  // then blue, blue and red, and the black of the closed display.
  ASSERT_EQ(a.pictures.size(), 3u);
  EXPECT_EQ(a.pictures[0], shown[0]);
  EXPECT_EQ(a.pictures[1], shown[1]);
  EXPECT_EQ(a.pictures[2], std::vector<std::uint32_t>(640 * 480, 0));
  EXPECT_EQ(a.delays[0], 10);
  // 150 ms and 100 ms added up, in hundredths of a second. Had the repeated bar or the pixel that
  // was already blue started a frame, this time would be split.
  EXPECT_EQ(a.delays[1], 25);
  EXPECT_EQ(a.delays[2], 100);  // the last picture is held a second
  EXPECT_TRUE(a.loops);
  // The sixteen colours of the screen, then the pointer's black and white.
  ASSERT_GE(a.globalColours.size(), 18u);
  for (int c = 0; c < 16; ++c) EXPECT_EQ(a.globalColours[c], Video().Rgb(c)) << c;
  EXPECT_EQ(a.globalColours[16], 0x000000u);
  EXPECT_EQ(a.globalColours[17], 0xFFFFFFu);
}

TEST(GifRecording, ThePaletteAndThePointerAreWhatTheScreenShows) {
  Session s;
  s.Options().gifFile = Out("palette.gif");
  std::vector<std::uint32_t> red, pointer;
  ASSERT_EQ(s.Run([&] {
    if (!StartGraphics() || !uikit::MouseInit()) return 1;
    // Keeps the pointer out of the first two pictures, so that it appears only in the third.
    uikit::MouseHide();
    bgi::SetFillStyle(bgi::SolidFill, bgi::Blue);
    bgi::Bar(0, 0, 639, 479);
    bgi::Delay(50);
    // Nothing is redrawn here: changing the palette alone must give a new frame.
    bgi::SetRGBPalette(1, 63, 0, 0);  // blue shows red now
    red = ScreenRgb();
    bgi::Delay(50);
    uikit::SetMousePos(100, 100);
    uikit::MouseShow();
    Delay(50);
    pointer = ScreenRgb();
    return 0;
  }),
            0)
      << s.Stderr();
  const Animation a = ReadGif(Out("palette.gif"));
  ASSERT_EQ(a.pictures.size(), 3u);
  EXPECT_EQ(a.pictures[0][0], 0x0000AAu);
  EXPECT_EQ(a.pictures[1], red);
  // The pointer's tip is black, the pixel below its tip's right white.
  EXPECT_EQ(a.pictures[2][100 * 640 + 100], 0x000000u);
  EXPECT_EQ(a.pictures[2][102 * 640 + 101], 0xFFFFFFu);
  // Twenty pixels to the right of the tip the pointer no longer covers anything, so the background
  // must be unchanged.
  EXPECT_EQ(a.pictures[2][100 * 640 + 120], red[100 * 640 + 120]);
}

TEST(GifRecording, PicturesShownForLessThanTwentyMillisecondsAreMerged) {
  Session s;
  s.Options().gifFile = Out("brief.gif");
  std::vector<std::uint32_t> last;
  ASSERT_EQ(s.Run([&] {
    if (!StartGraphics()) return 1;
    for (int i = 0; i < 10; ++i) {  // ten pictures of 5 ms each
      // Colours 1 to 10, so each picture differs from the one before and would deserve a frame if
      // it lasted long enough.
      bgi::SetFillStyle(bgi::SolidFill, 1 + i);
      bgi::Bar(0, 0, 639, 479);
      bgi::Delay(5);
    }
    last = ScreenRgb();
    bgi::Delay(200);
    return 0;
  }),
            0)
      << s.Stderr();
  const Animation a = ReadGif(Out("brief.gif"));
  ASSERT_GE(a.pictures.size(), 2u);
  // The ten pictures last 50 ms together, room for two full frames of 20 ms before the last
  // picture; the limit leaves some slack.
  EXPECT_LE(a.pictures.size(), 4u);
  for (int d : a.delays) EXPECT_GE(d, 2);
  // Merging may drop brief pictures but not the final one, which stays for another 200 ms.
  EXPECT_EQ(a.pictures.back(), last);
}

TEST(GifRecording, StepsStartAndEndARecording) {
  Session s;
  // Without this, a file left by an earlier run could be read back and hide that nothing was
  // recorded.
  std::filesystem::remove(Out("steps.gif"));
  s.Options().snapshotDir = TRAZAS_TEST_OUT_DIR;
  // Recording starts while the program waits in its first ReadKey with green on screen. The key a
  // lets it go on to yellow, and the recording ends before red is drawn. The key b answers the
  // second ReadKey so that the run can finish.
  s.Step("wait 100\ngif steps.gif\nwait 100\nkey a\ngif end\nkey b");
  std::vector<std::uint32_t> during;
  ASSERT_EQ(s.Run([&] {
    if (!StartGraphics()) return 1;
    bgi::SetFillStyle(bgi::SolidFill, bgi::Green);
    bgi::Bar(0, 0, 639, 479);
    bgi::ReadKey();
    during = ScreenRgb();
    SetFillStyle(bgi::SolidFill, bgi::Yellow);
    bgi::Bar(0, 0, 639, 479);
    bgi::Delay(100);
    SetFillStyle(SolidFill, bgi::Red);  // after `gif end`
    Bar(0, 0, 639, 479);
    bgi::ReadKey();
    return 0;
  }),
            0)
      << s.Stderr();
  const Animation a = ReadGif(Out("steps.gif"));
  ASSERT_EQ(a.pictures.size(), 2u);
  EXPECT_EQ(a.pictures[0], during);
  EXPECT_EQ(a.pictures[1][0], Video().Rgb(bgi::Yellow));
}

TEST(GifRecording, AFileThatCannotBeWrittenStopsTheRun) {
  Session s;
  s.Options().gifFile = Out("no/such/dir/x.gif");
  bool ran = false;
  EXPECT_EQ(s.Run([&] {
    ran = true;
    return 0;
  }),
            2);
  // The output file is tried before the program's function is called, so a bad path costs no work
  // in the program.
  EXPECT_FALSE(ran);
  EXPECT_NE(s.Stderr().find("no/such/dir/x.gif"), std::string::npos) << s.Stderr();
}

TEST(GifRecording, TheScriptStepsParse) {
  std::vector<detail::ScriptStep> steps;
  // ParseScript's result is true when there is an error, so false here means that the script was
  // accepted.
  ASSERT_FALSE(detail::ParseScript("gif a.gif\ngif end\nclose\n", 0, steps));
  ASSERT_EQ(steps.size(), 3u);
  EXPECT_EQ(steps[0].kind, detail::StepKind::Gif);
  EXPECT_EQ(steps[0].file, "a.gif");
  EXPECT_EQ(steps[1].file, "");
  EXPECT_EQ(steps[2].kind, detail::StepKind::Close);
  for (const char* bad : {"gif\n", "gif a b\n", "close now\n"})
    EXPECT_TRUE(detail::ParseScript(bad, 0, steps)) << bad;
}

// ---- the session recorded as a script ---------------------------------------------

// Marks every click (a box in the button's colour) and every key (a bar whose
// length is the key's code), until Esc; a drag with the left button draws a
// line. The status is the number of marks.
int Marks() {
  if (!StartGraphics() || !uikit::MouseInit()) return 1;
  int marks = 0;
  for (;;) {
    uikit::MouseShow();
    int x = 0, y = 0;
    bool l = false, r = false, m = false;
    while (!bgi::KeyPressed()) {
      uikit::GetMouseState(x, y, l, r, m);
      if (l || r || m) break;
    }
    // Tested again because the loop above also ends on a button. If both are there, the key is
    // handled first.
    if (bgi::KeyPressed()) {
      // Hidden before the drawing and also before the return on Esc, so the screen that callers
      // capture afterwards does not depend on the pointer.
      uikit::MouseHide();
      const int ch = bgi::ReadKey();
      if (ch == 27) return marks;
      // A key without a character arrives as 0 followed by its scan code. F1, scan code 59, gives
      // 259, while a plain 'a' gives 97, so the 200 keeps most such keys apart from ordinary
      // letters.
      const int code = ch == 0 ? 200 + bgi::ReadKey() : ch;
      // Runs through colours 1 to 14 and never uses 0, the background, which would make a mark
      // invisible.
      bgi::SetFillStyle(bgi::SolidFill, 1 + marks % 14);
      // Each mark has rows of its own, three pixels high with one left free: mark 3 fills rows 22
      // to 24. The final screen therefore shows the order of the keys as well as their codes.
      bgi::Bar(10, 10 + 4 * marks, 10 + code, 12 + 4 * marks);
      ++marks;
      continue;
    }
    // The place and the button are saved now, because the loop that waits for the release
    // overwrites x, y and r.
    const int x0 = x, y0 = y;
    const bool right = r;
    while (l || r || m) uikit::GetMouseState(x, y, l, r, m);
    uikit::MouseHide();
    bgi::SetColor(right ? bgi::LightRed : bgi::Yellow);
    if (x != x0 || y != y0) bgi::Line(x0, y0, x, y);
    bgi::Rectangle(x - 2, y - 2, x + 2, y + 2);
    ++marks;
  }
}

TEST(SessionRecording, AScriptedSessionRecordedReplaysToTheSameScreens) {
  // Eight marks result: the left click, the drag, F1, the three characters of "añ#", the a typed
  // with Shift held, and the right click. Esc ends the run without a mark.
  const std::string script =
      "wait 100\nclick 100 100\nwait 300\nmove 200 200\nwait 30\ndown\nwait 50\nmove 250 220\nwait 40\n"
      "move 300 260\nwait 40\nup\nwait 200\nkey F01\nwait 60\ntype añ#\nshift left on\nkey a\n"
      "click 400 300 right\nwait 1000\nkey ESC\n";
  Session first;
  first.Options().recordFile = Out("marks.script");
  first.Step(script);
  std::vector<std::uint32_t> end1;
  const int status = first.Run([&] {
    const int n = Marks();
    // Captured inside the run, before the session is over.
    end1 = ScreenRgb();
    return n;
  });
  ASSERT_EQ(status, 8) << first.Stderr();
  const std::string recorded = ReadText(Out("marks.script"));
  // The script named no button; the record writes the default out.
  EXPECT_NE(recorded.find("click 100 100 left\n"), std::string::npos) << recorded;
  EXPECT_NE(recorded.find("click 400 300 right\n"), std::string::npos) << recorded;
  // A press that moves before its release stays a separate down step instead of being folded into
  // a click.
  EXPECT_NE(recorded.find("down left\n"), std::string::npos) << recorded;
  EXPECT_NE(recorded.find("key F01\n"), std::string::npos) << recorded;
  // Characters typed in a row make one `type` step; the Shift key ends it.
  EXPECT_NE(recorded.find("type añ#\n"), std::string::npos) << recorded;
  EXPECT_NE(recorded.find("shift left on\ntype a\n"), std::string::npos) << recorded;
  EXPECT_NE(recorded.find("key ESC\n"), std::string::npos) << recorded;

  Session replay;
  replay.Step(recorded);
  std::vector<std::uint32_t> end2;
  EXPECT_EQ(replay.Run([&] {
    const int n = Marks();
    end2 = ScreenRgb();
    return n;
  }),
            8)
      << replay.Stderr();
  // Comparing whole screens catches a wrong position, order or button that the count of marks
  // would miss.
  EXPECT_EQ(end1, end2);
}

TEST(SessionRecording, TypingPausedForASecondOrLedByABlankIsSplit) {
  Session first;
  first.Options().recordFile = Out("typing.script");
  // Six marks are expected: the blank, then a, blank and b, then c and Enter. The first blank must
  // be recorded as a key step, the one inside "a b" may stay in the typed text, and the pause of
  // 1500 ms must start a new type step for c.
  first.Step("wait 100\nkey SPC\ntype a b\nwait 1500\nkey c\nkey ENT\nkey ESC");
  std::vector<std::uint32_t> end1, end2;
  EXPECT_EQ(first.Run([&] {
    const int n = Marks();
    end1 = ScreenRgb();
    return n;
  }),
            6);
  const std::string recorded = ReadText(Out("typing.script"));
  // The line breaks on both sides make each search match a whole line, so "type a b" cannot pass
  // for a longer step.
  const std::size_t space = recorded.find("\nkey SPC\n"), ab = recorded.find("\ntype a b\n"),
                    c = recorded.find("\ntype c\n"), enter = recorded.find("\nkey ENT\n");
  ASSERT_NE(space, std::string::npos) << recorded;
  ASSERT_NE(ab, std::string::npos) << recorded;
  ASSERT_NE(c, std::string::npos) << recorded;
  ASSERT_NE(enter, std::string::npos) << recorded;
  EXPECT_TRUE(space < ab && ab < c && c < enter) << recorded;
  Session replay;
  replay.Step(recorded);
  EXPECT_EQ(replay.Run([&] {
    const int n = Marks();
    end2 = ScreenRgb();
    return n;
  }),
            6);
  EXPECT_EQ(end1, end2);
}

TEST(SessionRecording, ClosingTheWindowIsRecordedAndReplayed) {
  Session first;
  first.Options().recordFile = Out("close.script");
  first.Step("wait 100\nclick 10 10\nwait 100\nclose");
  // Marks returns only on Esc once it has started, and no Esc is sent, so this 0 comes from the
  // closing of the window even though a click was marked.
  EXPECT_EQ(first.Run(Marks), 0);
  const std::string recorded = ReadText(Out("close.script"));
  EXPECT_NE(recorded.find("close\n"), std::string::npos) << recorded;
  Session replay;
  replay.Step(recorded);
  EXPECT_EQ(replay.Run(Marks), 0) << replay.Stderr();
}

TEST(SessionRecording, EveryKeyStrokeANameGivesIsNamedBack) {
  int named = 0;
  for (int scan = 1; scan < 256; ++scan) {
    const std::string name = detail::KeyNameOf({0, static_cast<std::uint8_t>(scan)});
    // Not every scan code has a name; those without one are skipped, and the count after the loop
    // keeps the test from passing when hardly any are named.
    if (name.empty()) continue;
    ++named;
    const auto back = detail::KeyStrokeByName(name);
    ASSERT_TRUE(back) << name;
    EXPECT_EQ(back->scan, scan) << name;
    EXPECT_EQ(back->ch, 0) << name;
  }
  EXPECT_GE(named, 96);
  for (int ch = 1; ch < 256; ++ch) {
    const std::string name = detail::KeyNameOf({static_cast<std::uint8_t>(ch), 0});
    // Of the control characters only Backspace, Tab, Enter and Esc have names. From 32 upwards
    // each character must have one that leads back to it.
    if (ch < 32 && ch != 8 && ch != 9 && ch != 13 && ch != 27) {
      EXPECT_EQ(name, "") << ch;
      continue;
    }
    const auto back = detail::KeyStrokeByName(name);
    ASSERT_TRUE(back) << ch << " \"" << name << "\"";
    EXPECT_EQ(back->ch, ch) << name;
  }
}

}  // namespace

namespace {

// The environment belongs to the whole process, so both variables must be unset by the end or
// later tests would start recording too. The checks are EXPECT, not ASSERT, so a failure does not
// skip that.
TEST(Recording, TheSettingsNameTheFiles) {
  setenv("TRAZAS_GIF", "a.gif", 1);
  setenv("TRAZAS_RECORD", "a.script", 1);
  std::string error;
  RunOptions o = OptionsFromEnvironment(&error);
  EXPECT_EQ(error, "");
  EXPECT_EQ(o.gifFile, "a.gif");
  EXPECT_EQ(o.recordFile, "a.script");
  setenv("TRAZAS_GIF", "", 1);  // empty counts as unset
  unsetenv("TRAZAS_RECORD");
  o = OptionsFromEnvironment(&error);
  EXPECT_EQ(o.gifFile, "");
  EXPECT_EQ(o.recordFile, "");
  unsetenv("TRAZAS_GIF");
}

}  // namespace
