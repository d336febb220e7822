/*
 * Holds the table of worked figures, one for each unordered pair of the eight kinds of plane, and
 * finds a figure by its code. An entry joins the answer number, the two planes as numbers for the
 * sketch, the strokes and labels of the two-view drawing, and the caption. The table is built on
 * the first request and kept for the rest of the program, so the pointers handed out stay valid.
 * Plane numbers and strokes state the same geometry twice, and nothing checks one against the
 * other: whoever moves a trace must change both.
 */
#include "planecut/cases.h"

#include <algorithm>

#include "machine/i18n.h"
#include "planecut/planecut.h"

namespace planecut {
namespace {

// The role comes second here but last in Stroke, so the order of the braces matters. The casts are
// needed because braces refuse to narrow an int; they check nothing, so colours must fit 8 bits
// and coordinates 16.
Stroke Make(Ink ink, Role role, int c, int x1, int y1, int x2, int y2) {
  return {ink,
          static_cast<std::int8_t>(c),
          static_cast<std::int16_t>(x1),
          static_cast<std::int16_t>(y1),
          static_cast<std::int16_t>(x2),
          static_cast<std::int16_t>(y2),
          role};
}

// Stroke shorthands, named after the ink: thick, thin (L), dotted, a point,
// an arc; the thick strokes of the traces of the first and second plane (T1,
// T2) and of the intersection line (TI) say so.
Stroke T(int c, int x1, int y1, int x2, int y2) {
  // Thick but not a trace: the profile-view figures (22, 28, 58 and 68) use it for the planes seen
  // edge-on.
  return Make(Ink::Thick, Role::Construction, c, x1, y1, x2, y2);
}
// First and second follow the order of the planes in Sk, not the letters P and Q. In figure 18 the
// oblique plane is the second one, drawn with T2, yet its labels are P and P`.
Stroke T1(int c, int x1, int y1, int x2, int y2) {
  return Make(Ink::Thick, Role::FirstTrace, c, x1, y1, x2, y2);
}
Stroke T2(int c, int x1, int y1, int x2, int y2) {
  return Make(Ink::Thick, Role::SecondTrace, c, x1, y1, x2, y2);
}
Stroke TI(int c, int x1, int y1, int x2, int y2) {
  return Make(Ink::Thick, Role::Intersection, c, x1, y1, x2, y2);
}
Stroke L(int c, int x1, int y1, int x2, int y2) {
  return Make(Ink::Thin, Role::Construction, c, x1, y1, x2, y2);
}
Stroke D(int c, int x1, int y1, int x2, int y2) {
  return Make(Ink::Dotted, Role::Construction, c, x1, y1, x2, y2);
}
// A point needs one position, so the second pair of coordinates stays 0.
Stroke P(int c, int x, int y) { return Make(Ink::Point, Role::Construction, c, x, y, 0, 0); }
// The radius travels in the x2 field and y2 stays 0, so code that shifts or scales strokes must
// not treat an arc's second pair as a position.
Stroke A(int c, int cx, int cy, int r) { return Make(Ink::Arc, Role::Construction, c, cx, cy, r, 0); }

// Three caption lines, 20 units apart, for the figures that need no places of their own.
constexpr std::array<Corner, 3> kCaptionAt{{{25, 355}, {25, 375}, {25, 395}}};

// The colours follow their planes and normally repeat those of the T1 and T2 strokes. `aux` is
// given by figure 18 alone, together with AuxiliaryHorizontal.
Sketch Sk(Plane3 first, int c1, Plane3 second, int c2, CutLine cut = CutLine::Usual,
          SketchExtra extra = SketchExtra::None, double aux = 0) {
  return {first, c1, second, c2, cut, extra, aux};
}

// Answer numbers (AnswerList).
enum : int {
  // The numbers are stored in the figures as the right answer, so they must keep matching the
  // order of AnswerList. RNone serves the three pairs of parallel planes, 55, 66 and 77.
  RObl = 1,
  RPar = 2,
  RVert = 3,
  RPunta = 4,
  RHor = 5,
  RFront = 6,
  RPerf = 7,
  RCorta = 8,
  RLT = 9,
  RNone = 10
};

// The ground line is at y = 187: a vertical projection lies above it by its height, a horizontal
// one below it by its depth, and the two projections of a point share their x. The plane numbers
// are read off the traces. ObliquePlane(45, 154, 77, 170, 312) meets the ground line at x = 45,
// its vertical trace ends at (154, 77) and its horizontal one at (170, 312). Drawn ends may stop a
// few units short of the exact place.
std::vector<CaseFigure> Build() {
  // The tens digit of a code is one kind of plane and the units digit the other, the smaller
  // first: 1 oblique, 2 parallel to the ground line, 3 vertical projecting, 4 horizontal
  // projecting, 5 horizontal, 6 frontal, 7 profile, 8 through the ground line. In figure 11 the
  // vertical traces meet near (141, 91) and the horizontal ones near (94, 235). Each point's other
  // projection is on the ground line, so i` joins (94, 187) to (141, 91) and i joins (94, 235) to
  // (141, 187).
  std::vector<CaseFigure> f;

  // 11: two oblique planes, by the meeting points of their traces.
  f.push_back({11,
               RObl,
               Sk(ObliquePlane(45, 154, 77, 170, 312), 12, ObliquePlane(189, 124, 58, 42, 261), 10),
               {T1(12, 45, 186, 154, 77), T1(12, 170, 312, 45, 187), T2(10, 189, 187, 124, 58),
                T2(10, 42, 261, 189, 187), P(14, 141, 91), P(14, 141, 186), P(14, 94, 235), P(14, 94, 186),
                D(14, 94, 235, 94, 185), D(14, 141, 185, 141, 90), TI(13, 95, 183, 139, 92),
                TI(13, 96, 233, 140, 188)},
               {{92, 100, "P`"},
                {144, 259, "P"},
                {165, 107, "Q`"},
                {159, 206, "Q"},
                {121, 136, "i`"},
                {112, 191, "i"}},
               {N_("Intersección de"), N_("Plano Oblicuo"), N_("con Oblicuo")},
               {{{25, 356}, {25, 376}, {25, 396}}}});

  // The traces of the parallel plane are level, so the oblique traces are cut at y = 106 and y =
  // 272. Q` climbs 106 units over 151, so it has risen the 81 units to y = 106 near x = 156; Q
  // reaches 272 near x = 83.
  f.push_back(
      {12,
       RObl,
       Sk(ParallelPlane(106, 272), 12, ObliquePlane(40, 191, 81, 109, 326), 10),
       {T1(12, 42, 106, 187, 106), T1(12, 42, 272, 187, 272), T2(10, 40, 187, 191, 81),
        T2(10, 40, 187, 109, 326), P(14, 156, 106), P(14, 156, 186), P(14, 83, 271), P(14, 83, 187),
        D(14, 156, 106, 156, 186), D(14, 83, 271, 83, 187), TI(13, 83, 187, 156, 106),
        TI(13, 83, 271, 156, 186)},
       {{45, 86, "P`"}, {45, 275, "P"}, {180, 60, "Q`"}, {112, 300, "Q"}, {95, 123, "i`"}, {130, 224, "i"}},
       {N_("Intersección de"), N_("Plano Oblicuo con"), N_("Paralelo a L.T.")},
       kCaptionAt});

  // The first plane is seen edge-on from the front, so i` runs along P`. The vertical traces meet
  // where x - 50 = 184 - x, at x = 117 and y = 120. Q falls 114 units over 152, so at x = 50 it
  // has come down about 100, to y = 288.
  f.push_back(
      {13,
       RObl,
       Sk(VerticalProjectingPlane(50, 171, 66), 12, ObliquePlane(184, 65, 68, 32, 301), 10),
       {T1(12, 50, 187, 171, 66), T1(12, 50, 187, 50, 317), T2(10, 184, 187, 65, 68),
        T2(10, 184, 187, 32, 301), P(14, 117, 120), P(14, 117, 186), P(14, 50, 288), P(14, 50, 188),
        D(14, 117, 120, 117, 186), TI(13, 51, 187, 117, 121), TI(13, 50, 288, 117, 188)},
       {{174, 70, "P`"}, {56, 300, "P"}, {46, 72, "Q`"}, {30, 270, "Q"}, {70, 130, "i`"}, {94, 228, "i"}},
       {N_("Intersección de"), N_("Plano Oblicuo con"), N_("Proy. Vertical")},
       kCaptionAt});

  // Now the second plane is edge-on from above, so i runs along Q. Its vertical trace stands at x
  // = 149 and cuts P` at y = 81; the horizontal traces meet near (80, 256).
  f.push_back({14,
               RObl,
               Sk(ObliquePlane(45, 163, 67, 110, 318), 12, HorizontalProjectingPlane(149, 47, 289), 10),
               {T1(12, 45, 187, 163, 67), T1(12, 45, 187, 110, 318), T2(10, 149, 187, 149, 65),
                T2(10, 150, 186, 47, 289), P(14, 149, 81), P(14, 149, 187), P(14, 80, 256), P(14, 80, 187),
                D(14, 80, 256, 80, 187), TI(13, 80, 187, 149, 81), TI(13, 80, 256, 148, 188)},
               {{170, 70, "P`"}, {116, 296, "P"}, {112, 230, "Q=i"}, {128, 66, "Q`"}, {91, 111, "i`"}},
               {N_("Intersección de"), N_("Plano Oblicuo con"), N_("Proy. Horizontal")},
               kCaptionAt});

  // A horizontal plane has no horizontal trace, so there is one meeting point, (107, 138), and i
  // leaves its foot (107, 187) parallel to P. P goes down one unit for each unit across, and so
  // does i, 80 by 80 to (187, 267). The last stroke carries P on beyond its end at (179, 308).
  f.push_back({15,
               RHor,
               Sk(ObliquePlane(58, 168, 76, 179, 308), 12, HorizontalPlane(138), 10, CutLine::Colour12),
               {T1(12, 58, 187, 168, 76), T1(12, 58, 187, 179, 308), T2(10, 66, 138, 230, 138),
                P(15, 107, 138), P(15, 107, 187), P(15, 187, 138), P(15, 187, 267), D(14, 107, 138, 107, 187),
                D(14, 187, 138, 187, 267), TI(13, 107, 138, 187, 138), TI(13, 107, 187, 187, 267),
                T1(12, 106, 234, 188, 316)},
               {{144, 63, "P`"}, {178, 290, "P"}, {140, 118, "Q`=i`"}, {156, 210, "i"}},
               {N_("Intersección de"), N_("Horizontal con"), N_("Plano Oblicuo")},
               kCaptionAt});

  // The mirror of figure 15: a frontal plane has no vertical trace. P reaches y = 236 at x = 57 +
  // 49 = 106, and i` starts from the foot (106, 187) parallel to P`.
  f.push_back({16,
               RFront,
               Sk(ObliquePlane(57, 170, 73, 170, 300), 12, FrontalPlane(236), 10),
               {T1(12, 57, 187, 170, 73), T1(12, 57, 187, 170, 300), T2(10, 29, 236, 208, 236),
                P(14, 106, 187), P(14, 106, 235), P(14, 190, 236), P(14, 190, 104), D(14, 106, 187, 106, 235),
                D(14, 190, 236, 190, 104), TI(13, 106, 236, 190, 236), TI(13, 106, 187, 189, 104)},
               {{120, 78, "P`"}, {160, 140, "i`"}, {150, 240, "i"}, {130, 296, "P"}, {32, 241, "Q"}},
               {N_("Intersección de"), N_("Plano Oblicuo"), N_("con Frontal")},
               kCaptionAt});

  // Both projections fall on the line x = 133, so two strokes are needed, one above the ground
  // line and one below. They end where P` and P cross that line, near y = 99 and y = 275.
  f.push_back(
      {17,
       RPerf,
       Sk(ObliquePlane(45, 159, 72, 168, 309), 12, ProfilePlane(133), 10),
       {T1(12, 45, 187, 159, 72), T1(12, 45, 187, 168, 309), T2(10, 133, 73, 133, 309), P(14, 133, 99),
        P(14, 133, 187), P(14, 133, 275), TI(13, 133, 99, 133, 187), TI(13, 133, 187, 133, 276)},
       {{92, 104, "P`"}, {92, 262, "P"}, {28, 80, "Q=Q`=i=i`"}},
       {N_("Intersección de"), N_("Plano Oblicuo con"), N_("Plano de Perfil")},
       kCaptionAt});

  // The plane through the ground line is fixed by its point a, 54 units high and 74 deep. A level
  // auxiliary plane at y = 133, the last number of Sk, passes through a`. It cuts the oblique
  // plane in a line that starts at (116, 187) and runs parallel to its horizontal trace, and the
  // other plane in the level line y = 261. These meet near (189, 261), which goes up to (189,
  // 133). Joining that point to (61, 187), where the oblique plane cuts the ground line, gives
  // both projections.
  f.push_back(
      {18,
       RCorta,
       Sk(GroundLinePlane(133, 261), 12, ObliquePlane(61, 169, 79, 176, 302), 10, CutLine::Colour13,
          SketchExtra::AuxiliaryHorizontal, 133),
       {T1(12, 39, 187, 191, 187), T2(10, 61, 187, 169, 79), T2(10, 63, 189, 176, 302),
        L(7, 56, 133, 178, 133), L(7, 168, 133, 209, 133), L(7, 57, 261, 179, 261), L(7, 166, 261, 207, 261),
        L(7, 117, 189, 197, 269), P(12, 53, 133), P(12, 53, 261), P(7, 116, 133), P(7, 116, 187),
        P(7, 189, 261), P(7, 189, 133), D(7, 115, 133, 115, 187), D(7, 53, 133, 53, 261),
        D(7, 190, 133, 190, 261), TI(13, 62, 187, 186, 135), TI(13, 63, 188, 186, 260)},
       {{148, 63, "P`"},
        {150, 300, "P"},
        {123, 168, "Q=Q`"},
        {33, 118, "a`"},
        {36, 264, "a"},
        {124, 138, "i`"},
        {126, 234, "i"}},
       {N_("Intersección de"), N_("p. que pasa por"), N_("L.T. con oblicuo")},
       kCaptionAt});

  // 22: two planes parallel to the ground line, by a profile view.
  f.push_back({22,
               RPar,
               Sk(ParallelPlane(98, 234), 12, ParallelPlane(146, 286), 10),
               {T1(12, 196, 98, 33, 98),
                T1(12, 196, 234, 33, 234),
                T2(10, 195, 146, 33, 146),
                T2(10, 195, 286, 33, 286),
                L(1, 116, 323, 116, 63),
                A(1, 115, 187, 47),
                A(1, 116, 187, 99),
                T(12, 163, 187, 117, 99),
                T(10, 215, 187, 116, 146),
                P(14, 148, 159),
                P(14, 148, 187),
                P(14, 116, 159),
                D(14, 148, 187, 148, 159),
                D(14, 145, 159, 117, 159),
                A(1, 116, 187, 32),
                TI(13, 113, 159, 45, 159),
                TI(13, 183, 159, 152, 159),
                TI(13, 182, 219, 46, 219),
                P(14, 182, 159),
                P(14, 182, 219),
                P(14, 46, 219),
                P(14, 46, 159),
                D(14, 46, 219, 46, 159),
                D(14, 182, 219, 182, 159)},
               {{68, 73, "P`"},
                {66, 122, "Q`"},
                {68, 238, "P"},
                {67, 290, "Q"},
                {69, 164, "i`"},
                {71, 195, "i"},
                {194, 159, "Q\""},
                {137, 107, "P\""},
                {156, 128, "i\""}},
               {N_("Intersección de"), N_("Paralelo a L.T. con"), N_("Paralelo a L.T.")},
               {{{24, 352}, {24, 372}, {24, 392}}}});

  // The vertical projecting plane holds i` on P`. P` reaches y = 107 near x = 153, and the
  // horizontal trace at x = 75 meets the other plane's at y = 272, so i joins (75, 271) to the
  // foot of the first point.
  f.push_back({23,
               RObl,
               Sk(VerticalProjectingPlane(75, 182, 79), 12, ParallelPlane(107, 272), 10),
               {T1(12, 75, 186, 182, 79), T1(12, 75, 187, 75, 318), T2(10, 36, 107, 196, 107),
                T2(10, 36, 272, 196, 272), P(14, 153, 107), P(14, 153, 188), P(14, 75, 271), P(14, 75, 187),
                D(14, 153, 107, 153, 188), D(14, 75, 187, 75, 271), TI(13, 75, 186, 153, 108),
                TI(13, 76, 271, 153, 189)},
               {{70, 112, "P`=i`"}, {54, 296, "P"}, {125, 224, "i"}, {40, 88, "Q`"}, {40, 276, "Q"}},
               {N_("Intersección de"), N_("Proy. Vertical con"), N_("Paralelo a L.T.")},
               kCaptionAt});

  // Here i lies on the horizontal trace of the projecting plane, which goes down one unit for each
  // across: 269 - 187 = 82, so the meeting point is near x = 57 + 82 = 139. i` joins the foot of
  // that point to (57, 109).
  f.push_back({24,
               RObl,
               Sk(ParallelPlane(108, 269), 12, HorizontalProjectingPlane(57, 171, 302), 10),
               {T1(12, 37, 108, 198, 108), T1(12, 37, 269, 198, 269), T2(10, 57, 70, 57, 187),
                T2(10, 57, 188, 171, 302), P(14, 138, 187), P(14, 138, 269), P(14, 58, 109), P(14, 58, 186),
                D(14, 57, 109, 57, 186), D(14, 138, 187, 138, 269), TI(13, 57, 109, 138, 186),
                TI(13, 57, 188, 138, 269)},
               {{36, 72, "P`"}, {96, 200, "P=i"}, {170, 90, "Q`"}, {176, 272, "Q"}, {104, 130, "i`"}},
               {N_("Intersección de"), N_("Proy. Horizontal"), N_("y Paralelo a L.T.")},
               kCaptionAt});

  // The traces are parallel and meet nowhere, so the depth of i comes from the slope of the plane.
  // It drops 94 units over a depth of 88; at y = 145 the height is 42, which leaves a depth of 88
  // * (1 - 42 / 94), about 49, and i at y = 236.
  f.push_back({25,
               RPar,
               Sk(ParallelPlane(93, 275), 11, HorizontalPlane(145), 12, CutLine::Colour12),
               {T1(11, 42, 93, 197, 93), T1(11, 42, 275, 197, 275), T2(12, 41, 145, 197, 145), P(14, 59, 145),
                P(14, 174, 145), P(14, 59, 236), P(14, 174, 236), D(14, 59, 145, 59, 236),
                D(14, 175, 145, 175, 236), TI(13, 59, 145, 174, 145), TI(13, 59, 236, 174, 236)},
               {{44, 74, "P`"}, {44, 279, "P"}, {90, 126, "Q`=i`"}, {108, 241, "i"}},
               {N_("Intersección de"), N_("Horizontal con"), N_("Paralelo a L.T.")},
               kCaptionAt});

  // The same proportion the other way round. The frontal plane is 54 units deep, the other plane
  // 96 deep and 89 high, so the height is 89 * (1 - 54 / 96), about 39, and i` lies at y = 148.
  // The frontal plane is the first one here but carries the letter Q.
  f.push_back({26,
               RPar,
               Sk(FrontalPlane(241), 12, ParallelPlane(98, 283), 10),
               {T2(10, 33, 98, 201, 98), T2(10, 33, 283, 201, 283), T1(12, 33, 241, 202, 241), P(14, 45, 148),
                P(14, 190, 148), P(14, 45, 241), P(14, 190, 241), D(14, 45, 148, 45, 241),
                D(14, 190, 148, 190, 241), TI(13, 43, 148, 192, 148), TI(13, 43, 241, 192, 241)},
               {{40, 79, "P`"}, {110, 124, "i`"}, {100, 245, "Q=i"}, {40, 287, "P"}},
               {N_("Intersección de"), N_("Plano Frontal con"), N_("Paralelo a L.T.")},
               kCaptionAt});

  // The line x = 117 cuts the level traces at y = 97 and y = 287, the two trace points of the
  // intersection. The ends drawn go a unit or two beyond them.
  f.push_back({27,
               RPerf,
               Sk(ParallelPlane(97, 287), 12, ProfilePlane(117), 10),
               {T1(12, 36, 97, 196, 97), T1(12, 36, 287, 196, 287), T2(10, 117, 72, 117, 313), P(14, 117, 97),
                P(14, 117, 187), P(14, 117, 286), TI(13, 117, 95, 117, 187), TI(13, 117, 187, 117, 288)},
               {{40, 78, "P`"}, {40, 291, "P"}, {122, 130, "Q`=i`"}, {122, 230, "Q=i"}},
               {N_("Intersección de"), N_("Plano de Perfil"), N_("y Paralelo a L.T.")},
               kCaptionAt});

  // Solved in a profile view about the line x = 118, where arcs turn depths into distances to the
  // right. Point a, 78 deep and 102 high, goes to (196, 85), and the plane through the ground line
  // is the stroke from (118, 187) through it. The parallel plane, 55 deep, starts at 118 + 55 =
  // 173 and rises to (118, 100). The two cross at (148, 148), so i` lies at y = 148, and the depth
  // of 30 puts i at 187 + 30 = 217. Figure 22 works alike about x = 116.
  f.push_back({28,
               RPar,
               Sk(ParallelPlane(100, 242), 10, GroundLinePlane(85, 265), 12),
               {T1(10, 37, 100, 196, 100),
                T1(10, 37, 242, 196, 242),
                T2(12, 38, 187, 193, 187),
                P(12, 118, 85),
                P(12, 118, 265),
                D(12, 118, 85, 118, 265),
                A(12, 118, 187, 78),
                D(12, 196, 185, 196, 85),
                D(12, 194, 85, 120, 85),
                P(12, 196, 85),
                T(12, 118, 187, 208, 69),
                A(12, 118, 187, 55),
                T(10, 173, 187, 118, 100),
                D(10, 148, 187, 148, 148),
                A(10, 118, 187, 30),
                P(14, 57, 148),
                P(14, 57, 217),
                P(14, 179, 217),
                P(14, 179, 148),
                D(14, 57, 148, 57, 217),
                D(14, 179, 148, 179, 217),
                TI(13, 56, 148, 179, 148),
                TI(13, 56, 217, 179, 217)},
               {{40, 81, "P`"},
                {40, 246, "P"},
                {58, 191, "Q=Q`"},
                {100, 66, "a`"},
                {100, 268, "a"},
                {74, 129, "i`"},
                {74, 221, "i"}},
               {N_("Intersección de"), N_("p. q. pasa por L.T."), N_("y paralelo a L.T.")},
               kCaptionAt});

  // Both planes are edge-on from the front, so i` is the single point where the vertical traces
  // cross, near (112, 129). The line runs straight back from it, which makes i the upright stroke
  // at x = 112 below the ground line.
  f.push_back(
      {33,
       RPunta,
       Sk(VerticalProjectingPlane(55, 164, 77), 12, VerticalProjectingPlane(171, 65, 81), 10),
       {T1(12, 55, 186, 164, 77), T1(12, 55, 187, 55, 311), T2(10, 171, 187, 65, 81),
        T2(10, 171, 188, 171, 308), P(14, 112, 187), P(14, 112, 129), D(14, 112, 186, 112, 130),
        TI(13, 112, 188, 112, 305)},
       {{150, 59, "P`"}, {36, 290, "P"}, {54, 62, "Q`"}, {178, 288, "Q"}, {106, 104, "i`"}, {118, 270, "i"}},
       {N_("Intersección de"), N_("Proy. Vertical con"), N_("Proy. Vertical")},
       kCaptionAt});

  // Both projections are known at once: i` lies on the trace of the vertical projecting plane and
  // i on that of the horizontal projecting one. The trace rising from x = 56 gains one unit for
  // each across, so at x = 165 it is near y = 187 - 109 = 78.
  f.push_back({34,
               RObl,
               Sk(HorizontalProjectingPlane(165, 56, 296), 12, VerticalProjectingPlane(56, 185, 58), 10),
               {T1(12, 165, 59, 165, 186), T1(12, 165, 187, 56, 296), T2(10, 56, 187, 185, 58),
                T2(10, 56, 188, 56, 318), P(14, 165, 186), P(14, 165, 79), P(14, 57, 293), P(14, 57, 188),
                D(14, 58, 188, 58, 293), D(14, 165, 79, 165, 186), TI(13, 58, 186, 165, 79),
                TI(13, 58, 293, 165, 186)},
               {{172, 100, "P`"}, {116, 250, "P=i"}, {36, 302, "Q"}, {56, 120, "Q`=i`"}},
               {N_("Intersección de"), N_("Proy. Vertical con"), N_("Proy. Horizontal")},
               kCaptionAt});

  // Like figure 33, with a level trace as the second one. P` climbs the 187 - 132 = 55 units at
  // about one for one, so the point i` is near x = 61 + 55 = 116 and i hangs below it.
  f.push_back({35,
               RPunta,
               Sk(VerticalProjectingPlane(61, 167, 80), 12, HorizontalPlane(132), 10),
               {T1(12, 61, 186, 167, 80), T1(12, 62, 187, 62, 313), T2(10, 36, 132, 189, 132),
                P(14, 116, 132), D(14, 116, 188, 116, 130), TI(13, 116, 188, 116, 307)},
               {{145, 65, "P`"}, {42, 290, "P"}, {40, 112, "Q`"}, {100, 108, "i`"}, {121, 255, "i"}},
               {N_("Intersección de"), N_("Horizontal con"), N_("Proy. Vertical")},
               kCaptionAt});

  // i` runs along P` and i along the level trace Q, with no construction needed. The line begins
  // over the foot of P`, at (49, 187) and (49, 258).
  f.push_back({36,
               RFront,
               Sk(VerticalProjectingPlane(49, 160, 76), 12, FrontalPlane(259), 10),
               {T1(12, 49, 187, 160, 76), T1(12, 49, 187, 49, 309), T2(10, 32, 259, 195, 259), P(14, 49, 187),
                P(14, 49, 258), P(14, 151, 258), P(14, 151, 84), D(14, 49, 187, 49, 258),
                D(14, 151, 84, 151, 258), TI(13, 50, 259, 152, 259), TI(13, 50, 186, 152, 84)},
               {{63, 108, "P`=i`"}, {30, 290, "P"}, {100, 263, "Q=i"}},
               {N_("Intersección de"), N_("Plano Frontal con"), N_("Proy. Vertical")},
               kCaptionAt});

  // The profile plane is edge-on from the front too, so i` is a point: 134 - 59 = 75 across means
  // 75 up, y = 112. The sketch is told CutLine::None although the planes do meet.
  f.push_back({37,
               RPunta,
               Sk(ProfilePlane(134), 12, VerticalProjectingPlane(59, 167, 79), 10, CutLine::None),
               {T1(12, 134, 69, 134, 305), T2(10, 59, 187, 167, 79), T2(10, 59, 188, 59, 302),
                P(14, 134, 112), D(14, 134, 184, 134, 114), TI(13, 134, 188, 134, 286)},
               {{140, 280, "P=P`"}, {70, 110, "Q`"}, {40, 280, "Q"}, {140, 120, "i`"}},
               {N_("Intersección de"), N_("Proy. Vertical con"), N_("Plano de Perfil")},
               kCaptionAt});

  // The line passes through (50, 187), where the projecting plane crosses the ground line, so one
  // more point is enough. At the height of a`, y = 132, P` is at x = 105, and the depth of a gives
  // (105, 258). i` runs along P`; i goes from (50, 188) through that point on to (132, 294).
  f.push_back(
      {38,
       RCorta,
       Sk(VerticalProjectingPlane(50, 156, 81), 10, GroundLinePlane(132, 258), 12),
       {T1(10, 50, 187, 156, 81), T1(10, 50, 187, 50, 311), T2(12, 37, 187, 193, 187), P(12, 167, 132),
        P(12, 167, 258), D(12, 168, 132, 168, 258), L(7, 45, 132, 205, 132), L(7, 44, 258, 204, 258),
        L(7, 105, 189, 105, 314), P(7, 105, 133), P(7, 104, 258), P(14, 105, 133), P(14, 104, 258),
        D(14, 105, 186, 105, 136), TI(13, 50, 187, 137, 100), TI(13, 50, 188, 132, 294)},
       {{80, 92, "P`=i`"},
        {30, 290, "P"},
        {169, 196, "Q=Q`"},
        {174, 114, "a`"},
        {174, 262, "a"},
        {136, 290, "i"}},
       {N_("Intersección de"), N_("p. q. pasa por L.T."), N_("con proy. Vertical")},
       kCaptionAt});

  // The counterpart of figure 33 seen from above: the horizontal traces cross near (113, 247),
  // which is i as a point, and i` is the upright stroke above x = 113.
  f.push_back(
      {44,
       RVert,
       Sk(HorizontalProjectingPlane(53, 170, 304), 12, HorizontalProjectingPlane(172, 58, 302), 10),
       {T1(12, 53, 70, 53, 186), T1(12, 53, 187, 170, 304), T2(10, 172, 70, 172, 187),
        T2(10, 172, 187, 58, 302), P(14, 113, 187), P(14, 113, 247), D(14, 113, 242, 113, 190),
        TI(13, 113, 70, 113, 186)},
       {{30, 90, "P`"}, {150, 300, "P"}, {178, 90, "Q`"}, {40, 296, "Q"}, {120, 100, "i`"}, {110, 262, "i"}},
       {N_("Intersección de"), N_("Proy. Horizontal y"), N_("Proy. Horizontal")},
       kCaptionAt});

  // i` lies on the level trace at y = 123 and i on P, so the dotted lines at x = 68 and x = 158
  // merely tie the two together. FollowsPrevious stands in place of an x: the label reads on from
  // the one before it, giving i=Q, so the order of these two labels matters.
  f.push_back(
      {45,
       RHor,
       Sk(HorizontalProjectingPlane(67, 173, 293), 12, HorizontalPlane(123), 10, CutLine::TwiceYellow),
       {T2(10, 34, 123, 204, 123), T1(12, 67, 69, 67, 186), T1(12, 68, 188, 173, 293), P(14, 68, 123),
        P(14, 68, 187), P(14, 158, 278), P(14, 158, 124), D(10, 158, 276, 158, 123), D(10, 69, 190, 69, 122),
        TI(13, 67, 123, 164, 123), TI(13, 68, 188, 157, 277)},
       {{120, 104, "P`=i`"}, {121, 222, "i"}, {FollowsPrevious, 222, "=Q"}, {46, 80, "Q`"}},
       {N_("Intersección de"), N_("Horizontal con"), N_("Proy. Horizontal")},
       kCaptionAt});

  // i is a point, where P reaches the depth of the frontal plane: 242 - 187 = 55, so x is near 58
  // + 55 = 113. i` stands upright above it.
  f.push_back({46,
               RVert,
               Sk(HorizontalProjectingPlane(58, 180, 308), 12, FrontalPlane(242), 10),
               {T1(12, 58, 61, 58, 186), T1(12, 59, 187, 180, 308), T2(10, 32, 242, 194, 242),
                P(14, 113, 187), P(14, 113, 242), D(14, 113, 244, 113, 187), TI(13, 113, 68, 113, 186)},
               {{38, 80, "P`"}, {120, 100, "i`"}, {120, 222, "i"}, {148, 298, "P"}, {36, 246, "Q"}},
               {N_("Intersección de"), N_("Frontal con"), N_("Proy. Horizontal")},
               kCaptionAt});

  // The profile plane is the first one in the sketch but has the letter Q. P goes down 77 units
  // over 129, so at x = 142 it is 43 below the ground line; that point, (142, 230), is i.
  f.push_back({47,
               RVert,
               Sk(ProfilePlane(142), 12, HorizontalProjectingPlane(70, 199, 264), 10),
               {T1(12, 142, 70, 142, 309), T2(10, 69, 71, 69, 188), T2(10, 70, 187, 199, 264),
                P(14, 142, 230), D(14, 142, 230, 142, 186), TI(13, 143, 84, 143, 186)},
               {{48, 90, "P`"}, {92, 226, "P"}, {104, 52, "Q=Q`=i`"}, {146, 244, "i"}},
               {N_("Intersección de"), N_("Proy. Horizontal"), N_("y Plano de Perfil")},
               kCaptionAt});

  // Figure 38 with the views exchanged: a is 36 units deep, and P reaches that depth at x = 68 +
  // 36 = 104. With the height of a` this gives (104, 117), and i` goes from (68, 187) through it
  // on to (126, 74).
  f.push_back({48,
               RCorta,
               Sk(HorizontalProjectingPlane(68, 172, 291), 10, GroundLinePlane(117, 223), 12),
               {T1(10, 68, 72, 68, 187), T1(10, 68, 187, 172, 291), T2(12, 43, 187, 191, 187),
                P(12, 170, 117), P(12, 170, 223), D(12, 170, 117, 170, 223), L(7, 54, 116, 189, 116),
                L(7, 54, 223, 189, 223), L(7, 70, 189, 168, 287), P(14, 104, 117), P(14, 104, 223),
                D(14, 104, 117, 104, 223), TI(13, 68, 186, 126, 74), TI(13, 69, 188, 138, 257)},
               {{46, 90, "P`"},
                {152, 250, "P=i"},
                {27, 199, "Q=Q`"},
                {176, 96, "a`"},
                {176, 228, "a"},
                {104, 76, "i`"}},
               {N_("Intersección de"), N_("Proy. Horizontal y"), N_("p. q. pasa por L.T.")},
               kCaptionAt});

  // Parallel planes have no intersection to draw: no TI stroke, no cut line in the sketch and a
  // single caption line. The two null captions keep their places at (0, 0).
  f.push_back({55,
               RNone,
               Sk(HorizontalPlane(147), 12, HorizontalPlane(109), 10, CutLine::None),
               {T1(12, 43, 147, 190, 147), T2(10, 42, 109, 190, 109)},
               {{46, 128, "P`"}, {46, 90, "Q`"}},
               {N_("Son paralelos"), nullptr, nullptr},
               {{{39, 359}, {0, 0}, {0, 0}}}});

  // The frontal plane comes first but has the letter Q, and its trace is drawn in colour 10 while
  // the sketch gives it 11. i` and i simply lie on the two traces, at y = 104 and y = 243.
  f.push_back(
      {56,
       RPar,
       Sk(FrontalPlane(243), 11, HorizontalPlane(104), 12, CutLine::Colour12, SketchExtra::OutlineSecond),
       {T2(12, 44, 104, 194, 104), T1(10, 39, 243, 195, 243), P(14, 64, 105), P(14, 64, 242), P(14, 169, 105),
        P(14, 169, 242), D(14, 64, 105, 64, 242), D(14, 169, 105, 169, 242), TI(13, 62, 105, 169, 105),
        TI(13, 63, 242, 170, 242)},
       {{90, 84, "P`=i`"}, {96, 248, "Q=i"}},
       {N_("Intersección de"), N_("Horizontal con"), N_("Frontal")},
       {{{25, 358}, {25, 379}, {25, 399}}}});

  // The two traces cross at (121, 133), which is i`; the line runs straight back, so i is the
  // stroke at x = 121. The letters are again the other way round: the profile plane, second in the
  // sketch, is P.
  f.push_back({57,
               RPunta,
               Sk(HorizontalPlane(133), 11, ProfilePlane(121), 12, CutLine::WideYellow),
               {T1(11, 42, 133, 195, 133), T2(12, 121, 79, 121, 275), P(12, 121, 133),
                D(14, 121, 184, 121, 134), TI(13, 121, 188, 121, 275)},
               {{130, 250, "P=P`"}, {44, 112, "Q`"}, {126, 110, "i`"}, {100, 250, "i"}},
               {N_("Intersección de"), N_("Horizontal y"), N_("Plano de Perfil")},
               kCaptionAt});

  // The profile view of figure 28, about x = 118. The plane through the ground line rises 79 units
  // over a depth of 46, so at the height of the horizontal plane, 187 - 140 = 47, the depth is
  // about 27. The crossing is (146, 140), and the arc of 27 brings i to y = 214.
  f.push_back({58,
               RPar,
               Sk(HorizontalPlane(140), 12, GroundLinePlane(108, 233), 10),
               {T1(12, 43, 140, 192, 140),
                T2(10, 41, 187, 191, 187),
                P(10, 118, 108),
                P(10, 118, 233),
                D(10, 118, 230, 118, 110),
                A(10, 117, 187, 45),
                D(10, 160, 108, 120, 108),
                D(10, 163, 185, 163, 110),
                P(10, 164, 108),
                T(10, 118, 188, 190, 64),
                D(10, 146, 187, 146, 140),
                A(10, 117, 187, 27),
                P(14, 146, 140),
                P(14, 118, 214),
                P(14, 60, 140),
                P(14, 60, 214),
                P(14, 170, 140),
                P(14, 170, 214),
                D(14, 59, 140, 59, 214),
                D(14, 170, 140, 170, 214),
                TI(13, 59, 140, 169, 140),
                TI(13, 59, 214, 169, 214)},
               {{40, 120, "P`=i`"},
                {62, 192, "Q=Q`"},
                {98, 90, "a`"},
                {100, 236, "a"},
                {168, 112, "a``"},
                {152, 62, "Q``"},
                {79, 219, "i"}},
               {N_("Intersección de"), N_("Horizontal con"), N_("p. q. pasa por L.T.")},
               kCaptionAt});

  // Two frontal planes, seen as two level traces below the ground line; as in figure 55 there is
  // nothing to intersect.
  f.push_back({66,
               RNone,
               Sk(FrontalPlane(233), 12, FrontalPlane(272), 10, CutLine::None),
               {T1(12, 47, 233, 192, 233), T2(10, 46, 272, 192, 272)},
               {{50, 213, "P"}, {50, 276, "Q"}},
               {N_("Son paralelos"), nullptr, nullptr},
               {{{39, 360}, {0, 0}, {0, 0}}}});

  // i is the point where the traces cross, (113, 237), and i` stands above it. The second label
  // follows the first, so the two read P=P`=i`.
  f.push_back({67,
               RVert,
               Sk(ProfilePlane(113), 12, FrontalPlane(237), 10),
               {T1(12, 113, 79, 113, 300), T2(10, 28, 237, 203, 237), P(14, 113, 187), P(14, 114, 237),
                D(14, 113, 237, 113, 186), TI(13, 113, 91, 113, 187)},
               {{118, 100, "P="}, {FollowsPrevious, 100, "P`=i`"}, {120, 241, "i"}, {40, 241, "Q"}},
               {N_("Intersección de"), N_("Plano Frontal con"), N_("Plano de Perfil")},
               kCaptionAt});

  // Here the profile view starts from a known depth, 242 - 187 = 55, drawn as the upright stroke
  // at x = 116 + 55 = 171. The plane through the ground line rises 77 units over a depth of 36, so
  // at 55 it is about 118 high, and i` lies at y = 69.
  f.push_back({68,
               RPar,
               Sk(GroundLinePlane(110, 223), 12, FrontalPlane(242), 10, CutLine::Colour13),
               {T1(12, 51, 187, 185, 187),
                P(12, 116, 110),
                P(12, 116, 223),
                D(12, 116, 110, 116, 223),
                T2(10, 46, 242, 191, 242),
                A(12, 116, 187, 36),
                D(12, 150, 110, 119, 110),
                D(12, 152, 184, 152, 110),
                P(12, 152, 110),
                T(12, 116, 187, 175, 60),
                A(10, 116, 187, 55),
                T(10, 171, 60, 171, 187),
                P(14, 171, 69),
                P(14, 171, 242),
                P(14, 75, 69),
                P(14, 75, 242),
                D(14, 75, 69, 75, 242),
                D(14, 171, 69, 171, 242),
                TI(13, 74, 69, 176, 69),
                TI(13, 74, 242, 176, 242)},
               {{25, 193, "P=P`"}, {40, 248, "Q=i"}, {58, 56, "i`"}, {96, 92, "a`"}, {96, 222, "a"}},
               {N_("Intersección de"), N_("Frontal con plano"), N_("que pasa por L.T.")},
               kCaptionAt});

  // Two profile planes, parallel again; each one has both its traces on a single upright stroke.
  f.push_back({77,
               RNone,
               Sk(ProfilePlane(150), 12, ProfilePlane(80), 10, CutLine::None),
               {T2(10, 80, 84, 80, 285), T1(12, 150, 85, 150, 284)},
               {{156, 100, "P=P`"}, {26, 100, "Q=Q`"}},
               {N_("Son paralelos"), nullptr, nullptr},
               {{{42, 360}, {0, 0}, {0, 0}}}});

  // The plane contains the ground line, so a point may slide along that direction and stay in it.
  // Point a moves from x = 80 to the profile plane at x = 115, keeping y = 115 and y = 225.
  // Joining it to the ground line at (115, 187) gives both projections on the same upright.
  f.push_back({78,
               RCorta,
               Sk(ProfilePlane(115), 10, GroundLinePlane(115, 225), 12),
               {T1(10, 115, 93, 115, 289), T2(12, 42, 187, 193, 187), P(12, 80, 115), P(12, 80, 225),
                D(14, 80, 225, 80, 116), D(14, 112, 115, 83, 115), D(14, 112, 225, 83, 225), P(12, 115, 115),
                P(12, 115, 225), TI(13, 115, 185, 115, 118), TI(13, 115, 223, 115, 188)},
               {{119, 90, "P=P`=i=i`"}, {30, 193, "Q=Q`"}, {64, 96, "a`"}, {64, 230, "a"}},
               {N_("Intersección de"), N_("p. de perfil con p."), N_("que pasa por L.T.")},
               kCaptionAt});

  // Both planes contain the ground line, which is therefore the intersection. Their traces fall
  // together there, so they are drawn at y = 188 and y = 186, one on either side of it, to keep
  // both visible.
  f.push_back({88,
               RLT,
               Sk(GroundLinePlane(67, 217), 12, GroundLinePlane(87, 271), 10, CutLine::None),
               {T1(12, 41, 188, 192, 188), T2(10, 41, 186, 192, 186)},
               {{44, 159, "P=P`=Q=Q`=i=i`"}},
               {N_("Intersección de"), N_("p. q. pasa por L.T. y"), N_("p. q. pasa por L.T.")},
               kCaptionAt});

  return f;
}

}  // namespace

// Built on the first call and kept. The vector is const, so its elements do not move and
// references to them stay good.
const std::vector<CaseFigure>& CaseFigures() {
  static const std::vector<CaseFigure> figures = Build();
  return figures;
}

// Gives null both when FigureCode returns 0 and when no entry has the code, so callers must test
// the result. The figure belongs to the table and must not be deleted; with two entries of one
// code the earlier would win.
const CaseFigure* FindFigure(int code) {
  const int key = FigureCode(code);
  if (key == 0) return nullptr;
  const auto& all = CaseFigures();
  const auto it = std::find_if(all.begin(), all.end(), [&](const CaseFigure& c) { return c.code == key; });
  return it == all.end() ? nullptr : &*it;
}

}  // namespace planecut
