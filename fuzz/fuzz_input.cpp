#include "fuzz/fuzz_input.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include <unistd.h>

#include "bgi/graph.h"
#include "machine/platform.h"

namespace trazas::fuzz {

const std::string& ScratchDir() {
  static const std::string dir = [] {
    const std::filesystem::path d =
        std::filesystem::temp_directory_path() / ("trazas_fuzz_" + std::to_string(getpid()));
    std::filesystem::create_directories(d);
    return d.string();
  }();
  return dir;
}

std::string WriteInputFile(const std::uint8_t* data, std::size_t size, std::string_view name) {
  const std::string path = ScratchDir() + "/" + std::string(name);
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) std::abort();  // the harness itself cannot work
  if (size && std::fwrite(data, 1, size, f) != size) std::abort();
  std::fclose(f);
  return path;
}

void RunWithGraphics(const std::function<void()>& body) {
  machine::RunOptions options;
  options.headless = true;
  machine::RunProgram(options, [&] {
    int driver = bgi::VGA, mode = bgi::VGAHi;
    bgi::InitGraph(driver, mode, "");
    if (bgi::GraphResult() != bgi::grOk) std::abort();
    body();
    return 0;
  });
}

}  // namespace trazas::fuzz
