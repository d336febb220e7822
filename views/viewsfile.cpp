// The views file (24 picture records) and the names of a views file and its
// palette.
#include <cstdio>
#include <filesystem>
#include <memory>

#include "machine/datafiles.h"
#include "machine/i18n.h"
#include "views/views.h"

namespace views {

const std::array<const char*, 8> OwnViewsFiles{"VISTAS1.SIS", "VISTAS2.SIS", "VISTAS3.SIS", "VISTAS4.SIS",
                                               "VISTAS5.SIS", "VISTAS6.SIS", "VISTAS7.SIS", "VISTAS8.SIS"};

std::uint32_t RecordSize() { return bgi::ImageSize(80, 80, 159, 159); }

namespace {

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

std::string BaseName(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A file found without regard to case: a bare name where data files are
// found, a name with a directory in that directory.
std::string Locate(const std::string& name) {
  const std::size_t slash = name.rfind('/');
  std::string found;
  if (slash == std::string::npos) {
    found = machine::FindDataFile(name);
  } else {
    const std::string dir = slash == 0 ? "/" : name.substr(0, slash);
    found = machine::FindFileNoCase(dir, name.substr(slash + 1));
  }
  return found.empty() ? name : found;
}

}  // namespace

bool ReadViewsFile(const std::string& path, ViewsFile& out, std::string& message, std::string* diagnostic) {
  const std::string shown = BaseName(path);
  const auto english = [&](const std::string& text) {
    if (diagnostic) *diagnostic = text;
  };
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    message = _("No se puede abrir ") + shown;
    english(D_("cannot open ") + shown);
    return false;
  }
  std::unique_ptr<std::FILE, FileCloser> f(std::fopen(path.c_str(), "rb"));
  if (!f) {
    message = _("No se puede abrir ") + shown;
    english(D_("cannot open ") + shown);
    return false;
  }
  const std::uint32_t size = RecordSize();
  ViewsFile file;
  for (int i = 1; i <= RecordCount; ++i) {
    std::vector<std::uint8_t>& r = file.Records[i];
    r.resize(size);
    if (std::fread(r.data(), 1, size, f.get()) != size) {
      message = shown + _(" está incompleto: ") + std::to_string(i - 1) + _(" de ") +
                std::to_string(RecordCount) + _(" dibujos");
      english(shown + D_(" is short: ") + std::to_string(i - 1) + D_(" of ") + std::to_string(RecordCount) +
              D_(" drawings"));
      return false;
    }
    // Each record starts with the extent of an 80x80 picture.
    if (r[0] != 79 || r[1] != 0 || r[2] != 79 || r[3] != 0) {
      message = shown + _(" no es un fichero de vistas");
      english(shown + D_(" is not a views file"));
      return false;
    }
  }
  out = std::move(file);
  return true;
}

ViewsFileNames NamesFor(std::string_view chosen) {
  const std::string name(chosen);
  const std::size_t slash = name.rfind('/');
  const std::size_t start = slash == std::string::npos ? 0 : slash + 1;
  const std::size_t dot = name.rfind('.');
  // A dot that starts the file name ("./x", ".hidden") is not an extension's.
  const std::string base = dot != std::string::npos && dot > start ? name.substr(0, dot) : name;
  return {Locate(base + ".SIS"), Locate(base + ".PAL")};
}

}  // namespace views
