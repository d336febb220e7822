// "KANTOVI.ICO": lineplane's icons, 192 records of 39x39 pixels. The icons
// are drawn on a sheet of 12 rows of 16, 40 pixels apart, and cut out in file
// order; records 10..16 and 25..192 are blank.
#include <vector>

#include "bgi/graph.h"
#include "data/datafiles.h"
#include "data/kantovi_icons.h"
#include "uikit/pictures.h"

namespace trazas_data {

bool MakeKantovi(const std::string& path) {
  if (!StartDrawing()) return false;
  bgi::ClearDevice();
  std::vector<std::vector<std::uint8_t>> records;
  for (int n = 1; n <= uikit::IconCount; ++n) {
    const int x = 40 * ((n - 1) % 16), y = 40 * ((n - 1) / 16);
    kantovi::DrawIcon(n, x, y);
    records.push_back(uikit::CaptureIcon(x, y));
  }
  return uikit::WriteIconFile(path, records);
}

}  // namespace trazas_data
