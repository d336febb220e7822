// The dihedral scene: the backgrounds of the left view, the drawing of a
// point or a segment in both drawings, and the information texts.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "bgi/graph.h"
#include "machine/cp437.h"
#include "machine/i18n.h"
#include "pointline/pointline.h"
#include "uikit/geometry.h"
#include "uikit/pictures.h"
#include "uikit/widgets.h"
#include "uikit/textbox.h"

namespace pointline {

void Dot(int x, int y, int color) {
  for (int dy = -2; dy <= 2; ++dy)
    for (int dx = -2; dx <= 2; ++dx)
      if (dx * dx + dy * dy <= 5) bgi::PutPixel(x + dx, y + dy, color);
}

void DrawScene(bool profile) {
  if (!profile) {
    bgi::SetColor(2);
    bgi::SetWriteMode(bgi::CopyPut);
    uikit::RestoreScreen();
    return;
  }
  // The frames in red as DrawFrames draws them; the guide lines and the
  // ground line in white.
  bgi::SetLineStyle(bgi::SolidLn, 0, 1);
  bgi::SetColor(GroundColor);
  bgi::Line(156, 92, 156, 383);
  bgi::Line(276, 238, 36, 238);
  DrawRightPanel(FrameColor, GroundColor);
  bgi::SetColor(FrameColor);
  DrawLeftPanel();
  DrawInfoPanel();
  DrawToolbarBoxes();
  DrawPictograms();
  // The two planes seen edge-on, named as the perspective names them; the
  // ground line is seen end-on, a point where they meet.
  bgi::SetFillStyle(bgi::SolidFill, 2);
  bgi::Bar(156, 92, 159, 383);
  bgi::Bar(37, 238, 278, 241);
  DrawPlaneWords(true);
  bgi::SetColor(GroundColor);
  uikit::SaveScreen();
}

void DrawFrames() {
  const int saved = bgi::GetColor();
  bgi::SetColor(FrameColor);
  DrawLeftPanel();
  DrawInfoPanel();
  bgi::SetColor(saved);
}

PointPixels PlacePoint(const Point3& p, bool profile) {
  const Pixel o = profile ? Pixel{OriginX, OriginY} : PerspectiveOrigin(p.Abscissa);
  PointPixels px;
  px.P3 = {o.x + p.Alejamiento, o.y - p.Cota};
  px.V3 = {o.x, o.y - p.Cota};
  px.H3 = {o.x + p.Alejamiento, o.y};
  px.Column = TwoViewX + p.Abscissa;
  px.H2 = {px.Column, GroundRow + p.Alejamiento};
  px.V2 = {px.Column, GroundRow - p.Cota};
  return px;
}

namespace {

// The two drawings each clip what they draw to their own frame, so that a
// point far out never runs over the spinner, the tool bar or the panels.
struct Frame {
  int x1, y1, x2, y2;
};
constexpr Frame kLeftView{3, 11, 317, 377};
constexpr Frame kRightView{357, 45, 613, 338};
Frame gFrame{0, 0, 639, 479};

void Enter(const Frame& f) {
  gFrame = f;
  bgi::SetViewPort(f.x1, f.y1, f.x2, f.y2, true);
}
void Leave() {
  gFrame = {0, 0, bgi::GetMaxX(), bgi::GetMaxY()};
  bgi::SetViewPort(0, 0, bgi::GetMaxX(), bgi::GetMaxY(), true);
}
// Screen pixels into the frame entered.
int FX(int x) { return x - gFrame.x1; }
int FY(int y) { return y - gFrame.y1; }

// A dotted light-red projection line with a dot at each end.
void ProjectionLine(Pixel a, Pixel b) {
  bgi::SetColor(12);
  bgi::SetLineStyle(bgi::DottedLn, 0, 1);
  bgi::Line(FX(a.x), FY(a.y), FX(b.x), FY(b.y));
  Dot(FX(a.x), FY(a.y), 12);
  Dot(FX(b.x), FY(b.y), 12);
}

void ProjectorsLeft(const PointPixels& px) {
  ProjectionLine(px.P3, px.V3);
  ProjectionLine(px.P3, px.H3);
  bgi::SetLineStyle(bgi::SolidLn, 0, 1);
}

void ProjectorsRight(const PointPixels& px) {
  ProjectionLine({px.Column, GroundRow}, px.H2);
  ProjectionLine({px.Column, GroundRow}, px.V2);
  bgi::SetLineStyle(bgi::SolidLn, 0, 1);
}

struct Box {
  int x1, y1, x2, y2;
  // The pixels kept free round it: more round a word, so that a label
  // beside it does not read as one more letter of it.
  int margin = 2;
  bool Meets(const Box& o, int gap) const {
    return x1 - gap <= o.x2 && o.x1 - gap <= x2 && y1 - gap <= o.y2 && o.y1 - gap <= y2;
  }
};

struct Stroke {
  Pixel a, b;
  // The distance a label keeps from it: more from the background's lines,
  // so that a letter is not squeezed into the corner of the planes.
  double clearance = 2.0;
};

// The distance from a stroke to a box (0 when the stroke enters it),
// sampled along the stroke.
double Clearance(const Stroke& s, const Box& b) {
  double best = 1e9;
  const int steps = std::max(1, static_cast<int>(std::hypot(s.b.x - s.a.x, s.b.y - s.a.y)));
  for (int i = 0; i <= steps; ++i) {
    const double x = s.a.x + (s.b.x - s.a.x) * static_cast<double>(i) / steps;
    const double y = s.a.y + (s.b.y - s.a.y) * static_cast<double>(i) / steps;
    const double dx = std::max({b.x1 - x, 0.0, x - b.x2}), dy = std::max({b.y1 - y, 0.0, y - b.y2});
    best = std::min(best, std::hypot(dx, dy));
  }
  return best;
}

// Where a label of w x h pixels goes beside its point p: in a corner
// (up-right, down-right, up-left, down-left) a few pixels out, inside its
// drawing's frame, clear of every stroke of its drawing and of the boxes
// taken before it (the background's words, the labels placed); among the
// clear corners the one farthest in angle from the lines that leave the
// point, and farther out when no corner is clear.
Pixel Beside(Pixel p, int w, int h, const std::vector<Pixel>& away, const std::vector<Stroke>& strokes,
             const std::vector<Pixel>& dots, const std::vector<Box>& placed, const Frame& frame) {
  struct Corner {
    int dx, dy;
  };
  constexpr Corner kCorners[] = {{1, -1}, {1, 1}, {-1, -1}, {-1, 1}};
  const auto angleScore = [&](const Corner& c) {
    double score = 180;
    for (const Pixel& d : away) {
      if (d.x == 0 && d.y == 0) continue;
      const double a = std::atan2(static_cast<double>(c.dy), c.dx) -
                       std::atan2(static_cast<double>(d.y), d.x);
      double deg = std::fmod(std::abs(a) * 180.0 / std::acos(-1.0), 360.0);
      if (deg > 180) deg = 360 - deg;
      score = std::min(score, deg);
    }
    return score;
  };
  // Beside the point: the four corners, then straight right, left, above
  // and below, each `gap` pixels out.
  const auto at = [&](int k, int gap) -> Pixel {
    switch (k) {
      case 4: return {p.x + gap + 1, p.y - h / 2};
      case 5: return {p.x - gap - 1 - w, p.y - h / 2};
      case 6: return {p.x - w / 2, p.y - gap - 1 - h};
      case 7: return {p.x - w / 2, p.y + gap + 1};
      default: {
        const Corner& c = kCorners[k];
        return {c.dx > 0 ? p.x + gap : p.x - gap - w, c.dy > 0 ? p.y + gap : p.y - gap - h};
      }
    }
  };
  constexpr Corner kSides[] = {{1, 0}, {-1, 0}, {0, -1}, {0, 1}};
  const auto direction = [&](int k) { return k < 4 ? kCorners[k] : kSides[k - 4]; };
  // Inside the frame and off the boxes taken, and with `keepOffStrokes` off
  // the drawing's strokes and dots too.
  const auto clearAt = [&](Pixel a, bool keepOffStrokes) {
    const Box box{a.x, a.y, a.x + w - 1, a.y + h - 1};
    bool clear = box.x1 > frame.x1 && box.y1 > frame.y1 && box.x2 < frame.x2 && box.y2 < frame.y2;
    for (const Box& o : placed) clear = clear && !box.Meets(o, o.margin);
    if (!keepOffStrokes) return clear;
    for (const Stroke& s : strokes) clear = clear && Clearance(s, box) >= s.clearance;
    // A dot reaches 2 pixels round its centre.
    for (const Pixel& d : dots) clear = clear && Clearance({d, d}, box) >= 4.0;
    return clear;
  };
  // Off everything if it can be; else at least off the words and the
  // other labels (a stroke crossed is still read, a word overprinted not).
  for (bool keepOffStrokes : {true, false}) {
    for (int gap = 3; gap <= 24; gap += 3) {
      for (int first : {0, 4}) {
        double bestScore = -1;
        Pixel best{};
        for (int k = first; k < first + 4; ++k) {
          const Pixel a = at(k, gap);
          const double score = angleScore(direction(k));
          if (clearAt(a, keepOffStrokes) && score > bestScore + 1e-9) {
            bestScore = score;
            best = a;
          }
        }
        if (bestScore >= 0) return best;
      }
    }
  }
  // Nowhere clear: the corner farthest from the point's own lines.
  double bestScore = -1;
  Pixel best{p.x + 3, p.y - 3 - h};
  for (int k = 0; k < 4; ++k) {
    const double score = angleScore(kCorners[k]);
    if (score > bestScore + 1e-9) {
      bestScore = score;
      best = at(k, 3);
    }
  }
  return best;
}

Pixel Minus(Pixel a, Pixel b) { return {a.x - b.x, a.y - b.y}; }

}  // namespace

std::vector<FigureLabel> FigureLabels(bool isPoint, const Point3& a, const Point3& b) {
  std::vector<FigureLabel> labels;
  const PointPixels pa = PlacePoint(a, State.ProfileView), pb = PlacePoint(b, State.ProfileView);
  const int upperW = bgi::TextWidth("A"), upperH = bgi::TextHeight("A");
  const bgi::TextSettingsType saved = uikit::CurrentTextSettings();
  bgi::SetTextStyle(bgi::DefaultFont, bgi::HorizDir, 1);
  const int lowerW = bgi::TextWidth("a"), primeW = bgi::TextWidth("a'"), lowerH = bgi::TextHeight("a");
  uikit::RestoreTextStyle(saved);
  const int ends = isPoint ? 1 : 2;
  // The strokes of each drawing, as DrawFigure draws them, and the ground
  // line of the two-view drawing.
  std::vector<Stroke> left, right{{{356, GroundRow}, {614, GroundRow}}};
  // The dots at the ends of the projection lines.
  std::vector<Pixel> leftDots, rightDots;
  for (int e = 0; e < ends; ++e) {
    const PointPixels& px = e == 0 ? pa : pb;
    left.push_back({px.P3, px.V3});
    left.push_back({px.P3, px.H3});
    right.push_back({{px.Column, GroundRow}, px.H2});
    right.push_back({{px.Column, GroundRow}, px.V2});
    leftDots.insert(leftDots.end(), {px.P3, px.V3, px.H3});
    rightDots.insert(rightDots.end(), {{px.Column, GroundRow}, px.H2, px.V2});
  }
  // The background's ground line: the perspective's, or the two planes seen
  // edge-on in the profile, bands 4 pixels wide (their two edges).
  if (State.ProfileView) {
    left.push_back({{156, 92}, {156, 383}, 3.0});
    left.push_back({{159, 92}, {159, 383}, 3.0});
    left.push_back({{36, 238}, {278, 238}, 3.0});
    left.push_back({{36, 241}, {278, 241}, 3.0});
  } else {
    left.push_back({PerspectiveOrigin(PlanesFirstAbscissa), PerspectiveOrigin(PlanesLastAbscissa), 3.0});
  }
  // A rotation's axis, as DrawVerticalAxis, DrawPerpendicularAxis and the
  // true length's axis through A draw it; its small circle in the plan or
  // the elevation counts as a dot.
  using Axis = PointlineState::Axis;
  const int at = State.AxisAt;
  switch (State.AxisShown) {
    case Axis::None: break;
    case Axis::Vertical:
      right.push_back({{478, GroundRow}, {478, 70}});
      rightDots.push_back({478, GroundRow + at});
      left.push_back({{OriginX + at, OriginY}, {OriginX + at, OriginY - 100}});
      left.push_back({{OriginX, OriginY}, {OriginX, OriginY - 100}});
      break;
    case Axis::Perpendicular:
      right.push_back({{478, GroundRow}, {478, 313}});
      rightDots.push_back({478, GroundRow - at});
      left.push_back({{157, OriginY - at}, {268, OriginY - at}});
      left.push_back({{157, OriginY}, {268, OriginY}});
      break;
    case Axis::ThroughA: {
      const PointPixels foot = PlacePoint({a.Abscissa, a.Alejamiento, 0}, State.ProfileView);
      right.push_back({{foot.Column, GroundRow}, {foot.Column, 70}});
      rightDots.push_back(foot.H2);
      left.push_back({foot.H3, {foot.H3.x, foot.H3.y - 110}});
      break;
    }
  }
  if (!isPoint) {
    left.push_back({pa.P3, pb.P3});
    if (!State.ProfileView) {
      left.push_back({pa.H3, pb.H3});
      left.push_back({pa.V3, pb.V3});
    }
    right.push_back({pa.H2, pb.H2});
    right.push_back({pa.V2, pb.V2});
  }
  // A projection on the ground line has its reference line leave it towards
  // the other projection: its label goes the other way. With both on the
  // line (a point of the ground line), a goes below it and a' above, as
  // the two projections are written.
  const auto alongReference = [](int otherRow, int bothOnLine) {
    return otherRow != GroundRow ? otherRow - GroundRow : bothOnLine;
  };
  // The background's words are taken, as the labels placed are.
  std::vector<Box> placedLeft, placedRight;
  for (const WordBox& w : PlaneWordBoxes(State.ProfileView))
    placedLeft.push_back({w.x1, w.y1, w.x2, w.y2, 5});
  const WordBox ground = GroundLineNameBox();
  placedRight.push_back({ground.x1, ground.y1, ground.x2, ground.y2, 5});
  // A point turned with its radius: the radius's other end is the axis's
  // foot, no point of the figure, and goes unnamed.
  const int named = State.RadiusToAxis ? 1 : ends;
  // The three drawings: the pictorial point, the plan, the elevation.
  for (int view = 0; view < 3; ++view) {
    for (int e = 0; e < named; ++e) {
      const PointPixels& me = e == 0 ? pa : pb;
      const PointPixels& them = e == 0 ? pb : pa;
      const char letter = e == 0 ? 'a' : 'b';
      FigureLabel l;
      Pixel at, to;
      std::vector<Pixel> away;
      int w = 0, h = 0;
      if (view == 0) {
        at = me.P3;
        to = them.P3;
        away = {Minus(me.V3, me.P3), Minus(me.H3, me.P3)};
        l.Text = std::string(1, static_cast<char>(letter - 'a' + 'A'));
        w = upperW;
        h = upperH;
      } else if (view == 1) {
        at = me.H2;
        to = them.H2;
        away = {Pixel{0, me.H2.y != GroundRow ? GroundRow - me.H2.y : alongReference(me.V2.y, -1)}};
        l.Text = std::string(1, letter);
        l.Small = true;
        w = lowerW;
        h = lowerH;
      } else {
        at = me.V2;
        to = them.V2;
        away = {Pixel{0, me.V2.y != GroundRow ? GroundRow - me.V2.y : alongReference(me.H2.y, 1)}};
        l.Text = std::string(1, letter) + "'";
        l.Small = true;
        w = primeW;
        h = lowerH;
      }
      if (!isPoint) away.push_back(Minus(to, at));
      std::vector<Box>& placed = view == 0 ? placedLeft : placedRight;
      l.At = Beside(at, w, h, away, view == 0 ? left : right, view == 0 ? leftDots : rightDots, placed,
                    view == 0 ? kLeftView : kRightView);
      l.Width = w;
      l.Height = h;
      l.Left = view == 0;
      placed.push_back({l.At.x, l.At.y, l.At.x + w - 1, l.At.y + h - 1});
      labels.push_back(l);
    }
  }
  return labels;
}

namespace {

void DrawLabels(bool isPoint, const Point3& a, const Point3& b) {
  if (!State.ShowLabels) return;
  bgi::SetColor(15);
  for (const FigureLabel& l : FigureLabels(isPoint, a, b)) {
    Enter(l.Left ? kLeftView : kRightView);
    if (l.Small) {
      const bgi::TextSettingsType saved = uikit::CurrentTextSettings();
      bgi::SetTextStyle(bgi::DefaultFont, bgi::HorizDir, 1);
      bgi::OutTextXY(FX(l.At.x), FY(l.At.y), l.Text);
      uikit::RestoreTextStyle(saved);
    } else {
      bgi::OutTextXY(FX(l.At.x), FY(l.At.y), l.Text);
    }
    Leave();
  }
}

void WhiteLine(Pixel a, Pixel b, int color) {
  const int saved = bgi::GetColor();
  bgi::SetColor(color);
  bgi::Line(FX(a.x), FY(a.y), FX(b.x), FY(b.y));
  bgi::SetColor(saved);
}

// A coordinate right-aligned in three characters.
std::string Three(int v) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%3d", v);
  return buf;
}

std::string Triple(const Point3& p) {
  return Three(p.Abscissa) + "," + Three(p.Alejamiento) + "," + Three(p.Cota) + ")";
}

}  // namespace

