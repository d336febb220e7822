// inversion_docs OUTDIR: draws the pictures of docs/inversion by running the
// program itself on input scripts.
#include <cstdio>
#include <string>

#include "inversion/inversion.h"
#include "machine/platform.h"

namespace {

int RunScripted(const std::string& script, const std::string& dir) {
  return machine::RunScripted(script, dir, [] { return inversion::ProgramBody(); });
}

std::string At(int x, int y) { return std::to_string(x) + " " + std::to_string(y); }
std::string Click(int x, int y) { return "click " + At(x, y) + "\nwait 600\n"; }

// A new point, dropped at (x, y).
std::string NewPoint(int x, int y) {
  return Click(155, 460) + "move " + At(x, y) + "\nwait 100\n" + Click(x, y);
}
// A new circle of radius 40, its centre dropped at (x, y).
std::string NewCircle(int x, int y) {
  return Click(215, 460) + "wait 600\nmove " + At(x, y) + "\nwait 300\n" + Click(x, y);
}
// A new line of length 60 (its end A, 60 pixels left of B), A dropped at (x, y).
std::string NewLine(int x, int y) {
  return Click(275, 460) + "move " + At(x, y) + "\nwait 300\n" + Click(x, y);
}

const std::string kQuit = "click 95 460\nwait 600\n";

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s OUTDIR\n", argv[0]);
    return 2;
  }
  const std::string dir = argv[1];
  int failures = 0;
  failures += RunScripted("wait 200\nshot title.png\n" + kQuit, dir) != 0;
  failures += RunScripted("wait 600\n" + NewPoint(380, 150) + NewCircle(430, 330) + NewLine(170, 380) +
                              "shot board.png\n" + kQuit,
                          dir) != 0;
  // A circle through O inverts to a straight line; a line through O is its own inverse.
  failures += RunScripted("wait 600\n" + NewPoint(170, 90) + NewCircle(360, 240) +
                              "shot circle_through_centre.png\n" + kQuit,
                          dir) != 0;
  failures += RunScripted("wait 600\n" + NewPoint(170, 90) + NewLine(400, 240) +
                              "shot line_through_centre.png\n" + kQuit,
                          dir) != 0;
  // Points named one by one, each paired with its inverse.
  failures += RunScripted("wait 600\n" + NewPoint(260, 160) + NewPoint(470, 300) + NewPoint(390, 130) +
                              "shot points.png\n" + kQuit,
                          dir) != 0;
  // A point carried from outside the circle of inversion to inside: its
  // inverse comes in as it goes out, along the guide lines from O.
  std::string point = "wait 600\n" + NewPoint(560, 60) + Click(155, 460) + "wait 600\ngif point_drag.gif\n";
  for (int i = 0; i <= 60; ++i) point += "move " + At(520 - 4 * i, 100 + 2 * i) + "\nwait 120\n";
  point += Click(280, 220) + "wait 1000\ngif end\n" + kQuit;
  failures += RunScripted(point, dir) != 0;
  // A circle dragged across the circle of inversion: its inverse grows,
  // turns into a straight line as the circle passes through O, and comes
  // back on the other side.
  std::string drag = "wait 600\n" + NewPoint(560, 60) + Click(215, 460) +
                     "wait 600\ngif inversion_drag.gif\n";
  for (int x = 120; x <= 520; x += 4) drag += "move " + At(x, 250) + "\nwait 120\n";
  drag += Click(520, 250) + "wait 1000\ngif end\n" + kQuit;
  failures += RunScripted(drag, dir) != 0;
  return failures == 0 ? 0 : 1;
}
