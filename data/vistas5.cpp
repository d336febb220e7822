// "VISTAS5.SIS" and its palette "VISTAS5.PAL": a block with a hidden slot and a base with a leaning frustum.
#include "data/datafiles.h"
#include "views/solids.h"

namespace trazas_data {

using namespace views;

ViewsFileModel Vistas5() {
  ViewsFileModel model;
  // A block with a step on top and a slot hidden in its back, open below
  // and behind.
  model.first.parts = {Box(0, 0, 0, 10, 7, 5), Box(0, 0, 5, 4, 7, 7)};
  model.first.holes = {Box(3, 4, -1, 6, 8, 3)};
  // A base carrying a block whose left and front faces lean inwards.
  model.second.parts = {Box(0, 0, 0, 10, 8, 2),
                        Cut(Cut(Box(1, 2, 2, 6, 7, 6), {1, 2, 2}, {-4, 0, 1}), {1, 2, 2}, {0, -4, 1})};
  model.hue = {12, 44, 48};
  return model;
}

bool MakeVistas5(const std::string& path) { return WriteViewsFile(path, Vistas5()); }
bool MakeVistas5Palette(const std::string& path) { return WriteViewsPalette(path, Vistas5()); }

}  // namespace trazas_data
