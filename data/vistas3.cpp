// "VISTAS3.SIS" and its palette "VISTAS3.PAL": a chamfered block with a step and an angle bracket with a square hole.
#include "data/datafiles.h"
#include "data/views_solids.h"

namespace trazas_data {

ViewsFileSpec Vistas3() {
  ViewsFileSpec spec;
  // A block with its front top edge chamfered by an inclined face, and a low
  // step on its right.
  spec.first.parts = {Cut(Box(0, 0, 0, 7, 6, 6), {0, 0, 3}, {0, -3, 4}), Box(7, 0, 0, 10, 6, 2)};
  // An angle bracket: a base and an upright plate at the back, with a square
  // hole through the plate.
  spec.second.parts = {Box(0, 0, 0, 9, 7, 2), Box(0, 5, 2, 9, 7, 8)};
  spec.second.holes = {Box(2, 4, 4, 5, 8, 6)};
  spec.hue = {56, 24, 8};
  return spec;
}

bool MakeVistas3(const std::string& path) { return WriteViewsFile(path, Vistas3()); }
bool MakeVistas3Palette(const std::string& path) { return WriteViewsPalette(path, Vistas3()); }

}  // namespace trazas_data
