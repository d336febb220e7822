// The emblems of the six programs, drawn with the graphics layer in a square
// of any size: each shows, in a few strokes, what its program teaches. The
// launcher's buttons and the desktop icons are drawn from them.
#include <cmath>
#include <vector>

#include "bgi/graph.h"
#include "launcher/launcher.h"

namespace launcher {

namespace {

// A square on screen with coordinates 0..100 across and down.
class Square {
 public:
  Square(int x, int y, int size, bool enabled) : x_(x), y_(y), size_(size), enabled_(enabled) {}

  int X(double u) const { return x_ + static_cast<int>(std::lround(u * size_ / 100.0)); }
  int Y(double v) const { return y_ + static_cast<int>(std::lround(v * size_ / 100.0)); }
  double Pixels(double units) const { return units * size_ / 100.0; }
  // Colours of lines and of fills; greys when disabled.
  int Ink(int c) const { return enabled_ ? c : bgi::DarkGray; }
  int Paint(int c) const { return enabled_ ? c : bgi::White; }

  // A straight stroke `width` units wide, drawn as a filled band.
  void Stroke(double u1, double v1, double u2, double v2, double width, int color) const {
    const double len = std::hypot(u2 - u1, v2 - v1);
    const double w = std::max(Pixels(width), 1.0);
    if (w <= 1.5 || len == 0) {
      bgi::SetLineStyle(bgi::SolidLn, 0, bgi::NormWidth);
      bgi::SetColor(Ink(color));
      bgi::Line(X(u1), Y(v1), X(u2), Y(v2));
      return;
    }
    // The band's corners, half the width either side of the centre line.
    const double nx = -(v2 - v1) / len * width / 2, ny = (u2 - u1) / len * width / 2;
    Polygon({{u1 + nx, v1 + ny}, {u2 + nx, v2 + ny}, {u2 - nx, v2 - ny}, {u1 - nx, v1 - ny}}, color, color,
            true);
  }

  // A filled polygon with an outline (fill and outline colours; a line colour
  // only when `ink` is set).
  void Polygon(const std::vector<std::pair<double, double>>& pts, int fill, int outline, bool ink) const {
    std::vector<bgi::PointType> p;
    for (const auto& [u, v] : pts) p.push_back({X(u), Y(v)});
    bgi::SetFillStyle(bgi::SolidFill, ink ? Ink(fill) : Paint(fill));
    bgi::SetColor(Ink(outline));
    bgi::SetLineStyle(bgi::SolidLn, 0, bgi::NormWidth);
    bgi::FillPoly(static_cast<int>(p.size()), p.data());
  }

  // A filled polygon with its edges drawn in blue.
  void Quad(const std::vector<std::pair<double, double>>& pts, int fill) const {
    Polygon(pts, fill, fill, false);
    for (std::size_t i = 0; i < pts.size(); ++i) {
      const auto& [u1, v1] = pts[i];
      const auto& [u2, v2] = pts[(i + 1) % pts.size()];
      Stroke(u1, v1, u2, v2, 2, bgi::Blue);
    }
  }

  // A filled disc of radius r units.
  void Dot(double u, double v, double r, int color) const {
    std::vector<std::pair<double, double>> pts;
    const int n = 16;
    for (int i = 0; i < n; ++i) {
      const double a = 2 * M_PI * i / n;
      pts.push_back({u + r * std::cos(a), v + r * std::sin(a)});
    }
    Polygon(pts, color, color, true);
  }

  // A circle outline `width` units thick, as short strokes (dashed: every
  // other one left out).
  void Ring(double u, double v, double r, double width, int color, bool dashed = false) const {
    const int n = 48;
    for (int i = 0; i < n; ++i) {
      if (dashed && i % 2) continue;
      const double a1 = 2 * M_PI * i / n, a2 = 2 * M_PI * (i + 1) / n;
      Stroke(u + r * std::cos(a1), v + r * std::sin(a1), u + r * std::cos(a2), v + r * std::sin(a2), width,
             color);
    }
  }

