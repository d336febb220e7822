// "VISTAS3.SIS" and its palette "VISTAS3.PAL": a chamfered block with a step and an angle bracket with a
// square hole.
#include "data/datafiles.h"
#include "views/solids.h"

namespace trazas_data {

using namespace views;

ViewsFileModel Vistas3() {
  ViewsFileModel model;
  // A block with its front top edge chamfered by an inclined face, and a low
  // step on its right.
  model.first.parts = {Cut(Box(0, 0, 0, 7, 6, 6), {0, 0, 3}, {0, -3, 4}), Box(7, 0, 0, 10, 6, 2)};
  // An angle bracket: a base and an upright plate at the back, with a square
  // hole through the plate.
  model.second.parts = {Box(0, 0, 0, 9, 7, 2), Box(0, 5, 2, 9, 7, 8)};
  model.second.holes = {Box(2, 4, 4, 5, 8, 6)};
  model.hue = {56, 24, 8};
  return model;
}

bool MakeVistas3(const std::string& path) { return WriteViewsFile(path, Vistas3()); }
bool MakeVistas3Palette(const std::string& path) { return WriteViewsPalette(path, Vistas3()); }

}  // namespace trazas_data
