// Picture files: the input is a ".VGA" file, read into the screen store,
// shown and its palette applied.
#include <cstdint>

#include "fuzz/fuzz_input.h"
#include "uikit/pictures.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = trazas::fuzz::WriteInputFile(data, size, "picture.vga");
  trazas::fuzz::RunWithGraphics([&] {
    std::uint8_t palette[17] = {};
    uikit::AllocateScreenStore();
    uikit::LoadVgaPicture(path, palette);
    uikit::SetEgaPalette(palette);
    uikit::RestoreScreen();
    uikit::SaveScreen();
  });
  return 0;
}
