// lineplane_docs OUTDIR: draws the pictures of docs/lineplane by running the
// program itself on input scripts: the start screen, the sixteen scenes,
// every line kind answered with its containing planes drawn, and a sheet of
// the icons as the program reads them from its icon file.
#include <cstdio>
#include <string>

#include "bgi/graph.h"
#include "lineplane/lineplane.h"
#include "machine/cp437.h"
#include "machine/platform.h"
#include "uikit/pictures.h"

namespace {

int RunScripted(const std::string& script, const std::string& dir) {
  return machine::RunScripted(script, dir, [] { return lineplane::ProgramBody(); });
}

std::string Click(int x, int y) {
  return "click " + std::to_string(x) + " " + std::to_string(y) + "\nwait 50\n";
}
std::string Icon(int l) { return Click(147 + 40 * (l - 1), 375); }
std::string PlaneKindButton(int i) { return Click(81, 93 + 47 * (i - 1)); }
const std::string kAccept = Click(270, 430);
// "SALIR" on the icon bar's wait, then a click on the final panel.
const std::string kQuit = Click(372, 430) + "wait 300\n" + Click(250, 170);

std::string Two(int n) {
  std::string s = std::to_string(n);
  if (n < 10) s.insert(s.begin(), '0');
  return s;
}

// Icons 1..9 and 17..24 read back from the file, each with its number.
int IconSheet(const std::string& dir) {
  machine::RunOptions options;
  options.headless = true;
  return machine::RunProgram(options, [&] {
    int driver = bgi::VGA, mode = bgi::VGAHi;
    bgi::InitGraph(driver, mode, "");
    if (bgi::GraphResult() != bgi::grOk) return 1;
    uikit::LoadPalette(lineplane::PaletteFile);
    uikit::ApplyPalette();
    bgi::SetFillStyle(bgi::SolidFill, 9);
    bgi::Bar(0, 0, 639, 479);
    bgi::SetTextStyle(bgi::SmallFont, bgi::HorizDir, bgi::UserCharSize);
    bgi::SetUserCharSize(2, 1, 2, 1);
    bgi::SetColor(15);
    bgi::OutTextXY(40, 20, machine::Cp("Los iconos: rectas (1-8), escenas (9) y planos (17-24)"));
    bgi::SetUserCharSize(1, 1, 1, 1);
    for (int n = 1; n <= 24; ++n) {
      if (n >= 10 && n <= 16) continue;
      const int slot = n <= 9 ? n - 1 : n - 17;
      const int x = 60 + 62 * slot, y = n <= 9 ? 120 : 300;
      uikit::ShowIcon(x, y, n, lineplane::IconFileName);
      bgi::SetColor(15);
      bgi::OutTextXY(x + 12, y + 46, std::to_string(n));
      // The same icon pressed, as the buttons show it.
      std::vector<std::uint8_t> block(bgi::ImageSize(x, y, x + 38, y + 38));
      bgi::GetImage(x, y, x + 38, y + 38, block);
      bgi::PutImage(x, y + 70, block, bgi::NotPut);
    }
    return machine::WriteScreenPng(dir + "/icons.png") ? 0 : 1;
  });
}

// clave.md: for each of the eight kinds of line, the kinds of plane that can
// contain it, as the program scores them.
bool WriteAnswerKey(const std::string& path) {
  static constexpr const char* kPlanes[9] = {"",
                                             "oblicuo",
                                             "de perfil",
                                             "horizontal",
                                             "frontal",
                                             "proyectante horizontal (perpendicular al H)",
                                             "proyectante vertical (perpendicular al V)",
                                             "que contiene a la línea de tierra",
                                             "paralelo a la línea de tierra"};
  lineplane::BuildLineKinds();
  std::string md =
      "# Clave de Rectas en planos\n\n"
      "Para cada clase de recta (los iconos 1 a 8 de la barra), las clases de plano que pueden\n"
      "contenerla: son los botones que hay que pulsar, y solo esos, para acertar.\n\n"
      "| icono | recta | planos que pueden contenerla |\n|---|---|---|\n";
  for (int k = 1; k <= 8; ++k) {
    const lineplane::LineKindRecord& r = lineplane::LineKinds[k];
    std::string planes;
    for (int p = 1; p <= 8; ++p)
      if (r.Flags[p]) planes += (planes.empty() ? "" : " · ") + std::string(kPlanes[p]);
    md += "| " + std::to_string(k) + " | " + r.Name + " | " + planes + " |\n";
  }
  std::FILE* f = std::fopen(path.c_str(), "w");
  if (f == nullptr) return false;
  const bool ok = std::fputs(md.c_str(), f) >= 0;
  return std::fclose(f) == 0 && ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s OUTDIR\n", argv[0]);
    return 2;
  }
  const std::string dir = argv[1];
  int failures = 0;
  if (!WriteAnswerKey(dir + "/clave.md")) {
    std::fprintf(stderr, "lineplane_docs: could not write the answer key\n");
    ++failures;
  }
  failures += RunScripted("wait 300\nshot start.png\n" + kQuit, dir) != 0;
  // The sixteen scenes in turn.
  std::string scenes = "wait 300\n";
  for (int n = 1; n <= 16; ++n) scenes += Icon(9) + "wait 2300\nshot scene_" + Two(n) + ".png\n";
  failures += RunScripted(scenes + kQuit, dir) != 0;
  // Each line kind answered right: its planes drawn by their traces.
  lineplane::BuildLineKinds();
  for (int k = 1; k <= 8; ++k) {
    std::string script = "wait 300\n" + Icon(k);
    for (int i = 1; i <= 8; ++i)
      if (lineplane::LineKinds[k].Flags[i]) script += PlaneKindButton(i);
    script += kAccept + "wait 300\nshot kind_" + std::to_string(k) + ".png\n";
    failures += RunScripted(script + kQuit, dir) != 0;
  }
  failures += IconSheet(dir) != 0;
  if (failures != 0) std::fprintf(stderr, "lineplane_docs: %d pictures could not be drawn\n", failures);
  return failures == 0 ? 0 : 1;
}