 private:
  int x_, y_, size_;
  bool enabled_;
};

using bgi::Blue;
using bgi::Green;
using bgi::LightCyan;
using bgi::LightGreen;
using bgi::Red;
using bgi::White;

// The ground line of the two-view system with its end marks.
void GroundLine(const Square& s, double v) {
  s.Stroke(6, v, 94, v, 2.5, Blue);
  s.Stroke(6, v + 4, 16, v + 4, 2, Blue);
  s.Stroke(84, v + 4, 94, v + 4, 2, Blue);
}

// Points and lines: a point's two projections on one reference line, a
// segment's two projections, either side of the ground line.
void PointLine(const Square& s) {
  GroundLine(s, 50);
  s.Stroke(30, 20, 30, 80, 1, bgi::DarkGray);
  s.Stroke(56, 14, 56, 86, 1, bgi::DarkGray);
  s.Stroke(86, 34, 86, 68, 1, bgi::DarkGray);
  s.Stroke(56, 14, 86, 34, 4, Green);
  s.Stroke(56, 86, 86, 68, 4, Green);
  s.Dot(30, 22, 6, Red);
  s.Dot(30, 78, 6, Red);
}

// Lines in planes: a plane in perspective with a line lying in it.
void LinePlane(const Square& s) {
  s.Quad({{6, 76}, {38, 24}, {94, 24}, {62, 76}}, LightCyan);
  s.Stroke(20, 66, 82, 34, 5, Red);
  s.Dot(20, 66, 5, Red);
  s.Dot(82, 34, 5, Red);
}

// Intersection of planes: a horizontal plate through a vertical one, the
// line they share in red; the front part of the horizontal plate hides the
// foot of the vertical one.
void PlaneCut(const Square& s) {
  const std::vector<std::pair<double, double>> horizontal{{6, 72}, {54, 58}, {94, 22}, {46, 36}};
  const std::vector<std::pair<double, double>> vertical{{26, 22}, {74, 8}, {74, 64}, {26, 78}};
  const std::vector<std::pair<double, double>> front{{6, 72}, {54, 58}, {74, 40}, {26, 54}};
  s.Quad(horizontal, LightCyan);
  s.Quad(vertical, LightGreen);
  s.Quad(front, LightCyan);
  s.Stroke(26, 54, 74, 40, 5, Red);
}

// Tangencies: a circle, a line tangent to it, and a second circle tangent to
// both, with the points of tangency.
void Tangency(const Square& s) {
  // Circle (38, 58) r 30; the line y = 28 touches it at (38, 28); the circle
  // of radius 17 below the line at y = 45 touching both has its centre 47
  // from (38, 58): x = 38 + sqrt(47^2 - 13^2).
  const double cx = 38 + std::sqrt(47.0 * 47 - 13.0 * 13);
  s.Stroke(4, 28, 96, 28, 3, Green);
  s.Ring(38, 58, 30, 3, Blue);
  s.Ring(cx, 45, 17, 3, Red);
  s.Dot(38, 28, 4, bgi::Black);
  s.Dot(cx, 28, 4, bgi::Black);
  const double t = 30.0 / 47;  // the circles touch on the line of centres
  s.Dot(38 + (cx - 38) * t, 58 + (45 - 58) * t, 4, bgi::Black);
}

// Inversion: the circle of inversion, its centre, a point and its inverse on
// one ray (|OP| |OP'| = r squared).
void Inversion(const Square& s) {
  const double ox = 30, oy = 62, r = 28, px = 88, py = 30;
  const double d = std::hypot(px - ox, py - oy), k = r * r / (d * d);
  s.Ring(ox, oy, r, 2.5, Blue, true);
  s.Stroke(ox, oy, px, py, 1.5, bgi::DarkGray);
  s.Dot(ox, oy, 4.5, Blue);
  s.Dot(px, py, 6, Red);
  s.Dot(ox + (px - ox) * k, oy + (py - oy) * k, 6, Green);
}

// Views: the six views laid out as the net of a cube round the front view.
void Views(const Square& s) {
  const double c = 21, u0 = 8, v0 = 18;
  const int cells[6][2] = {{1, 0}, {0, 1}, {1, 1}, {2, 1}, {3, 1}, {1, 2}};
  for (const auto& cell : cells) {
    const double u = u0 + c * cell[0], v = v0 + c * cell[1];
    const bool front = cell[0] == 1 && cell[1] == 1;
    s.Quad({{u, v}, {u + c, v}, {u + c, v + c}, {u, v + c}}, front ? LightCyan : White);
  }
  // The front view shows a step of the object.
  s.Stroke(u0 + c + 4, v0 + 2 * c - 5, u0 + c + 4, v0 + c + 9, 2.5, Red);
  s.Stroke(u0 + c + 4, v0 + c + 9, u0 + 2 * c - 4, v0 + c + 9, 2.5, Red);
}

// The launcher: a set square and a compass's circle, the tools of the subject.
void Suite(const Square& s) {
  s.Quad({{10, 86}, {10, 14}, {82, 86}}, LightCyan);
  s.Quad({{22, 74}, {22, 43}, {53, 74}}, White);
  s.Ring(66, 40, 24, 4, Red);
  s.Dot(66, 40, 4, bgi::Black);
  s.Stroke(66, 40, 83, 23, 2, bgi::Black);
}

}  // namespace

void DrawEmblem(int index, int x, int y, int size, bool enabled) {
  const Square s(x, y, size, enabled);
  switch (index) {
    case 0: PointLine(s); break;
    case 1: LinePlane(s); break;
    case 2: PlaneCut(s); break;
    case 3: Tangency(s); break;
    case 4: Inversion(s); break;
    case 5: Views(s); break;
    case LauncherEmblem: Suite(s); break;
    default: break;
  }
  bgi::SetLineStyle(bgi::SolidLn, 0, bgi::NormWidth);
}

}  // namespace launcher
