// The drawings of the line kinds and of the planes that contain them.
//
// Every plane's traces pass through the line's traces (within a pixel):
// tests/lineplane check this from the same tables.
#include <array>

#include "bgi/graph.h"
#include "lineplane/kinds.h"
#include "lineplane/lineplane.h"
#include "machine/i18n.h"

namespace lineplane {
namespace {

// Two constant tables in screen pixels, one with the projections of each line kind and one with
// the planes that contain it, are painted by kind number, 1 to 8. Both are drawn about the same
// ground line, y = 242, with the vertical projection measured upwards from it and the horizontal
// one downwards. They share coordinates but no code ties them together, so a line moved in the
// first table must also be moved in the planes and constructions of the second. Neither painting
// function fills a background of its own, which lets the planes be laid over the line already on
// the panel.
constexpr int Green = 2, LightRed = 12, Magenta = 5, LightGreen = 10;

// A stretch of the line's projection, solid green; the short ticks and crosses that mark its ends
// or a projection seen as a point use it too.
Mark P(Pt a, Pt b) { return StrokeMark(Green, 1, a, b); }
// A dotted reference line, vertical in each use here, because the two projections of one point
// share their x.
Mark R(Pt a, Pt b) { return DottedMark(LightRed, a, b); }

// After the name come two points of the line as x, depth in front of the vertical plane and height
// above the horizontal one. They project to y = 242 - height and y = 242 + depth: {238, 0, 58}
// gives (238, 184) and (238, 242). The sketch is typed in, not computed from the points, so change
// both together. The height 59.5 is read off its stroke: from (272, 242) to (398, 179) it rises
// one pixel in two, and (391 - 272) / 2 = 59.5.
const std::array<LineDrawing, 9>& Lines() {
  static const std::array<LineDrawing, 9> lines{{
      {},
      {N_("OBLICUA"),
       {381, 58, 0},
       {238, 0, 58},
       {P({381, 242}, {238, 184}), P({381, 300}, {238, 242}), R({238, 242}, {238, 184}),
        R({381, 299}, {381, 241}), LabelMark(LightRed, {244, 192}, "v`"),
        LabelMark(LightRed, {242, 248}, "v")}},
      {N_("DE PERFIL"),
       {319, 8, 70},
       {319, 60, 18},
       {P({319, 224}, {319, 172}), P({319, 302}, {319, 250}), R({319, 251}, {319, 223}),
        LabelMark(LightRed, {308, 177}, "a`"), LabelMark(LightRed, {309, 247}, "a"),
        LabelMark(LightRed, {307, 214}, "b`"), LabelMark(LightRed, {325, 305}, "b")}},
      {N_("HORIZONTAL"),
       {415, 57, 28},
       {226, 0, 28},
       {P({416, 214}, {226, 214}), P({415, 299}, {226, 242}), R({226, 244}, {226, 212}),
        R({415, 298}, {415, 214}), LabelMark(LightRed, {212, 197}, "v`"),
        LabelMark(LightRed, {217, 232}, "v")}},
      {N_("FRONTAL"),
       {265, 26, 0},
       {344, 26, 79},
       {P({344, 163}, {265, 242}), P({344, 268}, {265, 268}), R({265, 269}, {265, 241}),
        R({344, 267}, {344, 163}), LabelMark(Green, {237, 273}, "h"), LabelMark(Green, {252, 245}, "h`")}},
      {N_("QUE CORTA A L.T."),
       {272, 0, 0},
       {391, 58, 59.5},
       {P({398, 179}, {272, 242}), P({391, 300}, {272, 242}),
        // A horizontal line of the plane through the point A of the line:
        // with it the line and the ground line no longer leave the plane
        // undetermined.
        StrokeMark(LightGreen, 1, {438, 191}, {318, 191}), StrokeMark(LightGreen, 1, {428, 338}, {318, 242}),
        DottedMark(LightGreen, {318, 242}, {318, 189}), R({374, 292}, {374, 188}),
        CircleMark(Magenta, {374, 191}), CircleMark(Magenta, {374, 292}),
        LabelMark(Green, {215, 226}, "h=h`=v=v`"), LabelMark(Magenta, {363, 171}, "a`"),
        LabelMark(Magenta, {364, 293}, "a")}},
      {N_("PARALELA A L.T."),
       {239, 46, 29},
       {395, 46, 29},
       {P({396, 213}, {237, 213}), P({396, 288}, {237, 288}), P({239, 211}, {239, 215}),
        P({239, 286}, {239, 290}), P({395, 211}, {395, 215}), P({395, 286}, {395, 290}),
        R({239, 287}, {239, 214}), R({395, 287}, {395, 214}), LabelMark(Green, {232, 193}, "a`"),
        LabelMark(Green, {233, 291}, "a"), LabelMark(Green, {397, 190}, "b`"),
        LabelMark(Green, {389, 292}, "b")}},
      {N_("DE PUNTA"),
       {320, 21, 39},
       {320, 81, 39},
       {P({320, 199}, {320, 207}), P({316, 203}, {324, 203}), P({320, 323}, {320, 263}),
        R({320, 262}, {320, 207}), LabelMark(Green, {331, 189}, "v`"), LabelMark(Green, {325, 227}, "v")}},
      {N_("VERTICAL"),
       {320, 45, 15},
       {320, 45, 81},
       {P({320, 283}, {320, 291}), P({316, 287}, {324, 287}), P({320, 227}, {320, 161}),
        R({320, 281}, {320, 227}), LabelMark(Green, {304, 297}, "h "), LabelMark(Green, {327, 226}, "h`")}},
  }};
  // The table is built on the first call and lasts until the program ends, so references to its
  // entries stay valid.
  return lines;
}

// One colour per plane of a drawing, which has four at most. PColor has the same value as
// LightRed, so plane P shares its colour with the auxiliary constructions.
constexpr int PColor = 12, QColor = 14, SColor = 11, TColor = 13;

// An empty `v` or `h` means the plane has no such trace: a horizontal plane never cuts the
// horizontal plane of projection, nor a frontal plane the vertical one. The labels take the
// plane's colour, so that each letter can be matched to its traces.
PlaneDrawing Plane(int kind, int color, std::optional<Seg> v, std::optional<Seg> h,
                   std::initializer_list<std::pair<Pt, const char*>> labels, int font = 1) {
  PlaneDrawing d{kind, color, v, h, {}};
  for (const auto& [at, text] : labels) d.labels.push_back(LabelMark(color, at, text, font));
  return d;
}

// The profile line's construction folds a point of depth d and height h to (319 + d, 242 - h):
// depth 8, height 70 goes to (327, 172), and depth 60, height 18 to (379, 224). The line through
// them meets x = 319 at y = 164 and the ground line at x = 397. Both traces are therefore 78
// pixels from the ground line, and the arc of radius 78 carries the second back to (319, 320).
const std::array<PlanesDrawing, 9>& Planes() {
  static const std::array<PlanesDrawing, 9> planes{{
      {},
      // Oblique line: oblique, perpendicular to H, parallel to the ground
      // line and perpendicular to V (T, along the vertical projection).
      {{},
       {Plane(ObliquePlane, PColor, Seg{{266, 164}, {156, 242}}, Seg{{395, 304}, {156, 242}},
              {{{167, 189}, "P`"}, {{177, 255}, "P"}}),
        Plane(PerpendicularToH, QColor, Seg{{238, 242}, {238, 161}}, Seg{{385, 302}, {238, 242}},
              {{{209, 205}, "Q`"}, {{349, 253}, "Q"}}),
        Plane(ParallelToGroundLine, SColor, Seg{{396, 184}, {185, 184}}, Seg{{397, 300}, {186, 300}},
              {{{362, 150}, "S`"}, {{221, 267}, "S"}}),
        Plane(PerpendicularToV, TColor, Seg{{381, 242}, {208, 172}}, Seg{{381, 242}, {381, 335}},
              {{{196, 140}, "T`"}, {{388, 308}, "T"}})}},
      // Profile line: its traces found by folding its profile plane onto V
      // about the vertical through the line; the folded points are named in
      // brackets, (a) and (b).
      {{ArcMark(LightRed, {319, 242}, 8, 270, 360),
        ArcMark(LightRed, {319, 242}, 60, 270, 360),
        ArcMark(LightRed, {319, 242}, 78, 270, 360),
        StrokeMark(LightRed, 1, {327, 242}, {327, 172}),
        StrokeMark(LightRed, 1, {327, 172}, {319, 172}),
        StrokeMark(LightRed, 1, {379, 245}, {379, 224}),
        StrokeMark(LightRed, 1, {379, 224}, {319, 224}),
        CircleMark(LightRed, {327, 172}),
        CircleMark(LightRed, {379, 224}),
        CircleMark(LightRed, {319, 164}),
        CircleMark(LightRed, {319, 320}),
        StrokeMark(LightRed, 3, {397, 242}, {319, 164}),
        StrokeMark(Green, 1, {319, 180}, {319, 164}),
        StrokeMark(Green, 1, {319, 247}, {319, 226}),
        StrokeMark(Green, 1, {319, 320}, {319, 298}),
        LabelMark(LightRed, {337, 168}, "(a)"),
        LabelMark(LightRed, {384, 210}, "(b)"),
        LabelMark(LightRed, {305, 150}, "v`"),
        LabelMark(LightRed, {310, 325}, "h"),
        LabelMark(LightRed, {294, 232}, "v=h`")},
       {Plane(ObliquePlane, QColor, Seg{{329, 155}, {236, 242}}, Seg{{332, 332}, {236, 242}},
              {{{265, 168}, "P`"}, {{255, 279}, "P"}}),
        Plane(ProfilePlane, SColor, Seg{{319, 242}, {319, 149}}, Seg{{319, 338}, {319, 242}},
              {{{355, 170}, "Q=Q`"}}),
        Plane(ParallelToGroundLine, TColor, Seg{{407, 164}, {240, 164}}, Seg{{407, 320}, {240, 320}},
              {{{413, 137}, "S`"}, {{413, 296}, "S"}})}},
      // Horizontal line.
      {{},
       {Plane(ObliquePlane, PColor, Seg{{305, 164}, {185, 241}}, Seg{{321, 282}, {187, 242}},
              {{{255, 156}, "P`"}, {{275, 276}, "P"}}, 3),
        Plane(HorizontalPlane, QColor, Seg{{445, 214}, {186, 214}}, std::nullopt, {{{380, 177}, "Q`"}}, 3),
        Plane(PerpendicularToH, SColor, Seg{{226, 242}, {226, 159}}, Seg{{338, 276}, {226, 242}},
              {{{196, 155}, "S`"}, {{329, 280}, "S"}}, 3)}},
      // Frontal line.
      {{},
       {Plane(ObliquePlane, PColor, Seg{{304, 154}, {216, 242}}, Seg{{351, 314}, {216, 242}},
              {{{250, 158}, "P`"}, {{280, 288}, "P"}}),
        Plane(FrontalPlane, QColor, std::nullopt, Seg{{367, 268}, {203, 268}}, {{{183, 245}, "Q"}}),
        Plane(PerpendicularToV, SColor, Seg{{350, 157}, {265, 242}}, Seg{{265, 317}, {265, 242}},
              {{{303, 156}, "S`"}, {{242, 279}, "S"}})}},
      // Line through the ground line.
      {{},
       {Plane(ObliquePlane, PColor, Seg{{355, 148}, {272, 242}}, Seg{{383, 339}, {272, 242}},
              {{{303, 144}, "P`"}, {{291, 276}, "P"}}),
        Plane(PerpendicularToH, QColor, Seg{{272, 242}, {272, 153}}, Seg{{391, 300}, {272, 242}},
              {{{243, 163}, "Q`"}, {{382, 263}, "Q"}}),
        Plane(PerpendicularToV, SColor, Seg{{391, 183}, {272, 242}}, Seg{{272, 242}, {272, 334}},
              {{{355, 203}, "S`"}, {{253, 268}, "S"}}),
        Plane(ThroughGroundLine, TColor, Seg{{430, 242}, {219, 242}}, Seg{{430, 242}, {219, 242}},
              {{{383, 206}, "T=T`"}})}},
      // Line parallel to the ground line; first a line of P meeting it, which
      // shows that P contains it.
      {{StrokeMark(LightRed, 1, {445, 242}, {335, 177}), StrokeMark(LightRed, 1, {445, 327}, {335, 242}),
        DottedMark(LightRed, {335, 242}, {335, 177}), DottedMark(LightRed, {445, 327}, {445, 242}),
        LabelMark(LightRed, {330, 160}, "v`"), LabelMark(LightRed, {327, 244}, "v"),
        LabelMark(LightRed, {450, 224}, "h`"), LabelMark(LightRed, {450, 310}, "h")},
       {Plane(ParallelToGroundLine, PColor, Seg{{435, 177}, {228, 177}}, Seg{{451, 327}, {222, 327}},
              {{{262, 137}, "P`"}, {{260, 292}, "P"}}),
        Plane(HorizontalPlane, QColor, Seg{{434, 213}, {231, 213}}, std::nullopt, {{{196, 198}, "Q`"}}),
        Plane(FrontalPlane, SColor, std::nullopt, Seg{{437, 288}, {231, 288}}, {{{259, 253}, "S"}}),
        Plane(ThroughGroundLine, TColor, Seg{{434, 242}, {229, 242}}, Seg{{434, 242}, {229, 242}},
              {{{150, 246}, "T=T`"}})}},
      // Line perpendicular to V.
      {{},
       {Plane(ProfilePlane, PColor, Seg{{320, 242}, {320, 178}}, Seg{{320, 333}, {320, 242}},
              {{{249, 161}, "P=P`"}}),
        Plane(HorizontalPlane, QColor, Seg{{417, 203}, {233, 203}}, std::nullopt, {{{368, 164}, "Q`"}}),
        Plane(PerpendicularToV, SColor, Seg{{338, 172}, {298, 242}}, Seg{{298, 334}, {298, 242}},
              {{{281, 207}, "S`"}, {{278, 279}, "S"}})}},
      // Vertical line.
      {{},
       {Plane(FrontalPlane, PColor, std::nullopt, Seg{{418, 287}, {225, 287}}, {{{385, 251}, "P"}}),
        Plane(PerpendicularToH, QColor, Seg{{274, 242}, {274, 159}}, Seg{{352, 318}, {274, 242}},
              {{{243, 156}, "Q`"}, {{321, 305}, "Q"}}),
        Plane(ProfilePlane, SColor, Seg{{320, 242}, {320, 151}}, Seg{{320, 319}, {320, 242}},
              {{{327, 152}, "S=S`"}})}},
  }};
  // A line parallel to a plane of projection has no trace there, so other conditions hold. The
  // oblique plane of the horizontal line has its horizontal trace parallel to the line's
  // horizontal projection, with slopes 40/134 and 57/189, both about 0.30. For the line parallel
  // to the ground line, plane P has its traces at height 65 and depth 85, and 29/65 + 46/85 is
  // about 0.99, near enough to 1 to contain the line within a pixel.
  return planes;
}

}  // namespace

// A kind outside 1 to 8 gets the empty entry 0, so the index never leaves the table.
const LineDrawing& LineDrawingOf(int k) { return Lines()[k >= 1 && k <= 8 ? k : 0]; }
const PlanesDrawing& PlanesDrawingOf(int k) { return Planes()[k >= 1 && k <= 8 ? k : 0]; }

void DrawLineKind(int k) {
  if (k < 1 || k > 8) return;
  const LineDrawing& d = LineDrawingOf(k);
  bgi::SetLineStyle(bgi::SolidLn, 0, 1);
  DrawSketch(d.sketch);
  // The table holds the untranslated name and the lookup happens at each drawing, since a name
  // translated while the static table was built would keep the language of that moment.
  WriteLabel(370, 128, machine::Translate(d.name), 15, bgi::SmallFont);
  bgi::SetLineStyle(bgi::SolidLn, 0, 1);
}

void DrawContainingPlanes(int k) {
  if (k < 1 || k > 8) return;
  const PlanesDrawing& d = PlanesDrawingOf(k);
  // The construction goes first so that the thick traces lie on top of it where they cross.
  DrawSketch(d.first);
  for (const PlaneDrawing& plane : d.planes) {
    // Set again for every plane, so that its traces start thick whatever line style drawing the
    // previous labels left behind.
    bgi::SetLineStyle(bgi::SolidLn, 0, 3);
    // A plane with a single trace, such as a horizontal or frontal one, has an empty value here,
    // which the test below skips.
    for (const std::optional<Seg>& s : {plane.vertical, plane.horizontal})
      if (s) PaintLine(s->a.x, s->a.y, s->b.x, s->b.y, plane.color);
    DrawSketch(plane.labels);
  }
  // Back to thin solid lines, so the thickness of the traces does not carry over into what is
  // drawn next.
  bgi::SetLineStyle(bgi::SolidLn, 0, 1);
}

}  // namespace lineplane
