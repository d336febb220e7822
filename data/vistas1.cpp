// "VISTAS1.SIS" and its palette "VISTAS1.PAL": an L block and a block of three steps.
#include "data/datafiles.h"
#include "views/solids.h"

namespace trazas_data {

using namespace views;

ViewsFileModel Vistas1() {
  ViewsFileModel model;
  // An L block: a long low slab and an upright on its left end.
  model.first.parts = {Box(0, 0, 0, 8, 5, 2), Box(0, 0, 2, 3, 5, 7)};
  // Three steps of different treads and risers, climbing to the back.
  model.second.parts = {Box(0, 0, 0, 10, 8, 2), Box(0, 3, 2, 10, 8, 4), Box(0, 6, 4, 10, 8, 7)};
  model.hue = {8, 20, 58};
  return model;
}

bool MakeVistas1(const std::string& path) { return WriteViewsFile(path, Vistas1()); }
bool MakeVistas1Palette(const std::string& path) { return WriteViewsPalette(path, Vistas1()); }

}  // namespace trazas_data
