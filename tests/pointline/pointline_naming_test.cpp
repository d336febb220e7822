// The naming rules: the position of a point, the name and the definition of
// a line with their answer codes, and the set of names and definitions that
// are true of a segment (which the test accepts).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <utility>
#include <string>
#include <vector>

#include "machine/cp437.h"
#include "pointline/pointline.h"
#include "uikit/geometry.h"

namespace {

using pointline::Point3;

struct PointCase {
  int y, z;
  const char* text;
  int code;
};

TEST(PointlineNaming, PointPositionEveryRowAndTheBisectorSuffix) {
  const PointCase cases[] = {
      {40, 20, "Primer Cuadrante", 1},
      {-40, 20, "Segundo Cuadrante", 2},
      {-40, -20, "Tercer Cuadrante", 3},
      {40, -20, "Cuarto Cuadrante", 4},
      {40, 0, "Horizontal Anter.", 5},
      {-40, 0, "Horizontal Poster.", 6},
      {0, 20, "Vertical Superior", 7},
      {0, -20, "Vertical Inferior", 8},
      {0, 0, "Línea de tierra", 9},
      // |y| = |z| in a quadrant: the bisector suffix, the code unchanged.
      {40, 40, "Primer Cuadrante BISECTOR ", 1},
      {-30, 30, "Segundo Cuadrante BISECTOR ", 2},
      {-1, -1, "Tercer Cuadrante BISECTOR ", 3},
      {97, -97, "Cuarto Cuadrante BISECTOR ", 4},
      // Never on the half-planes or the ground line.
      {0, 0, "Línea de tierra", 9},
  };
  for (const PointCase& c : cases) {
    pointline::State.NameCode = -5;
    EXPECT_EQ(pointline::PointPosition(c.y, c.z), machine::Cp(c.text)) << c.y << "," << c.z;
    EXPECT_EQ(pointline::State.NameCode, c.code) << c.y << "," << c.z;
  }
}

struct LineCase {
  Point3 a, b;
  const char* name;
  int nameCode;
  const char* definition;
  int definitionCode;
};

TEST(PointlineNaming, LineNameAndDefinitionEveryRowAndRule) {
  const LineCase cases[] = {
      // The table by which coordinates are equal.
      {{10, 20, 30}, {10, 20, 30}, "ES UN PUNTO", 9, "-", -1},
      {{10, 20, 30}, {10, 20, 60}, "VERTICAL", 3, " ┴ AL H, ═ AL V", 8},
      {{10, 20, 30}, {10, 50, 30}, "DE PUNTA", 4, " ═ AL H, ┴ AL V ", 5},
      {{10, 20, 30}, {10, 50, 70}, "DE PERFIL", 5, "/ AL H Y V, ┴ A L.T.", 6},
      {{10, 20, 30}, {-40, 20, 30}, "PARALELA A L.T.", 7, "═ AL H, V Y L.T.", 2},
      {{10, 20, 30}, {-40, 20, 70}, "FRONTAL", 2, " / AL H, ═ AL V ", 1},
      {{10, 20, 30}, {-40, 60, 30}, "HORIZONTAL", 1, " ═ AL H / AL V ", 3},
      {{10, 20, 30}, {-40, 60, 70}, "OBLICUA", 6, " / AL H,V Y L.T. ", 4},
      // Equal abscissas with any slope: de perfil.
      {{5, -30, 80}, {5, 60, -10}, "DE PERFIL", 5, "/ AL H Y V, ┴ A L.T.", 6},
      // In V, in H, no endpoint on the ground line: the definition row says
      // what the line is to the planes (it was once a row of blanks).
      {{10, 0, 30}, {-40, 0, 70}, "CONTENIDA EN EL V.", 10, " / AL H, ═ AL V ", 10},
      {{10, 0, 30}, {10, 0, 70}, "CONTENIDA EN EL V.", 10, " ┴ AL H, ═ AL V", 10},
      {{10, 20, 0}, {-40, 60, 0}, "CONTENIDA EN EL H.", 10, " ═ AL H / AL V ", 9},
      {{10, 20, 0}, {10, 60, 0}, "CONTENIDA EN EL H.", 10, " ═ AL H, ┴ AL V ", 9},
      {{-40, 20, 0}, {40, 70, 0}, "CONTENIDA EN EL H.", 10, " ═ AL H / AL V ", 9},
      // An endpoint on the ground line wins over everything.
      {{10, 0, 0}, {-40, 60, 70}, "QUE CORTA A L.T.", 8, "UN PUNTO EN L.T.", 7},
      {{10, 20, 30}, {10, 0, 0}, "QUE CORTA A L.T.", 8, "UN PUNTO EN L.T.", 7},
      {{10, 0, 0}, {10, 0, 70}, "QUE CORTA A L.T.", 8, "UN PUNTO EN L.T.", 7},
      {{10, 0, 0}, {-40, 0, 0}, "QUE CORTA A L.T.", 8, "UN PUNTO EN L.T.", 7},
      {{10, 0, 0}, {10, 0, 0}, "QUE CORTA A L.T.", 8, "UN PUNTO EN L.T.", 7},
      // A single point in V is a point, not a line contained in V.
      {{10, 0, 30}, {10, 0, 30}, "ES UN PUNTO", 9, "-", -1},
  };
  for (const LineCase& c : cases) {
    const std::string where = std::to_string(c.a.Abscissa) + "," + std::to_string(c.a.Alejamiento) + "," +
                              std::to_string(c.a.Cota) + " / " + std::to_string(c.b.Abscissa) + "," +
                              std::to_string(c.b.Alejamiento) + "," + std::to_string(c.b.Cota);
    EXPECT_EQ(pointline::LineName(c.a, c.b), machine::Cp(c.name)) << where;
    EXPECT_EQ(pointline::State.NameCode, c.nameCode) << where;
    EXPECT_EQ(pointline::LineDefinition(c.a, c.b), machine::Cp(c.definition)) << where;
    EXPECT_EQ(pointline::State.DefinitionCode, c.definitionCode) << where;
    EXPECT_NE(pointline::LineDefinition(c.a, c.b).find_first_not_of(' '), std::string::npos)
        << where << ": a blank definition row";
  }
}

struct TruthCase {
  const char* what;
  Point3 a, b;
  std::vector<int> names, definitions;
};

TEST(PointlineNaming, EveryTrueNameAndDefinitionOfALine) {
  const TruthCase cases[] = {
      {"oblique", {10, 20, 30}, {-40, 60, 70}, {6}, {4}},
      // The special lines are cases of their families.
      {"vertical with its foot on the ground line", {10, 0, 0}, {10, 0, 70}, {2, 3, 8, 10}, {7, 8, 10}},
      {"vertical off the planes", {10, 20, 30}, {10, 20, 60}, {2, 3}, {8}},
      {"de punta off the planes", {10, 20, 30}, {10, 50, 30}, {1, 4}, {5}},
      {"parallel to the ground line, off it", {10, 20, 30}, {-40, 20, 30}, {1, 2, 7}, {2}},
      {"horizontal in H through the ground line", {10, 0, 0}, {-40, 60, 0}, {1, 8, 10}, {3, 7, 9}},
      // A line of V that is not parallel to the ground line meets it.
      {"in V, its ends off the ground line", {10, 0, 30}, {-40, 0, 70}, {2, 8, 10}, {1, 7, 10}},
      {"along the ground line", {10, 0, 0}, {-40, 0, 0}, {1, 2, 7, 8, 10}, {2, 7, 9, 10, 11}},
      {"oblique across the ground line", {10, 20, 30}, {-40, -40, -60}, {6, 8}, {4, 7}},
      {"in V across the ground line", {10, 0, 30}, {-40, 0, -30}, {2, 8, 10}, {1, 7, 10}},
      // The line, not the segment: it meets the ground line beyond B.
      {"oblique aimed at the ground line", {10, 20, 30}, {-40, 40, 60}, {6, 8}, {4, 7}},
      {"oblique passing the ground line", {10, 20, 30}, {-40, 40, 70}, {6}, {4}},
      // A profile line is oblique to H and to V.
      {"de perfil through the ground line", {10, -20, 30}, {10, 40, -60}, {5, 8}, {4, 6, 7}},
      {"de perfil", {-15, -36, 41}, {-15, 23, 12}, {5}, {4, 6}},
      // A de punta line of H meets the ground line where its plan crosses it.
      {"de punta in H", {-70, -45, 0}, {-70, -43, 0}, {1, 4, 8, 10}, {5, 7, 9}},
      {"a single point off the ground line", {10, 20, 30}, {10, 20, 30}, {9}, {-1}},
      {"a single point on the ground line", {10, 0, 0}, {10, 0, 0}, {8, 9}, {-1, 7}},
  };
  for (const TruthCase& c : cases) {
    EXPECT_EQ(pointline::TrueLineNames(c.a, c.b), c.names) << c.what;
    EXPECT_EQ(pointline::TrueLineDefinitions(c.a, c.b), c.definitions) << c.what;
  }
}

// ---- the whole table against the geometry of the two points ---------------------

struct Vec {
  long x, y, z;
};
Vec Minus(const Point3& p, const Point3& q) {
  return {p.Abscissa - q.Abscissa, p.Alejamiento - q.Alejamiento, p.Cota - q.Cota};
}
long Dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec Cross(Vec a, Vec b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
bool Zero(Vec a) { return a.x == 0 && a.y == 0 && a.z == 0; }

// What is true of the line through a and b, from its direction d and its
// point a: a line is parallel to a plane when d is normal to the plane's
// normal, perpendicular to it when d is along that normal, oblique
// otherwise; it meets the ground line when both are coplanar and either
// cross or coincide.
void Oracle(const Point3& a, const Point3& b, std::vector<int>& names, std::vector<int>& defs) {
  names.clear();
  defs.clear();
  const Vec d = Minus(b, a), nH{0, 0, 1}, nV{0, 1, 0}, t{1, 0, 0}, p{a.Abscissa, a.Alejamiento, a.Cota};
  if (Zero(d)) {
    names = p.y == 0 && p.z == 0 ? std::vector<int>{8, 9} : std::vector<int>{9};
    defs = p.y == 0 && p.z == 0 ? std::vector<int>{-1, 7} : std::vector<int>{-1};
    return;
  }
  const bool parH = Dot(d, nH) == 0, perH = Zero(Cross(d, nH)), oblH = !parH && !perH;
  const bool parV = Dot(d, nV) == 0, perV = Zero(Cross(d, nV)), oblV = !parV && !perV;
  const bool parT = Zero(Cross(d, t)), perT = Dot(d, t) == 0, oblT = !parT && !perT;
  const bool inH = parH && p.z == 0, inV = parV && p.y == 0;
  const bool meets = parT ? (p.y == 0 && p.z == 0) : Dot(p, Cross(d, t)) == 0;
  const std::pair<int, bool> nameRows[] = {
      {1, parH}, {2, parV},  {3, perH},       {4, perV}, {5, perT && oblH && oblV}, {6, oblH && oblV && oblT},
      {7, parT}, {8, meets}, {10, inH || inV}};
  for (const auto& [code, holds] : nameRows)
    if (holds) names.push_back(code);
  const std::pair<int, bool> defRows[] = {
      {1, oblH && parV}, {2, parH && parV && parT}, {3, parH && oblV},
      {4, oblH && oblV}, {5, parH && perV},         {6, oblH && oblV && perT},
      {7, meets},        {8, perH && parV},         {9, inH},
      {10, inV},         {11, inH && inV}};
  for (const auto& [code, holds] : defRows)
    if (holds) defs.push_back(code);
}

TEST(PointlineNaming, TheTrueAnswersOfTheFirstThousandQuestionsFollowTheGeometry) {
  // The draws are bounded in units of world window 1, as the program has it.
  uikit::ScreenMaxX = 639;
  uikit::ScreenMaxY = 479;
  uikit::DefineWindow(1, 1.0, 200.0, 320.0, 1.0);
  uikit::SelectWindow(1);
  const std::uint32_t saved = pointline::Seed;
  pointline::Seed = 0;
  std::vector<pointline::Question> qs;
  for (int i = 0; i < 1000; ++i) qs.push_back(pointline::DrawQuestion());
  pointline::Seed = saved;
  // Two questions a review found marked wrong: number 6, a profile line
  // answered oblique to H and V, and number 257, a de punta line of H that
  // meets the ground line.
  EXPECT_EQ(qs[5].A, (Point3{65, 33, 0}));
  EXPECT_EQ(qs[5].B, (Point3{65, 49, 35}));
  EXPECT_EQ(qs[256].A, (Point3{-70, -45, 0}));
  EXPECT_EQ(qs[256].B, (Point3{-70, -43, 0}));
  int segments = 0, profiles = 0, several = 0;
  std::vector<int> names, defs;
  for (std::size_t i = 0; i < qs.size(); ++i) {
    if (qs[i].IsPoint) continue;
    ++segments;
    const Point3 a = qs[i].A, b = qs[i].B;
    Oracle(a, b, names, defs);
    EXPECT_EQ(pointline::TrueLineNames(a, b), names) << "question " << i + 1;
    EXPECT_EQ(pointline::TrueLineDefinitions(a, b), defs) << "question " << i + 1;
    // The answer the panel shows is one of the true ones.
    EXPECT_NE(std::find(names.begin(), names.end(), pointline::ClassifyLineName(a, b).Code), names.end());
    EXPECT_NE(std::find(defs.begin(), defs.end(), pointline::ClassifyLineDefinition(a, b).Code), defs.end());
    profiles += a.Abscissa == b.Abscissa && a.Alejamiento != b.Alejamiento && a.Cota != b.Cota;
    several += names.size() > 1;
  }
  EXPECT_GT(segments, 400);
  EXPECT_GT(profiles, 50);
  EXPECT_GT(several, 50);
}

TEST(PointlineNaming, TheRulesAnswerIsAlwaysAmongTheTrueOnes) {
  const int values[] = {-20, 0, 15};
  for (int x1 : {0, 10})
    for (int y1 : values)
      for (int z1 : values)
        for (int y2 : values)
          for (int z2 : values) {
            const Point3 a{x1, y1, z1}, b{0, y2, z2};
            const auto names = pointline::TrueLineNames(a, b);
            const auto defs = pointline::TrueLineDefinitions(a, b);
            EXPECT_NE(std::find(names.begin(), names.end(), pointline::ClassifyLineName(a, b).Code),
                      names.end());
            EXPECT_NE(std::find(defs.begin(), defs.end(), pointline::ClassifyLineDefinition(a, b).Code),
                      defs.end());
          }
}

}  // namespace
