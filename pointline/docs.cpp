// pointline_docs OUTDIR: draws the pictures of docs/pointline by running the
// program itself on input scripts: the title and the menu, a point in each
// of the nine positions in both views, every kind of line, a test question
// with both results screens, and a rotation sequence.
#include <cstdio>
#include <string>
#include <vector>

#include "machine/platform.h"
#include "pointline/pointline.h"
#include "uikit/geometry.h"

namespace {

using pointline::Point3;

int RunScripted(const std::string& script, const std::string& dir) {
  return machine::RunScripted(script, dir, [] { return pointline::ProgramBody(); });
}

// Past the title screen to the menu; the menu's entries by their keys.
const std::string kStart = "wait 600\nclick 5 5\nwait 300\n";
const std::string kScene = "key ENT\nwait 600\n";
const std::string kTest = "key TAB\nkey ENT\nwait 600\n";
const std::string kRotations = "key TAB\nkey TAB\nkey ENT\nwait 600\n";
// From the menu: the exit entry and the closing screen.
const std::string kQuit = "wait 600\nkey TAB\nkey TAB\nkey TAB\nkey ENT\nwait 600\nclick 5 5\n";

std::string Repeat(const std::string& key, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += "key " + key + "\n";
  return s;
}

// The keys that take the values being edited from `from` to `to` (steps of
// 5); `alejamiento` is whether the vertical keys move the alejamiento.
std::string MoveKeys(const Point3& from, const Point3& to, bool& alejamiento) {
  std::string s;
  const int dx = (to.Abscissa - from.Abscissa) / 5;
  s += Repeat(dx > 0 ? "M" : "K", dx > 0 ? dx : -dx);
  const int dz = (to.Cota - from.Cota) / 5;
  if (dz != 0) {
    if (alejamiento) s += "key SPC\n";
    alejamiento = false;
    s += Repeat(dz > 0 ? "H" : "P", dz > 0 ? dz : -dz);
  }
  const int dy = (to.Alejamiento - from.Alejamiento) / 5;
  if (dy != 0) {
    if (!alejamiento) s += "key SPC\n";
    alejamiento = true;
    s += Repeat(dy > 0 ? "P" : "H", dy > 0 ? dy : -dy);
  }
  return s;
}

// In the scene: the point at p (from the start values).
std::string PointAt(const Point3& p) {
  bool alejamiento = false;
  return MoveKeys({0, 40, 40}, p, alejamiento) + "wait 600\n";
}

// In the scene: the segment AB (from the start values, B at the origin).
std::string SegmentAt(const Point3& a, const Point3& b) {
  bool alejamiento = false;
  std::string s =
      MoveKeys({0, 40, 40}, a, alejamiento);  // in this order: the target A leaves is where B starts
  s += "key >\nkey <\n";
  s += MoveKeys({0, 0, 0}, b, alejamiento);
  return s + "wait 600\n";
}

std::string Shot(const std::string& name) { return "shot " + name + ".png\n"; }

// The keys that answer the question the figure in the state asks, rightly.
std::string RightAnswer(const pointline::Question& q) {
  auto choose = [](int code) { return Repeat("CSDN", code - 1) + "key ENT\nwait 300\n"; };
  if (q.IsPoint) return choose(pointline::ClassifyPoint(q.A.Alejamiento, q.A.Cota).Code);
  const int name = pointline::ClassifyLineName(q.A, q.B).Code;
  std::string s = choose(name);
  if (name != 9) s += choose(pointline::ClassifyLineDefinition(q.A, q.B).Code);
  return s;
}

struct Named {
  const char* name;
  Point3 a, b;
};

// An entry of the test's lists without its number and padding.
std::string Entry(const char* entry) {
  std::string s = entry;
  const std::size_t dot = s.find('.');
  s = s.substr(dot + 1);
  while (!s.empty() && s.front() == ' ') s.erase(s.begin());
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

std::string Joined(const std::vector<int>& codes, const char* const* entries) {
  std::string s;
  for (int c : codes) s += (s.empty() ? "" : " · ") + Entry(entries[c - 1]);
  return s;
}

std::string Coordinates(const Point3& p) {
  return "(" + std::to_string(p.Abscissa) + ", " + std::to_string(p.Alejamiento) + ", " +
         std::to_string(p.Cota) + ")";
}

// clave.md: the first 30 questions of the test as the program deals them
// (its sequence starts the same on every run) with every answer it takes.
bool WriteAnswerKey(const std::string& path) {
  uikit::ScreenMaxX = 639;
  uikit::ScreenMaxY = 479;
  uikit::DefineWindow(1, 1.0, 200.0, 320.0, 1.0);
  uikit::SelectWindow(1);
  pointline::Seed = 0;
  std::string md =
      "# Clave del test de Puntos y rectas\n\n"
      "Las 30 primeras preguntas del test, en el orden en que salen cada vez que se abre el programa, con\n"
      "todas las respuestas que el programa da por buenas. Las coordenadas son (abscisa, alejamiento,\n"
      "cota). Una recta puede tener varios nombres verdaderos a la vez (una vertical también es frontal;\n"
      "una de punta, horizontal): vale cualquiera de ellos, y la definición debe ser una de las\n"
      "verdaderas.\n\n"
      "| n.º | pregunta | A | B | respuestas que valen |\n|---|---|---|---|---|\n";
  for (int i = 1; i <= 30; ++i) {
    const pointline::Question q = pointline::DrawQuestion();
    md += "| " + std::to_string(i) + " | ";
    if (q.IsPoint) {
      const int code = pointline::ClassifyPoint(q.A.Alejamiento, q.A.Cota).Code;
      md += "¿Dónde está el punto? | " + Coordinates(q.A) + " | | " +
            Entry(pointline::PositionEntries[code - 1]);
    } else {
      const std::vector<int> names = pointline::TrueLineNames(q.A, q.B);
      const std::vector<int> defs = pointline::TrueLineDefinitions(q.A, q.B);
      md += "nombre y definición de la recta | " + Coordinates(q.A) + " | " + Coordinates(q.B) +
            " | nombre: " + Joined(names, pointline::NameEntries.data());
      if (!defs.empty() && defs.front() > 0)
        md += "; definición: " + Joined(defs, pointline::DefinitionEntries.data());
    }
    md += " |\n";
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
    std::fprintf(stderr, "pointline_docs: could not write the answer key\n");
    ++failures;
  }
  auto run = [&](const std::string& what, const std::string& script) {
    if (RunScripted(script, dir) != 0) {
      std::fprintf(stderr, "pointline_docs: could not draw %s\n", what.c_str());
      ++failures;
    }
  };

  run("the title and the menu",
      "wait 600\n" + Shot("title") + "click 5 5\nwait 300\n" + Shot("menu") + kQuit);

  const std::vector<Named> positions{
      {"1", {20, 40, 60}, {}},  {"2", {20, -40, 60}, {}}, {"3", {20, -40, -60}, {}},
      {"4", {20, 40, -60}, {}}, {"5", {20, 50, 0}, {}},   {"6", {20, -50, 0}, {}},
      {"7", {20, 0, 60}, {}},   {"8", {20, 0, -60}, {}},  {"9", {20, 0, 0}, {}},
  };
  for (const Named& p : positions) {
    const std::string n = p.name;
    run("position " + n, kStart + kScene + PointAt(p.a) + Shot("position_" + n) + "key C\nwait 600\n" +
                             Shot("position_" + n + "_profile") + "key C\nwait 600\nkey ESC\n" + kQuit);
  }

  const std::vector<Named> lines{
      {"horizontal", {-30, 20, 50}, {40, 70, 50}}, {"frontal", {-30, 40, 20}, {40, 40, 80}},
      {"vertical", {20, 40, 20}, {20, 40, 80}},    {"de_punta", {20, 20, 50}, {20, 80, 50}},
      {"de_perfil", {20, 20, 80}, {20, 70, 20}},   {"oblicua", {-40, 20, 70}, {40, 70, 20}},
      {"paralela", {-40, 50, 40}, {50, 50, 40}},   {"corta", {-30, 0, 0}, {40, 60, 50}},
      {"contenida_v", {-40, 0, 20}, {40, 0, 80}},  {"contenida_h", {-40, 20, 0}, {40, 70, 0}},
      {"punto", {20, 40, 40}, {20, 40, 40}},
  };
  for (const Named& l : lines) {
    const std::string n = l.name;
    run("line " + n, kStart + kScene + SegmentAt(l.a, l.b) + Shot("line_" + n) + "key ESC\n" + kQuit);
  }
  run("the profile of an oblique line", kStart + kScene + SegmentAt({-40, 20, 70}, {40, 70, 20}) +
                                            "key C\nwait 600\n" + Shot("line_oblicua_profile") +
                                            "key C\nwait 600\nkey ESC\n" + kQuit);

  // The test: the questions are the same in every run.
  // The draws are bounded in units of world window 1, as the program has it.
  uikit::ScreenMaxX = 639;
  uikit::ScreenMaxY = 479;
  uikit::DefineWindow(1, 1.0, 200.0, 320.0, 1.0);
  uikit::SelectWindow(1);
  pointline::Seed = 0;
  std::vector<pointline::Question> questions;
  for (int i = 0; i < 3; ++i) questions.push_back(pointline::DrawQuestion());
  pointline::Seed = 0;
  run("a wrong answer and its result",
      kStart + kTest + "wait 300\n" + Shot("test_name") + "key ENT\nwait 300\n" + Shot("test_definition") +
          "key ENT\nwait 6000\n" + Shot("test_marked") + "key ESC\nwait 8000\n" + Shot("test_failed") +
          "key SPC\n" + kQuit);
  run("three right answers and their result",
      kStart + kTest + RightAnswer(questions[0]) + "wait 6000\n" + Shot("test_right") +
          "key SPC\nwait 300\n" + RightAnswer(questions[1]) + "wait 6000\nkey SPC\nwait 300\n" +
          RightAnswer(questions[2]) + "wait 6000\nkey ESC\nwait 60000\n" + Shot("test_passed") + "key SPC\n" +
          kQuit);

  // The rotations: the menu, the instructions, then a segment turned by 45
  // degrees about the vertical axis, and the radius of a point about the
  // perpendicular one.
  const std::string segment = kScene + SegmentAt({-20, 20, 40}, {30, 50, 70}) + "key ESC\nwait 600\n";
  run("the rotations", kStart + segment + kRotations + Shot("rotation_menu") + "key 3\nwait 300\n" +
                           Shot("rotation_instructions") + "key ENT\nwait 600\n" + Shot("rotation_0") +
                           "key CSRG\nwait 600\n" + Shot("rotation_1") + "key CSRG\nwait 600\n" +
                           Shot("rotation_2") + "key CSRG\nkey CSRG\nwait 600\n" + Shot("rotation_4") +
                           "key X\nkey SPC\nkey CSLF\nwait 600\n" + Shot("rotation_point_1") +
                           "key CSLF\nwait 600\n" + Shot("rotation_point_2") + "key F01\nwait 600\n" +
                           Shot("rotation_help") + "key ESC\nkey ESC\n" + kQuit);
  run("an animated rotation", kStart + kRotations + "key 2\nwait 300\n" + Shot("rotation_animated_menu") +
                                  "key 1\nwait 2000\n" + Shot("rotation_animated") + "wait 8000\nkey SPC\n" +
                                  "wait 300\nkey ESC\n" + kQuit);
  // The true length: the scene's segment turned about the vertical through A
  // until it is frontal.
  run("the true length", kStart + segment + kRotations + "key 4\nwait 20000\n" +
                             Shot("rotation_true_length") + "key SPC\nwait 600\nkey ESC\nwait 600\n" + kQuit);
  return failures == 0 ? 0 : 1;
}
