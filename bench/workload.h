// The shared workload's set-up before each timed repetition, and the frame
// of its g_frame case, for the benchmarks that replay it.
#pragma once

#include "bgi/graph.h"

namespace trazas::bench {

using namespace machine;
using namespace bgi;

// Background 0, colour 15, solid thin lines, copy mode, solid fill 15, the
// default font at size 1 justified left and top, the screen cleared; the
// graphics started the first time.
inline void Prepare() {
  static bool started = false;
  if (!started) {
    int driver = Detect, mode = 0;
    InitGraph(driver, mode, "");
    started = true;
  }
  SetViewPort(0, 0, 639, 479, true);
  SetBkColor(Black);
  SetColor(White);
  SetLineStyle(SolidLn, 0, NormWidth);
  SetWriteMode(CopyPut);
  SetFillStyle(SolidFill, White);
  SetTextStyle(DefaultFont, HorizDir, 1);
  SetTextJustify(LeftText, TopText);
  ClearDevice();
}

// Frame f of the g_frame case.
inline void Frame(int f) {
  ClearDevice();
  for (int k = 0; k <= 9; ++k) {
    SetColor(1 + (f + k) % 15);
    Line(60 * k, 0, 639 - 60 * k, 479);
  }
  SetFillStyle(SolidFill, 1 + f % 15);
  Bar(20, 20, 220, 120);
  SetFillStyle(SolidFill, 1 + (f + 7) % 15);
  Bar(400, 300, 600, 440);
  SetColor(14);
  Circle(320, 240, 100);
  OutTextXY(10, 460, "frame");
}

}  // namespace trazas::bench
