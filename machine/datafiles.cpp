#include "machine/datafiles.h"

#include "machine/i18n.h"

#include <cctype>
#include <filesystem>
#include <system_error>

namespace machine {
namespace fs = std::filesystem;

namespace {

bool SameNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

fs::path ExecutableDir() {
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path() : exe.parent_path();
}

// The data directory of the build tree an executable of it runs from: the
// tree's top (the directory with CMakeCache.txt) is at most three levels
// above the executable (build/planecut/planecut, build/tests/x_test).
fs::path BuildTreeDataDir(const fs::path& exeDir) {
  std::error_code ec;
  fs::path dir = exeDir;
  for (int up = 0; up < 3 && !dir.empty(); ++up) {
    dir = dir.parent_path();
    if (fs::is_regular_file(dir / "CMakeCache.txt", ec) && fs::is_directory(dir / "data", ec))
      return dir / "data";
    if (dir == dir.root_path()) break;
  }
  return {};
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

std::vector<std::string> DataSearchDirs() {
  std::vector<std::string> dirs{"."};
  const fs::path exeDir = ExecutableDir();
  if (!exeDir.empty()) {
    dirs.push_back((exeDir / ".." / "share" / "trazas").string());
    if (const fs::path build = BuildTreeDataDir(exeDir); !build.empty()) dirs.push_back(build.string());
  }
  return dirs;
}

std::string FindDataFile(std::string_view name) {
  for (const std::string& dir : DataSearchDirs()) {
    if (std::string found = FindFileNoCase(dir, name); !found.empty()) {
      // Keep a name found here relative to the current directory, as it was asked for.
      if (dir == "." && found.rfind("./", 0) == 0) found = found.substr(2);
      return found;
    }
  }
  return {};
}

std::string LocalizedDataName(std::string_view name) {
  const std::string lang = CurrentLanguage();
  // A name with a directory of its own (a path) has no versions per language.
  if (lang == "es" || name.find('/') != std::string_view::npos) return std::string(name);
  const std::string own = lang + "/" + std::string(name);
  return FindDataFile(own).empty() ? std::string(name) : own;
}

std::string DataSearchList() {
  std::string list;
  for (const std::string& dir : DataSearchDirs()) list += (list.empty() ? "" : ", ") + dir;
  return list;
}

std::string MissingDataFileMessage(std::string_view name) {
  return D_("data file ") + std::string(name) + D_(" not found (looked in ") + DataSearchList() + ")";
}

}  // namespace machine
