// views_docs OUTDIR: the pictures of docs/views. A sheet for each solid of
// every views file (its pictorial drawing and its six views in both
// arrangements, cut from the file itself), and screens of the program run on
// input scripts: the file dialog, a board before and after the check, and
// the results.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "bgi/graph.h"
#include "machine/cp437.h"
#include "machine/datafiles.h"
#include "machine/platform.h"
#include "uikit/pictures.h"
#include "views/views.h"

namespace {

namespace fs = std::filesystem;

struct Place {
  int record;  // 1..24
  int col, row;
};

void Label(int x, int y, const std::string& text) {
  bgi::SetTextStyle(bgi::DefaultFont, bgi::HorizDir, 1);
  bgi::SetColor(1);
  bgi::OutTextXY(x, y, machine::Cp(text));
}

// One solid of a views file: the European cross above, the American one
// below, the pictorial drawing on the right.
// A `file` of "" is the first piece made now with `seed`.
int Sheet(const std::string& file, int solid, const std::string& out, std::uint32_t seed = 0) {
  machine::RunOptions options;
  options.headless = true;
  options.seed = seed;
  return machine::RunProgram(options, [&] {
    int driver = bgi::VGA, mode = bgi::VGAHi;
    bgi::InitGraph(driver, mode, "");
    views::ViewsFile f;
    if (file.empty()) {
      views::MakeNewPiece(f);
    } else {
      const views::ViewsFileNames names = views::NamesFor(file);
      std::string message;
      if (!views::ReadViewsFile(names.views, f, message)) {
        std::fprintf(stderr, "views_docs: %s\n", message.c_str());
        return 1;
      }
      uikit::LoadPalette(names.palette);
    }
    uikit::ApplyPalette();
    bgi::SetFillStyle(bgi::SolidFill, 7);
    bgi::Bar(0, 0, 639, 479);
    // Records by view: front, top, bottom, from the left, from the right, rear.
    const int first[6] = {3, 6, 1, 4, 2, 5};
    const int second[6] = {9, 7, 12, 8, 10, 11};
    const int* r = solid == 1 ? first : second;
    const Place europe[6] = {{r[0], 1, 1}, {r[1], 1, 2}, {r[2], 1, 0},
                             {r[3], 2, 1}, {r[4], 0, 1}, {r[5], 3, 1}};
    const Place america[6] = {{r[0], 1, 1}, {r[1], 1, 0}, {r[2], 1, 2},
                              {r[3], 0, 1}, {r[4], 2, 1}, {r[5], 3, 1}};
    for (const Place& p : europe) bgi::PutImage(p.col * 80, p.row * 80, f.Records[p.record], bgi::NormalPut);
    for (const Place& p : america)
      bgi::PutImage(p.col * 80, 240 + p.row * 80, f.Records[p.record], bgi::NormalPut);
    const int pictorial = solid == 1 ? 13 : 19;
    for (int k = 0; k < 6; ++k)
      bgi::PutImage(360 + 80 * (k % 3), 160 + 80 * (k / 3), f.Records[pictorial + k], bgi::NormalPut);
    Label(250, 10, "Sistema europeo");
    Label(250, 22, "(primer diedro)");
    Label(250, 250, "Sistema americano");
    Label(250, 262, "(tercer diedro)");
    Label(
        360, 140,
        (file.empty() ? "Pieza nueva " + std::to_string(seed) : file) + ", figura " + std::to_string(solid));
    return machine::WriteScreenPng(out) ? 0 : 1;
  });
}

int RunScripted(const std::string& script, const std::string& dir, const std::string& file) {
  std::string arg = file;
  char name[] = "views";
  char* argv[] = {name, arg.data(), nullptr};
  return machine::RunScripted(script, dir, [&] { return views::ProgramBody(file.empty() ? 1 : 2, argv); });
}

std::string Move(int x, int y) {
  return "move " + std::to_string(x) + " " + std::to_string(y) + "\nwait 200\n";
}

// Takes tile k of the first board by its corner and drops it with its
// corner in the cell at (x, y).
std::string DragTile(int k, int x, int y) {
  views::Seed = 0;
  const auto order = views::ShuffledOrder();
  const bgi::PointType s = views::StartSlots[order[k]];
  return Move(s.x + 2, s.y + 2) + "down\nwait 300\n" + Move(x + 4, y + 4) + "up\nwait 100\n" +
         Move(x + 5, y + 5) + "wait 300\n";
}

std::string ToTarget(int k) { return DragTile(k, views::TargetSlots[k].x, views::TargetSlots[k].y); }

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s OUTDIR\n", argv[0]);
    return 2;
  }
  const std::string dir = argv[1];
  int failures = 0;
  for (int n = 1; n <= 8; ++n) {
    const std::string file = "VISTAS" + std::to_string(n) + ".SIS";
    for (int solid = 1; solid <= 2; ++solid)
      failures +=
          Sheet(file, solid, dir + "/vistas" + std::to_string(n) + "_" + std::to_string(solid) + ".png") != 0;
  }
  // Pieces made now ("PIEZA NUEVA") of two seeds, both solids of each.
  for (std::uint32_t seed : {2026u, 2027u})
    for (int solid = 1; solid <= 2; ++solid)
      failures += Sheet("", solid,
                        dir + "/nueva_" + std::to_string(seed) + "_" + std::to_string(solid) + ".png",
                        seed) != 0;
  const std::string ok = "click 208 458\nwait 50\nwait 3000\n";
  const std::string leave = "click 281 458\nwait 50\nwait 16000\n";
  const std::string close = "click 300 300\nwait 50\nclick 300 300\nwait 50\n";
  // The dialog as the program starts, and its directory field; started in a
  // directory of its own that holds copies of the views files, so that the
  // pictures do not show where the build lies.
  const fs::path shown = "/tmp/trazas/vistas";
  fs::remove_all(shown);
  fs::create_directories(shown);
  for (const char* name : views::OwnViewsFiles) {
    const views::ViewsFileNames names = views::NamesFor(name);
    fs::copy_file(names.views, shown / name);
    fs::copy_file(names.palette, shown / fs::path(name).replace_extension(".PAL"));
  }
  const fs::path here = fs::current_path();
  fs::current_path(shown);
  failures += RunScripted(
                  "wait 1500\nshot dialog.png\nclick 250 328\nwait 50\nwait 300\nclick 140 224\nwait 50\n"
                  "wait 300\ntype *.SIS\nwait 100\nshot dialog_directory.png\nkey ENT\nwait 1500\n"
                  "click 250 328 right\nwait 50\nclick 400 255\nwait 50\n" +
                      close,
                  dir, "") != 0;
  // The list's second page: the last file, the directory above and a
  // directory beside the files; Cancel answers with the list open.
  fs::create_directories(shown / "piezas");
  failures += RunScripted(
                  "wait 1500\nclick 367 390\nwait 50\nwait 2500\nshot dialog_folders.png\n"
                  "click 400 255\nwait 50\n" +
                      close,
                  dir, "") != 0;
  fs::current_path(here);
  fs::remove_all("/tmp/trazas");
  // VISTAS3 as dealt, with some views placed (two of them wrongly), after
  // O.K., and the results.
  std::string placed = ToTarget(3) + ToTarget(6) + ToTarget(1) + ToTarget(9) + ToTarget(7) +
                       DragTile(2, views::TargetSlots[4].x, views::TargetSlots[4].y) +
                       DragTile(8, views::TargetSlots[10].x, views::TargetSlots[10].y);
  failures += RunScripted("wait 500\nshot board.png\n" + placed + "shot board_placed.png\n" + ok +
                              "shot checked.png\n" + leave + "shot results.png\n" + close,
                          dir, "VISTAS3.SIS") != 0;
  // Every view in its place, and the instructions.
  std::string all;
  for (int k = 1; k <= 12; ++k) all += ToTarget(k);
  failures +=
      RunScripted("wait 500\n" + all + ok +
                      "shot success.png\nclick 500 20\nwait 50\nwait 1500\n"
                      "click 350 458\nwait 50\nwait 300\nshot instructions.png\nclick 300 300\nwait 50\n"
                      "wait 300\n" +
                      leave + close,
                  dir, "VISTAS6.SIS") != 0;
  return failures == 0 ? 0 : 1;
}
