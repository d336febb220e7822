// Palette files: the input is a ".PAL" file, read into the palette table and
// applied.
#include <cstdint>

#include "fuzz/fuzz_input.h"
#include "uikit/pictures.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = trazas::fuzz::WriteInputFile(data, size, "colours.pal");
  trazas::fuzz::RunWithGraphics([&] {
    uikit::LoadPalette(path);
    uikit::ApplyPalette();
  });
  return 0;
}
