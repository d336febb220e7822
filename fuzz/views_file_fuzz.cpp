// Views files: the input is a ".SIS" file, read whole and checked, and on
// success each of its pictures put on the screen.
#include <cstdint>
#include <string>

#include "bgi/graph.h"
#include "fuzz/fuzz_input.h"
#include "views/views.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = trazas::fuzz::WriteInputFile(data, size, "pieza.sis");
  trazas::fuzz::RunWithGraphics([&] {
    views::ViewsFile file;
    std::string message;
    if (!views::ReadViewsFile(path, file, message)) return;
    for (const auto& record : file.Records)
      if (!record.empty()) bgi::PutImage(0, 0, record, bgi::CopyPut);
  });
  return 0;
}
