// planecut_docs OUTDIR: draws the pictures of docs/planecut from the real
// program code: every figure over the background as the case browser shows
// it, the main menu and a test question.
#include <cstdio>
#include <string>

#include "planecut/cases.h"
#include "planecut/planecut.h"
#include "uikit/geometry.h"
#include "uikit/graph.h"
#include "uikit/pictures.h"
#include "uikit/platform.h"

namespace {

// The browser's clean screen is the picture under the tool bar: the figure
// pictures show the picture and the figure alone.
int DrawFigure(int code, const std::string& path) {
  if (!planecut::StartGraphics()) return 1;
  uikit::LoadVgaPicture(planecut::BackgroundPicture, planecut::PictureHeader.data());
  uikit::RestoreScreen();
  planecut::ApplyPicturePalette();
  planecut::DrawCase(code);
  return uikit::WriteScreenPng(path) ? 0 : 1;
}

int RunScripted(const std::string& script, const std::string& dir) {
  uikit::RunOptions options;
  options.headless = true;
  options.script = script;
  options.snapshotDir = dir;
  return uikit::RunProgram(options, [] { return planecut::ProgramBody(); });
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s OUTDIR\n", argv[0]);
    return 2;
  }
  const std::string dir = argv[1];
  int failures = 0;
  for (const planecut::CaseFigure& fig : planecut::CaseFigures()) {
    const std::string path = dir + "/figure_" + std::to_string(fig.code) + ".png";
    uikit::RunOptions options;
    options.headless = true;
    if (uikit::RunProgram(options, [&] { return DrawFigure(fig.code, path); }) != 0) {
      std::fprintf(stderr, "planecut_docs: could not draw %s\n", path.c_str());
      ++failures;
    }
  }
  // The menu as the program starts, then the first question of a test; both
  // runs then leave by the exit button and the closing screen.
  const std::string quit = "click 312 335\nwait 50\nclick 5 5\n";
  failures += RunScripted("wait 300\nshot menu.png\n" + quit, dir) != 0;
  failures += RunScripted("wait 300\nclick 389 190\nwait 300\nshot question.png\n"
                          "click 335 456\nwait 50\n" + quit, dir) != 0;
  return failures == 0 ? 0 : 1;
}
