// "VISTAS6.SIS" and its palette "VISTAS6.PAL": a block with a corner cut off and a bracket with a slot.
#include "data/datafiles.h"
#include "views/solids.h"

namespace trazas_data {

using namespace views;

ViewsFileModel Vistas6() {
  ViewsFileModel model;
  // A block with its front right top corner cut off by an oblique plane,
  // and a notch along its back bottom left edge.
  model.first.parts = {Cut(Box(0, 0, 0, 8, 6, 6), {8, 0, 3}, {1, -1, 1})};
  model.first.holes = {Box(-1, 3, -1, 3, 7, 2)};
  // A base with a slot through it and, on its right, an upright with a
  // leaning top.
  model.second.parts = {Box(0, 0, 0, 10, 6, 2), Cut(Box(7, 0, 2, 10, 6, 8), {7, 0, 5}, {-2, 0, 3})};
  model.second.holes = {Box(2, 2, -1, 6, 4, 3)};
  model.hue = {50, 40, 6};
  return model;
}

bool MakeVistas6(const std::string& path) { return WriteViewsFile(path, Vistas6()); }
bool MakeVistas6Palette(const std::string& path) { return WriteViewsPalette(path, Vistas6()); }

}  // namespace trazas_data
