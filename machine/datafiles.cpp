#include "machine/datafiles.h"

#include <cctype>
#include <filesystem>
#include <system_error>

#include <unistd.h>

#ifndef TRAZAS_BUILD_DATA_DIR
#define TRAZAS_BUILD_DATA_DIR ""
#endif

namespace uikit {
namespace fs = std::filesystem;

namespace {

bool SameNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

fs::path ExecutableDir() {
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path() : exe.parent_path();
}

}  // namespace

std::string FindFileNoCase(const std::string& dir, std::string_view name) {
  // Only plain file names are looked up: a name that carries a directory part
  // is taken as it stands, relative to `dir`. A name holding a NUL byte names
  // no file (the system would take it cut short at the NUL).
  if (name.empty() || name.find('\0') != std::string_view::npos) return {};
  std::error_code ec;
  const fs::path base = dir.empty() ? fs::path(".") : fs::path(dir);
  const fs::path exact = base / std::string(name);
  if (fs::is_regular_file(exact, ec)) return exact.string();
  if (std::string_view(name).find('/') != std::string_view::npos) return {};
  for (fs::directory_iterator it(base, ec), end; !ec && it != end; it.increment(ec)) {
    if (SameNoCase(it->path().filename().string(), name) && it->is_regular_file(ec))
      return it->path().string();
  }
  return {};
}

std::string FindDataFile(std::string_view name) {
  if (std::string found = FindFileNoCase(".", name); !found.empty()) {
    // Keep the name relative to the current directory, as it was asked for.
    return found.rfind("./", 0) == 0 ? found.substr(2) : found;
  }
  const fs::path exeDir = ExecutableDir();
  if (!exeDir.empty()) {
    if (std::string found = FindFileNoCase((exeDir / ".." / "share" / "trazas").string(), name);
        !found.empty())
      return found;
  }
  if (std::string dir = TRAZAS_BUILD_DATA_DIR; !dir.empty())
    return FindFileNoCase(dir, name);
  return {};
}

}  // namespace uikit
