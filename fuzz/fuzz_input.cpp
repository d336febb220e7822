#include "fuzz/fuzz_input.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include <unistd.h>

#include "bgi/graph.h"
#include "machine/platform.h"

namespace trazas::fuzz {

namespace {

// The scratch directory and what is in it go when the process ends, so that
// the harnesses (a fuzzing run, every replay of the test suite) leave nothing
// behind in the temporary directory.
struct Scratch {
  std::string path;
  Scratch() {
    const std::filesystem::path d = std::filesystem::temp_directory_path() /
                                    ("trazas_fuzz_" + std::to_string(getpid()));
    std::filesystem::create_directories(d);
    path = d.string();
  }
  ~Scratch() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;
};

}  // namespace

const std::string& ScratchDir() {
  static const Scratch scratch;
  return scratch.path;
}

std::string WriteInputFile(const std::uint8_t* data, std::size_t size, std::string_view name) {
  const std::string path = ScratchDir() + "/" + std::string(name);
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) std::abort();  // the harness itself cannot work
  if (size && std::fwrite(data, 1, size, f) != size) std::abort();
  std::fclose(f);
  return path;
}

std::string WithoutFileSteps(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 64);
  std::size_t pos = 0;
  // The parser skips a leading byte-order mark: so does the look at the verb.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") {
    out.append(text.substr(0, 3));
    pos = 3;
  }
  while (pos < text.size()) {
    std::size_t nl = text.find('\n', pos);
    if (nl == std::string_view::npos) nl = text.size();
    std::string_view line = text.substr(pos, nl - pos);
    const std::size_t start = line.find_first_not_of(" \t");
    line.remove_prefix(start == std::string_view::npos ? line.size() : start);
    // The verb as the parser reads it: up to the first blank or tab (a line's
    // carriage return stays part of a verb of its own, which is no step).
    const std::string_view verb = line.substr(0, line.find_first_of(" \t"));
    if (verb == "shot" || verb == "gif" || verb == "shot\r" || verb == "gif\r") out += '#';
    out.append(text.substr(pos, nl - pos));
    out += '\n';
    pos = nl + 1;
  }
  return out;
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
