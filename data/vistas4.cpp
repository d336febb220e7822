// "VISTAS4.SIS" and its palette "VISTAS4.PAL": a channel and a block with an inclined face.
#include "data/datafiles.h"
#include "views/solids.h"

namespace trazas_data {

using namespace views;

ViewsFileModel Vistas4() {
  ViewsFileModel model;
  // A channel: a base and two equal walls. It is symmetric from left to
  // right and from front to back, so its front and rear views look alike,
  // and so do the views from the left and from the right.
  model.first.parts = {Box(0, 0, 0, 9, 6, 2), Box(0, 0, 2, 2, 6, 6), Box(7, 0, 2, 9, 6, 6)};
  model.first.alike = {{View::Front, View::Rear}, {View::Left, View::Right}};
  // A slab with an upright whose right face leans.
  model.second.parts = {Box(0, 0, 0, 10, 7, 3), Cut(Box(0, 0, 3, 5, 7, 8), {5, 0, 3}, {5, 0, 2})};
  model.hue = {44, 10, 50};
  return model;
}

bool MakeVistas4(const std::string& path) { return WriteViewsFile(path, Vistas4()); }
bool MakeVistas4Palette(const std::string& path) { return WriteViewsPalette(path, Vistas4()); }

}  // namespace trazas_data
