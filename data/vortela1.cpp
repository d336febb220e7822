// "VORTELA1.vga": the background of every planecut figure, drawn by the
// program's own code (planecut/background.h) so that the file and the
// program's stand-in for a missing file are the same picture. Its title and
// plane labels are words: the file is made once per language.
#include "bgi/graph.h"
#include "data/datafiles.h"
#include "planecut/background.h"
#include "uikit/pictures.h"

namespace trazas_data {

bool MakeVortela1(const std::string& path) {
  if (!StartDrawing()) return false;
  bgi::ClearDevice();
  planecut::DrawBackground();
  return uikit::WriteVgaPicture(path, planecut::BackgroundPalette.data());
}

}  // namespace trazas_data
