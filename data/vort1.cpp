// "VORT1.PAL": lineplane's sixteen colours. Close to the standard ones, with
// a softer light blue (9) for the background of the explanation scenes, a
// warmer brown and yellow, and greens and cyans that keep the two projection
// planes apart. Colour 11 is set again by the program and its scenes.
#include <array>

#include "data/datafiles.h"
#include "uikit/pictures.h"

namespace trazas_data {

bool MakeVort1(const std::string& path) {
  const uikit::PaletteTableType table{{
      {0, 0, 0},
      {0, 0, 40},
      {0, 40, 8},
      {0, 40, 44},
      {44, 0, 0},
      {40, 0, 40},
      {42, 24, 6},
      {44, 44, 44},
      {24, 24, 24},
      {22, 30, 54},
      {24, 60, 24},
      {0, 33, 48},
      {63, 24, 24},
      {63, 24, 63},
      {63, 60, 20},
      {63, 63, 63},
  }};
  return uikit::WritePalette(path, table);
}

}  // namespace trazas_data
