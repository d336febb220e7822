// "VISTAS7.SIS" and its palette "VISTAS7.PAL": a dovetail guide and a stepped block with a hole and a hidden
// pocket.
#include "data/datafiles.h"
#include "views/solids.h"

namespace trazas_data {

using namespace views;

ViewsFileModel Vistas7() {
  ViewsFileModel model;
  // A guide with a dovetail slot from front to back and a raised left end.
  model.first.parts = {Box(0, 0, 0, 10, 6, 5), Box(0, 0, 5, 2, 6, 7)};
  model.first.holes = {PrismY({{2.5, 2.5}, {7.5, 2.5}, {6.1, 6}, {3.9, 6}}, -1, 7)};
  // A stepped block with a square hole through its low part and a pocket
  // hidden under its high part.
  model.second.parts = {Box(0, 0, 0, 10, 7, 3), Box(0, 0, 3, 6, 7, 6)};
  model.second.holes = {Box(7.5, 2, -1, 9, 4.5, 4), Box(1.5, 1.5, -1, 4.5, 5, 2)};
  model.hue = {40, 14, 20};
  return model;
}

bool MakeVistas7(const std::string& path) { return WriteViewsFile(path, Vistas7()); }
bool MakeVistas7Palette(const std::string& path) { return WriteViewsPalette(path, Vistas7()); }

}  // namespace trazas_data
