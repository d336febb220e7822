// The names of what the scene shows: the position of a point, the kind of a
// line and its definition by its relation to H, V and the ground line, with
// the answer codes of the test's lists.
#include <algorithm>
#include <cstdlib>

#include "machine/cp437.h"
#include "machine/i18n.h"
#include "pointline/pointline.h"

namespace pointline {

namespace {

// The kind of the line by which coordinates of its endpoints are equal.
enum Kind { IsAPoint, Vertical, DePunta, DePerfil, ParallelToGroundLine, Frontal, Horizontal, Oblique };

Kind KindOf(const Point3& a, const Point3& b) {
  const bool x = a.Abscissa == b.Abscissa, y = a.Alejamiento == b.Alejamiento, z = a.Cota == b.Cota;
  if (x && y && z) return IsAPoint;
  if (x && y) return Vertical;
  if (x && z) return DePunta;
  if (x) return DePerfil;
  if (y && z) return ParallelToGroundLine;
  if (y) return Frontal;
  if (z) return Horizontal;
  return Oblique;
}

struct KindTexts {
  const char* name;
  int nameCode;
  const char* definition;
  int definitionCode;
};

// Indexed by Kind.
const KindTexts kKinds[] = {
    {N_("ES UN PUNTO"), 9, "-", -1},
    {N_("VERTICAL"), 3, N_(" ┴ AL H, ═ AL V"), 8},
    {N_("DE PUNTA"), 4, N_(" ═ AL H, ┴ AL V "), 5},
    {N_("DE PERFIL"), 5, N_("/ AL H Y V, ┴ A L.T."), 6},
    {N_("PARALELA A L.T."), 7, N_("═ AL H, V Y L.T."), 2},
    {N_("FRONTAL"), 2, N_(" / AL H, ═ AL V "), 1},
    {N_("HORIZONTAL"), 1, N_(" ═ AL H / AL V "), 3},
    {N_("OBLICUA"), 6, N_(" / AL H,V Y L.T. "), 4},
};

bool OnGroundLine(const Point3& p) { return p.Alejamiento == 0 && p.Cota == 0; }
bool AnEndOnGroundLine(const Point3& a, const Point3& b) { return OnGroundLine(a) || OnGroundLine(b); }
bool BothInV(const Point3& a, const Point3& b) { return a.Alejamiento == 0 && b.Alejamiento == 0; }
bool BothInH(const Point3& a, const Point3& b) { return a.Cota == 0 && b.Cota == 0; }

}  // namespace

Naming ClassifyPoint(int y, int z) {
  Naming n;
  if (y == 0 && z == 0) n = {_("Línea de tierra"), 9};
  else if (y == 0) n = z > 0 ? Naming{_("Vertical Superior"), 7} : Naming{_("Vertical Inferior"), 8};
  else if (z == 0) n = y > 0 ? Naming{_("Horizontal Anter."), 5} : Naming{_("Horizontal Poster."), 6};
  else {
    if (y > 0 && z > 0) n = {_("Primer Cuadrante"), 1};
    else if (y < 0 && z > 0) n = {_("Segundo Cuadrante"), 2};
    else if (y < 0) n = {_("Tercer Cuadrante"), 3};
    else n = {_("Cuarto Cuadrante"), 4};
    if (std::abs(y) == std::abs(z)) n.Text += _(" BISECTOR ");
  }
  n.Text = machine::Cp(n.Text);
  return n;
}

Naming ClassifyLineName(const Point3& a, const Point3& b) {
  const Kind kind = KindOf(a, b);
  Naming n{machine::Translate(kKinds[kind].name), kKinds[kind].nameCode};
  if (kind != IsAPoint && BothInV(a, b)) n = {_("CONTENIDA EN EL V."), 10};
  if (kind != IsAPoint && BothInH(a, b)) n = {_("CONTENIDA EN EL H."), 10};
  if (AnEndOnGroundLine(a, b)) n = {_("QUE CORTA A L.T."), 8};
  n.Text = machine::Cp(n.Text);
  return n;
}

Naming ClassifyLineDefinition(const Point3& a, const Point3& b) {
  const Kind kind = KindOf(a, b);
  Naming n{machine::Translate(kKinds[kind].definition), kKinds[kind].definitionCode};
  // A line in V or in H is named so; its definition row keeps what it is to
  // the planes (its family's definition, true of it too: a horizontal line
  // in H is still parallel to H and oblique to V) rather than a blank row.
  if (kind != IsAPoint && BothInV(a, b)) n.Code = 10;
  if (kind != IsAPoint && BothInH(a, b)) n.Code = 9;
  if (AnEndOnGroundLine(a, b)) n = {_("UN PUNTO EN L.T."), 7};
  n.Text = machine::Cp(n.Text);
  return n;
}

std::string PointPosition(int y, int z) {
  const Naming n = ClassifyPoint(y, z);
  State.NameCode = n.Code;
  return n.Text;
}

std::string LineName(const Point3& a, const Point3& b) {
  const Naming n = ClassifyLineName(a, b);
  State.NameCode = n.Code;
  return n.Text;
}

std::string LineDefinition(const Point3& a, const Point3& b) {
  const Naming n = ClassifyLineDefinition(a, b);
  State.DefinitionCode = n.Code;
  return n.Text;
}

bool LineMeetsGroundLine(const Point3& a, const Point3& b) {
  // Some point A + t (B - A) of the whole line has alejamiento and cota 0.
  const long y1 = a.Alejamiento, z1 = a.Cota;
  const long dy = b.Alejamiento - y1, dz = b.Cota - z1;
  if (dy == 0 && dz == 0) return y1 == 0 && z1 == 0;  // parallel to the ground line, or a point
  return y1 * dz - z1 * dy == 0;
}

// The names and definitions are read from the line's direction d = B - A
// and one of its points: parallel to H when d has no cota, to V when it has
// no alejamiento; perpendicular to H when d is only cota, to V when it is
// only alejamiento, to the ground line when it has no abscissa; oblique to a
// plane when neither parallel nor perpendicular to it. The special lines
// are cases of their families: a vertical line is frontal, a de punta line
// horizontal, a line parallel to the ground line both.
std::vector<int> TrueLineNames(const Point3& a, const Point3& b) {
  std::vector<int> codes;
  const bool dx = a.Abscissa != b.Abscissa, dy = a.Alejamiento != b.Alejamiento, dz = a.Cota != b.Cota;
  if (!dx && !dy && !dz) {  // a single point
    codes.push_back(9);
    if (OnGroundLine(a)) codes.push_back(8);
    std::sort(codes.begin(), codes.end());
    return codes;
  }
  if (!dz) codes.push_back(1);              // horizontal: parallel to H
  if (!dy) codes.push_back(2);              // frontal: parallel to V
  if (!dx && !dy) codes.push_back(3);       // vertical
  if (!dx && !dz) codes.push_back(4);       // de punta
  if (!dx && dy && dz) codes.push_back(5);  // de perfil
  if (dx && dy && dz) codes.push_back(6);   // oblicua
  if (!dy && !dz) codes.push_back(7);       // parallel to the ground line
  if (LineMeetsGroundLine(a, b)) codes.push_back(8);
  if (BothInH(a, b) || BothInV(a, b)) codes.push_back(10);
  std::sort(codes.begin(), codes.end());
  return codes;
}

std::vector<int> TrueLineDefinitions(const Point3& a, const Point3& b) {
  std::vector<int> codes;
  const bool dx = a.Abscissa != b.Abscissa, dy = a.Alejamiento != b.Alejamiento, dz = a.Cota != b.Cota;
  if (!dx && !dy && !dz) {  // a single point: no definition is asked
    codes.push_back(-1);
    if (OnGroundLine(a)) codes.push_back(7);
    return codes;
  }
  // Towards H: parallel (no cota in d), perpendicular (only cota) or oblique.
  const bool parallelH = !dz, perpendicularH = !dx && !dy, obliqueH = !parallelH && !perpendicularH;
  const bool parallelV = !dy, perpendicularV = !dx && !dz, obliqueV = !parallelV && !perpendicularV;
  const bool perpendicularGroundLine = !dx;
  if (obliqueH && parallelV) codes.push_back(1);
  if (parallelH && parallelV) codes.push_back(2);  // and so parallel to the ground line
  if (parallelH && obliqueV) codes.push_back(3);
  if (obliqueH && obliqueV) codes.push_back(4);
  if (parallelH && perpendicularV) codes.push_back(5);
  if (obliqueH && obliqueV && perpendicularGroundLine) codes.push_back(6);
  if (LineMeetsGroundLine(a, b)) codes.push_back(7);
  if (perpendicularH && parallelV) codes.push_back(8);
  if (BothInH(a, b)) codes.push_back(9);
  if (BothInV(a, b)) codes.push_back(10);
  if (BothInH(a, b) && BothInV(a, b)) codes.push_back(11);
  std::sort(codes.begin(), codes.end());
  return codes;
}

}  // namespace pointline