void DrawFigure(bool isPoint, const Point3& a, const Point3& b) {
  const PointPixels pa = PlacePoint(a, State.ProfileView), pb = PlacePoint(b, State.ProfileView);
  const int white = bgi::GetMaxColor();
  Enter(kLeftView);
  ProjectorsLeft(pa);
  if (!isPoint) {
    ProjectorsLeft(pb);
    WhiteLine(pa.P3, pb.P3, white);
    if (!State.ProfileView) {
      WhiteLine(pa.H3, pb.H3, 12);
      WhiteLine(pa.V3, pb.V3, 12);
    }
  }
  Leave();
  Enter(kRightView);
  ProjectorsRight(pa);
  if (!isPoint) {
    ProjectorsRight(pb);
    WhiteLine(pa.H2, pb.H2, white);
    WhiteLine(pa.V2, pb.V2, white);
  }
  Leave();
  DrawLabels(isPoint, a, b);
  bgi::SetColor(15);
}

void ShowPointInfo(int abscissa, int alejamiento, int cota) {
  const int saved = bgi::GetColor();
  bgi::SetColor(15);
  const std::string name = PointPosition(alejamiento, cota);
  if (!State.HideNames) {
    const uikit::TextBox box(329, 350, 635, 384);  // the info panel's upper part
    bgi::OutTextXY(338, 361, name);
  }
  bgi::OutTextXY(338, 434,
                 "A=(" + std::to_string(abscissa) + "," + std::to_string(alejamiento) + "," +
                     std::to_string(cota) + ")");
  bgi::SetColor(saved);
}

void ShowLineInfo() {
  const bgi::TextSettingsType saved = uikit::CurrentTextSettings();
  const int savedColor = bgi::GetColor();
  bgi::SetTextStyle(bgi::SmallFont, bgi::HorizDir, 6);
  bgi::SetColor(15);
  const std::string name = LineName(State.A, State.B);
  const std::string definition = LineDefinition(State.A, State.B);
  if (!State.HideNames) {
    {
      const uikit::TextBox box(329, 350, 635, 384);
      bgi::OutTextXY(338, 361, name);
    }
    // Above the two-view panel, within the screen.
    const uikit::TextBox box(320, 0, 639, 43);
    bgi::OutTextXY(338, 22, definition);
  }
  bgi::OutTextXY(338, 410, " A=(" + Triple(State.A));
  bgi::OutTextXY(338, 434, " B=(" + Triple(State.B));
  uikit::RestoreTextSettings(saved);
  bgi::SetColor(savedColor);
}

}  // namespace pointline
