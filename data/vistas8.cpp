// "VISTAS8.SIS" and its palette "VISTAS8.PAL": a block with two inclined faces and a hidden slot, and a
// ribbed bracket.
#include "data/datafiles.h"
#include "views/solids.h"

namespace trazas_data {

using namespace views;

ViewsFileModel Vistas8() {
  ViewsFileModel model;
  // A block chamfered at its front top and at its right top, with a slot
  // hidden in its back bottom.
  model.first.parts = {Cut(Cut(Box(0, 0, 0, 10, 8, 7), {0, 0, 4}, {0, -1, 1}), {10, 0, 3}, {4, 0, 3})};
  model.first.holes = {Box(2, 5, -1, 5, 9, 2.5)};
  // A bracket: a base with one corner cut off obliquely and a pocket under
  // it, an upright plate with a window, and a rib in front of the plate.
  model.second.parts = {Cut(Box(0, 0, 0, 11, 7, 2), {11, 0, 1}, {1, -1, 1}), Box(0, 4, 2, 5, 7, 8),
                        PrismX({{1, 2}, {4, 2}, {4, 6}}, 4, 5)};
  model.second.holes = {Box(1.5, 3, 4, 3.5, 8, 6.5), Box(7, 2, -1, 10, 5, 1)};
  model.hue = {20, 34, 60};
  return model;
}

bool MakeVistas8(const std::string& path) { return WriteViewsFile(path, Vistas8()); }
bool MakeVistas8Palette(const std::string& path) { return WriteViewsPalette(path, Vistas8()); }

}  // namespace trazas_data
