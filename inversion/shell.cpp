// The program around the board: graphics start-up and its error messages,
// the mouse check, the title block.
#include <string>

#include "bgi/crt.h"
#include "bgi/graph.h"
#include "inversion/board.h"
#include "inversion/inversion.h"
#include "machine/cp437.h"
#include "machine/program_info.h"
#include "uikit/geometry.h"
#include "uikit/mouse.h"

namespace inversion {

namespace {

// The graphics layer carries its driver and fonts itself; the path is kept
// for the call's sake and for the message that names it.
constexpr const char* PathToDrivers = "";

// Code page 437 has no capital O with an accent.
constexpr const char* ProgramTitle = "I N V E R S I O N";
const std::string VersionLine = uikit::VersionLine() + " - Trazas, programa libre";
constexpr const char* ContactLine = "Equipo Trazas";

// The graphics could not start: the library's message, where it looked for
// its driver when that was the trouble, and a wait for Enter.
void ReportGraphicsError(int code) {
  uikit::WriteLine(uikit::GraphErrorMsg(code));
  if (code == uikit::grFileNotFound) {
    uikit::WriteLine(std::string("in ") + PathToDrivers + ". Modify this program's \"PathToDrivers\"");
    uikit::WriteLine("constant to specify the actual location of this file.");
    uikit::WriteLine("");
  }
  uikit::WriteLine("Press Enter...");
  uikit::ReadLn();
}

void TitleBlock() {
  const std::string stars(74, '*');
  uikit::SetTextStyle(uikit::DefaultFont, uikit::HorizDir, 1);
  uikit::SetColor(4);
  uikit::OutTextXY(10, 10, stars);
  uikit::SetTextStyle(uikit::TriplexFont, uikit::HorizDir, 4);
  uikit::SetColor(15);
  uikit::OutTextXY(10, 39, uikit::Cp(ProgramTitle));
  uikit::SetTextStyle(uikit::SmallFont, uikit::HorizDir, uikit::UserCharSize);
  uikit::SetUserCharSize(1, 1, 3, 2);
  uikit::SetColor(1);
  uikit::OutTextXY(10, 130, uikit::Cp(VersionLine));
  uikit::SetColor(15);
  uikit::SetUserCharSize(1, 1, 1, 1);
  uikit::OutTextXY(384, 130, uikit::Cp(ContactLine));
  uikit::SetTextStyle(uikit::DefaultFont, uikit::HorizDir, 1);
  uikit::SetColor(4);
  uikit::OutTextXY(10, 150, stars);
}

}  // namespace

int ProgramBody() {
  int driver = uikit::Detect, mode = 0;
  uikit::InitGraph(driver, mode, PathToDrivers);
  const int code = uikit::GraphResult();
  if (code != uikit::grOk) {
    ReportGraphicsError(code);
    return 1;
  }
  uikit::ScreenMaxX = static_cast<std::int16_t>(uikit::GetMaxX());
  uikit::ScreenMaxY = static_cast<std::int16_t>(uikit::GetMaxY());
  uikit::DefineWindow(1, 0, 481, 640, 0);
  uikit::SelectWindow(1);
  // The board is worked with the mouse alone.
  if (!uikit::MouseReset()) {
    uikit::RestoreCrtMode();
    uikit::WriteLine("RATON NO INSTALADO");
    uikit::WriteError("inversion: no hay ratón; el programa necesita uno");
    return 0;
  }

  TitleBlock();
  uikit::SetTextStyle(uikit::DefaultFont, uikit::HorizDir, 1);
  uikit::SetLineStyle(uikit::SolidLn, 0, 1);
  uikit::SetBkColor(7);
  uikit::SetWriteMode(uikit::CopyPut);

  InversionBoard board;
  board.Init();
  board.Run();
  board.Done();
  uikit::RestoreCrtMode();
  return 0;
}

}  // namespace inversion
