// The data-file lookup: the input is the name asked for, looked up in a
// scratch directory holding a few files and a directory. What is found is a
// regular file; a plain name finds a file of that name, whatever its case.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "fuzz/fuzz_input.h"
#include "machine/datafiles.h"

namespace {

bool SameNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

const std::string& Directory() {
  static const std::string dir = [] {
    const std::string d = trazas::fuzz::ScratchDir() + "/data";
    std::filesystem::create_directories(d + "/Sub.DIR");
    for (const char* name : {"VORTELA1.vga", "vort1.PAL", "KantoVi.ico", "a", "Sub.DIR/x.sis"}) {
      std::FILE* f = std::fopen((d + "/" + name).c_str(), "wb");
      if (!f) std::abort();
      std::fputs(name, f);
      std::fclose(f);
    }
    return d;
  }();
  return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view name(reinterpret_cast<const char*>(data), size);
  const std::string found = machine::FindFileNoCase(Directory(), name);
  if (found.empty()) return 0;
  if (found.find('\0') != std::string::npos) std::abort();  // a name cut short finds another file
  std::error_code ec;
  if (!std::filesystem::is_regular_file(found, ec)) std::abort();
  if (name.find('/') == std::string_view::npos &&
      !SameNoCase(std::filesystem::path(found).filename().string(), name))
    std::abort();
  return 0;
}
