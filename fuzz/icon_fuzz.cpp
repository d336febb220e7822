// Icon files: the first input byte picks how many records to read (0..255,
// so past the 192 a file holds too), the rest is the ".ICO" file. The icon
// is shown near each corner of the screen, and the records are read one by
// one through IconFile as well.
#include <cstdint>
#include <vector>

#include "fuzz/fuzz_input.h"
#include "uikit/pictures.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const int n = data[0];
  const std::string path = trazas::fuzz::WriteInputFile(data + 1, size - 1, "icons.ico");
  trazas::fuzz::RunWithGraphics([&] {
    uikit::IconFile file;
    if (file.Open(path) == 0) {
      std::vector<std::uint8_t> block;
      for (int k = 0; k < n && file.ReadNext(block) == 0; ++k) {
      }
    }
    file.Close();
    const int corners[][2] = {{0, 0}, {620, 0}, {0, 460}, {630, 470}, {-20, -20}};
    for (const auto& c : corners) uikit::ShowIcon(c[0], c[1], n, path);
  });
  return 0;
}
