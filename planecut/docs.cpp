// planecut_docs OUTDIR: draws the pictures of docs/planecut by running the
// program itself on input scripts: every figure as the case browser shows
// it, the main menu and a question of the test.
#include <bitset>
#include <cstdio>
#include <string>

#include "machine/platform.h"
#include "planecut/cases.h"
#include "planecut/planecut.h"

namespace {

int RunScripted(const std::string& script, const std::string& dir) {
  return machine::RunScripted(script, dir, [] { return planecut::ProgramBody(); });
}

std::string Click(int x, int y) {
  return "click " + std::to_string(x) + " " + std::to_string(y) + "\nwait 50\n";
}

// The centre of kind button k of the browser (1..8 left, 9..16 right).
std::string KindClick(int k) { return Click(k <= 8 ? 31 + 28 * (k - 1) : 410 + 28 * (k - 9), 451); }

// Leaves by the exit button and the closing screen.
const std::string kQuit = "click 312 335\nwait 50\nclick 5 5\n";

// clave.md: the 36 pairs of plane kinds with the kind of their
// intersection line and every answer the test takes for it.
bool WriteAnswerKey(const std::string& path) {
  std::string md =
      "# Clave de Intersección de planos\n\n"
      "Las 36 parejas de clases de plano (la pareja a–b y la b–a tienen la misma respuesta), la recta en\n"
      "que se cortan y todas las respuestas que el test da por buenas.\n\n"
      "| figura | primer plano | segundo plano | respuestas que valen |\n|---|---|---|---|\n";
  for (const planecut::CaseFigure& fig : planecut::CaseFigures()) {
    const std::bitset<11> right = planecut::RightAnswers(fig.code);
    std::string answers;
    for (int k = 1; k <= 10; ++k)
      if (right.test(k)) answers += (answers.empty() ? "" : " · ") + std::string(planecut::AnswerList[k]);
    md += "| " + std::to_string(fig.code) + " | " + planecut::KindNames[fig.code / 10] + " | " +
          planecut::KindNames[fig.code % 10] + " | " + answers + " |\n";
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
    std::fprintf(stderr, "planecut_docs: could not write the answer key\n");
    ++failures;
  }
  // Each figure as the browser shows it, with its two kinds chosen.
  for (const planecut::CaseFigure& fig : planecut::CaseFigures()) {
    const int a = fig.code / 10, b = fig.code % 10;
    const std::string script = "wait 300\n" + Click(236, 190) + KindClick(a) + KindClick(8 + b) +
                               Click(279, 451) + "wait 300\nshot figure_" + std::to_string(fig.code) +
                               ".png\nkey ESC\n" + kQuit;
    if (RunScripted(script, dir) != 0) {
      std::fprintf(stderr, "planecut_docs: could not draw figure %d\n", fig.code);
      ++failures;
    }
  }
  // The menu as the program starts, then the first question of a test; both
  // runs then leave by the exit button and the closing screen.
  failures += RunScripted("wait 300\nshot menu.png\n" + kQuit, dir) != 0;
  failures +=
      RunScripted("wait 300\n" + Click(389, 190) + "wait 300\nshot question.png\n" + Click(335, 456) + kQuit,
                  dir) != 0;
  // Four made-up exercises ("Ejercicios nuevos") of seed 2026, each figure as
  // it follows the answer.
  {
    std::string script = "wait 300\n" + Click(317, 394) + "wait 300\n";
    for (int k = 1; k <= 4; ++k)
      script += Click(132, 241) + Click(235, 456) + "wait 600\nshot nuevo_" + std::to_string(k) + ".png\n" +
                Click(258, 451) + "wait 300\n";
    script += Click(335, 456) + kQuit;
    machine::RunOptions options;
    options.headless = true;
    options.script = script;
    options.snapshotDir = dir;
    options.seed = 2026;
    failures += machine::RunProgram(options, [] { return planecut::ProgramBody(); }) != 0;
  }
  return failures == 0 ? 0 : 1;
}
