// "VISTAS2.SIS" and its palette "VISTAS2.PAL": an inverted T off centre and a block with a slot through it.
#include "data/datafiles.h"
#include "views/solids.h"

namespace trazas_data {

using namespace views;

ViewsFileModel Vistas2() {
  ViewsFileModel model;
  // An inverted T whose upright stands off the middle of its base and does
  // not reach its back.
  model.first.parts = {Box(0, 0, 0, 10, 6, 2), Box(3, 0, 2, 6, 4, 7)};
  // A block with a slot cut from front to back in its top, off the middle;
  // being the same from front and back, it looks alike from either side.
  model.second.parts = {Box(0, 0, 0, 9, 6, 5)};
  model.second.holes = {Box(2, -1, 3, 5, 7, 6)};
  model.second.alike = {{View::Left, View::Right}};
  model.hue = {10, 46, 14};
  return model;
}

bool MakeVistas2(const std::string& path) { return WriteViewsFile(path, Vistas2()); }
bool MakeVistas2Palette(const std::string& path) { return WriteViewsPalette(path, Vistas2()); }

}  // namespace trazas_data
