// The naming rules: the position of a point, the name and the definition of
// a line with their answer codes, and the set of names and definitions that
// are true of a segment (which the test accepts).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "machine/cp437.h"
#include "pointline/pointline.h"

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
  const std::string blanks(18, ' ');
  const LineCase cases[] = {
      // The table by which coordinates are equal.
      {{10, 20, 30}, {10, 20, 30}, "ES UN PUNTO", 9, "-", -1},
      {{10, 20, 30}, {10, 20, 60}, "VERTICAL", 3, " ┴ AL H, ═ AL V", 8},
      {{10, 20, 30}, {10, 50, 30}, "DE PUNTA", 4, " ═ AL H, ┴ AL V ", 5},
      {{10, 20, 30}, {10, 50, 70}, "DE PERFIL", 5, "/ AL H Y V,┴ A L.T.", 6},
      {{10, 20, 30}, {-40, 20, 30}, "PARALELA A L.T.", 7, "═ AL H ,V  Y L.T.", 2},
      {{10, 20, 30}, {-40, 20, 70}, "FRONTAL", 2, " / AL H, ═ AL V ", 1},
      {{10, 20, 30}, {-40, 60, 30}, "HORIZONTAL", 1, " ═ AL H / AL V ", 3},
      {{10, 20, 30}, {-40, 60, 70}, "OBLICUA", 6, " / AL H,V Y L.T. ", 4},
      // Equal abscissas with any slope: de perfil.
      {{5, -30, 80}, {5, 60, -10}, "DE PERFIL", 5, "/ AL H Y V,┴ A L.T.", 6},
      // In V, in H, no endpoint on the ground line.
      {{10, 0, 30}, {-40, 0, 70}, "CONTENIDA EN EL V.", 10, blanks.c_str(), 10},
      {{10, 0, 30}, {10, 0, 70}, "CONTENIDA EN EL V.", 10, blanks.c_str(), 10},
      {{10, 20, 0}, {-40, 60, 0}, "CONTENIDA EN EL H.", 10, blanks.c_str(), 9},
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
  }
}

struct TruthCase {
  const char* what;
  Point3 a, b;
  std::vector<int> names, definitions;
};

TEST(PointlineNaming, EveryTrueNameAndDefinitionOfASegment) {
  const TruthCase cases[] = {
      {"oblique", {10, 20, 30}, {-40, 60, 70}, {6}, {4}},
      {"vertical with its foot on the ground line", {10, 0, 0}, {10, 0, 70}, {3, 8, 10}, {7, 8, 10}},
      {"horizontal in H through the ground line", {10, 0, 0}, {-40, 60, 0}, {1, 8, 10}, {3, 7, 9}},
      {"in V, off the ground line", {10, 0, 30}, {-40, 0, 70}, {2, 10}, {1, 10}},
      {"along the ground line", {10, 0, 0}, {-40, 0, 0}, {7, 8, 10}, {2, 7, 9, 10, 11}},
      // It crosses the ground line between its endpoints.
      {"oblique across the ground line", {10, 20, 30}, {-40, -40, -60}, {6, 8}, {4, 7}},
      {"in V across the ground line", {10, 0, 30}, {-40, 0, -30}, {2, 8, 10}, {1, 7, 10}},
      // Its line would meet the ground line beyond B: the segment does not.
      {"oblique aimed at the ground line", {10, 20, 30}, {-40, 40, 60}, {6}, {4}},
      {"de perfil through the ground line", {10, -20, 30}, {10, 40, -60}, {5, 8}, {6, 7}},
      {"parallel to the ground line, off it", {10, 20, 30}, {-40, 20, 30}, {7}, {2}},
      {"a single point off the ground line", {10, 20, 30}, {10, 20, 30}, {9}, {-1}},
      {"a single point on the ground line", {10, 0, 0}, {10, 0, 0}, {8, 9}, {-1, 7}},
  };
  for (const TruthCase& c : cases) {
    EXPECT_EQ(pointline::TrueLineNames(c.a, c.b), c.names) << c.what;
    EXPECT_EQ(pointline::TrueLineDefinitions(c.a, c.b), c.definitions) << c.what;
  }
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
            EXPECT_NE(std::find(names.begin(), names.end(), pointline::ClassifyLineName(a, b).Code), names.end());
            EXPECT_NE(std::find(defs.begin(), defs.end(), pointline::ClassifyLineDefinition(a, b).Code),
                      defs.end());
          }
}

}  // namespace
