// The program around the board: graphics start-up and its error messages,
// the mouse check, the title block.
#include <string>

#include "bgi/crt.h"
#include "bgi/graph.h"
#include "inversion/board.h"
#include "inversion/inversion.h"
#include "machine/cp437.h"
#include "machine/i18n.h"
#include "machine/program_info.h"
#include "uikit/geometry.h"
#include "uikit/mouse.h"

namespace inversion {

namespace {

// The graphics layer carries its driver and fonts itself; the path is kept
// for the call's sake and for the message that names it.
constexpr const char* PathToDrivers = "";

// Translated where they are drawn (the reader's language is chosen after
// the program's statics are made).
constexpr const char* ProgramTitle = N_("I N V E R S I Ó N");
constexpr const char* FreeProgram = N_(" - Trazas, programa libre");
constexpr const char* ContactLine = N_("Equipo Trazas");

// The graphics could not start: the library's message, where it looked for
// its driver when that was the trouble, and a wait for Enter. Diagnostics:
// English, on standard error, each line led by the program's name.
void ReportGraphicsError(int code) {
  auto say = [](const std::string& line) { machine::WriteError("inversion: " + line); };
  say(D_("the graphics cannot start: ") + bgi::GraphErrorMsg(code));
  if (code == bgi::grFileNotFound) {
    say(D_("in ") + std::string(PathToDrivers) + D_(". Modify this program's \"PathToDrivers\""));
    say(D_("constant to specify the actual location of this file."));
  }
  say(D_("Press Enter..."));
  bgi::ReadLn();
}

void TitleBlock() {
  const std::string stars(74, '*');
  bgi::SetTextStyle(bgi::DefaultFont, bgi::HorizDir, 1);
  bgi::SetColor(4);
  bgi::OutTextXY(10, 10, stars);
  bgi::SetTextStyle(bgi::TriplexFont, bgi::HorizDir, 4);
  bgi::SetColor(15);
  bgi::OutTextXY(10, 39, machine::Cp(_(ProgramTitle)));
  bgi::SetTextStyle(bgi::SmallFont, bgi::HorizDir, bgi::UserCharSize);
  bgi::SetUserCharSize(1, 1, 3, 2);
  bgi::SetColor(1);
  bgi::OutTextXY(10, 130, machine::Cp(machine::VersionLine() + _(FreeProgram)));
  bgi::SetColor(15);
  bgi::SetUserCharSize(1, 1, 1, 1);
  bgi::OutTextXY(384, 130, machine::Cp(_(ContactLine)));
  bgi::SetTextStyle(bgi::DefaultFont, bgi::HorizDir, 1);
  bgi::SetColor(4);
  bgi::OutTextXY(10, 150, stars);
}

}  // namespace

int ProgramBody() {
  int driver = bgi::Detect, mode = 0;
  bgi::InitGraph(driver, mode, PathToDrivers);
  const int code = bgi::GraphResult();
  if (code != bgi::grOk) {
    ReportGraphicsError(code);
    return 1;
  }
  uikit::ScreenMaxX = static_cast<std::int16_t>(bgi::GetMaxX());
  uikit::ScreenMaxY = static_cast<std::int16_t>(bgi::GetMaxY());
  uikit::DefineWindow(1, 0, 481, 640, 0);
  uikit::SelectWindow(1);
  // The board is worked with the mouse alone.
  if (!uikit::MouseReset()) {
    bgi::RestoreCrtMode();
    bgi::WriteLine(_("RATÓN NO INSTALADO"));
    machine::WriteError(D_("inversion: no mouse driver; the program needs one"));
    return 0;
  }

  TitleBlock();
  bgi::SetTextStyle(bgi::DefaultFont, bgi::HorizDir, 1);
  bgi::SetLineStyle(bgi::SolidLn, 0, 1);
  bgi::SetBkColor(7);
  bgi::SetWriteMode(bgi::CopyPut);

  InversionBoard board;
  board.Init();
  board.Run();
  board.Done();
  bgi::RestoreCrtMode();
  return 0;
}

}  // namespace inversion
