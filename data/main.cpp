// trazas_data [--lang LL] OUTDIR [NAME...]: makes the programs' data files
// in OUTDIR (all of them, or those named). With --lang, only the files that
// hold words are made, drawn with their texts translated by the catalogue of
// language LL (found in the build tree's locale/, as the programs find it).
#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <string>
#include <vector>

#include "bgi/graph.h"
#include "data/datafiles.h"
#include "machine/i18n.h"
#include "machine/platform.h"
#include "uikit/geometry.h"

namespace trazas_data {

const std::vector<DataFile>& AllDataFiles() {
  static const std::vector<DataFile> files{
      {"VORTELA1.vga", MakeVortela1, true},
      {"VORTELAN.VGA", MakeVortelan, true},
      {"VORT1.PAL", MakeVort1},
      {"KANTOVI.ICO", MakeKantovi},
      {"VISTAS1.SIS", MakeVistas1},
      {"VISTAS1.PAL", MakeVistas1Palette},
      {"VISTAS2.SIS", MakeVistas2},
      {"VISTAS2.PAL", MakeVistas2Palette},
      {"VISTAS3.SIS", MakeVistas3},
      {"VISTAS3.PAL", MakeVistas3Palette},
      {"VISTAS4.SIS", MakeVistas4},
      {"VISTAS4.PAL", MakeVistas4Palette},
      {"VISTAS5.SIS", MakeVistas5},
      {"VISTAS5.PAL", MakeVistas5Palette},
      {"VISTAS6.SIS", MakeVistas6},
      {"VISTAS6.PAL", MakeVistas6Palette},
      {"VISTAS7.SIS", MakeVistas7},
      {"VISTAS7.PAL", MakeVistas7Palette},
      {"VISTAS8.SIS", MakeVistas8},
      {"VISTAS8.PAL", MakeVistas8Palette},
  };
  return files;
}

bool StartDrawing() {
  int driver = bgi::VGA, mode = bgi::VGAHi;
  bgi::InitGraph(driver, mode, "");
  if (bgi::GraphResult() != bgi::grOk) return false;
  uikit::ScreenMaxX = static_cast<std::int16_t>(bgi::GetMaxX());
  uikit::ScreenMaxY = static_cast<std::int16_t>(bgi::GetMaxY());
  uikit::DefineWindow(1, 0, 481, 640, 0);
  uikit::SelectWindow(1);
  return true;
}

}  // namespace trazas_data

namespace {

// Translates the texts drawn from here on into `lang`, whatever the
// environment of the build says; false when that catalogue is not found.
bool UseLanguage(const std::string& lang) {
  setenv("LANGUAGE", lang.c_str(), 1);
  setenv("LC_ALL", "C.UTF-8", 1);
  machine::InitTranslations();
  return machine::CurrentLanguage() == lang;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string lang;
  if (args.size() >= 2 && args[0] == "--lang") {
    lang = args[1];
    args.erase(args.begin(), args.begin() + 2);
  }
  if (args.empty()) {
    std::fprintf(stderr, "usage: %s [--lang LL] OUTDIR [NAME...]\n", argv[0]);
    return 2;
  }
  // Without --lang the texts stay as written, in Spanish: the catalogues are
  // never bound, whatever language the build runs in.
  if (!lang.empty() && !UseLanguage(lang)) {
    std::fprintf(stderr, "trazas_data: no catalogue of language %s in %s\n", lang.c_str(),
                 machine::CatalogueDir().c_str());
    return 1;
  }
  const std::string dir = args[0];
  const std::vector<std::string> wanted(args.begin() + 1, args.end());
  int failures = 0;
  for (const trazas_data::DataFile& file : trazas_data::AllDataFiles()) {
    if (!wanted.empty() && std::find(wanted.begin(), wanted.end(), file.name) == wanted.end()) continue;
    if (!lang.empty() && !file.words) continue;
    const std::string path = dir + "/" + file.name;
    machine::RunOptions options;
    options.headless = true;
    const int status = machine::RunProgram(options, [&] { return file.make(path) ? 0 : 1; });
    if (status != 0) {
      std::fprintf(stderr, "trazas_data: could not make %s\n", path.c_str());
      ++failures;
    }
  }
  return failures == 0 ? 0 : 1;
}
