/*
 * Models solids out of convex pieces, finds their edges and draws them as flat views and shaded
 * pictorials. A piece is a list of planes with outward normals, and a solid is the union of its
 * parts less the union of its holes. SolidEdges finds the edges in space, ViewLines projects them
 * for a camera and splits them into seen and hidden stretches with rays from FirstHit, and
 * DrawLines joins and draws them. ViewsRecords draws its pictures in the top left corner of the
 * screen and reads them back, so graphics must be started and that corner is overwritten.
 */
#include "views/solids.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "bgi/graph.h"

namespace views {

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec operator*(Vec a, double k) { return {a.x * k, a.y * k, a.z * k}; }
double Dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec Cross(Vec a, Vec b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
double Length(Vec a) { return std::sqrt(Dot(a, a)); }
Vec Unit(Vec a) { return a * (1.0 / Length(a)); }

// The plane through p with outward normal `out`, of any length but zero. The normal is made a unit
// vector, so n.p - d is a distance in model units, negative inside; the tolerances below count on
// that.
Plane Through(Vec p, Vec out) {
  const Vec n = Unit(out);
  return {n, Dot(n, p)};
}

// A convex polygon of points in the plane of axes a and b (0 x, 1 y, 2 z),
// extruded from c1 to c2 along the third axis c.
Convex Extrude(Profile pts, int a, int b, int c, double c1, double c2) {
  auto at = [&](double pa, double pb, double pc) {
    double v[3];
    v[a] = pa, v[b] = pb, v[c] = pc;
    return Vec{v[0], v[1], v[2]};
  };
  std::vector<std::pair<double, double>> p(pts);
  double ca = 0, cb = 0;
  for (const auto& q : p) ca += q.first, cb += q.second;
  ca /= p.size();
  cb /= p.size();
  Convex cv;
  for (std::size_t i = 0; i < p.size(); ++i) {
    const auto& q1 = p[i];
    const auto& q2 = p[(i + 1) % p.size()];
    // The outward normal of the side q1-q2: perpendicular to it, away from
    // the centre of the polygon.
    double na = q2.second - q1.second, nb = -(q2.first - q1.first);
    // Flipping by the centre lets the corners come in either turning sense. In a square from (0,0)
    // to (4,4), the side (0,0)-(4,0) gives (0,-4); its product with the way to the centre (2,2) is
    // -8, so it already points out.
    if (na * (ca - q1.first) + nb * (cb - q1.second) > 0) na = -na, nb = -nb;
    cv.planes.push_back(Through(at(q1.first, q1.second, 0), at(na, nb, 0)));
  }
  // The two end caps; c1 and c2 may come in either order.
  cv.planes.push_back(Through(at(0, 0, std::max(c1, c2)), at(0, 0, 1)));
  cv.planes.push_back(Through(at(0, 0, std::min(c1, c2)), at(0, 0, -1)));
  return cv;
}

bool InConvex(const Convex& c, Vec p) {
  for (const Plane& pl : c.planes)
    if (Dot(pl.n, p) > pl.d) return false;
  return true;
}

// The part of the ray origin + t d inside a convex piece.
struct Span {
  bool ok = false;
  // Clip narrows these bounds plane by plane from the whole line.
  double t0 = -kInf, t1 = kInf;
  // Normals of the planes that set t0 and t1: where the ray enters and where it leaves.
  Vec n0, n1;
};

// Cuts the ray by one plane after another, keeping the latest entry and the earliest exit. For a
// slab from x = 0 to 4 and a ray from x = -1 along +x, the plane at 0 gives entry t = 1 and the
// plane at 4 gives exit t = 5. With `open`, used for holes, merely touching the piece counts as a
// miss; parts are closed and a touch counts.
Span Clip(const Convex& c, Vec origin, Vec d, bool open) {
  Span s;
  for (const Plane& pl : c.planes) {
    const double den = Dot(pl.n, d);
    const double num = pl.d - Dot(pl.n, origin);
    if (std::fabs(den) < 1e-12) {
      // A ray parallel to this plane is wholly on one side of it: either the piece is missed, or
      // the plane sets no bound. Dividing by den would give no usable t.
      if (open ? num <= 1e-12 : num < -1e-12) return s;
      continue;
    }
    const double t = num / den;
    // A negative den means the ray runs against the outward normal, so it is entering through this
    // plane.
    if (den < 0) {
      if (t > s.t0) s.t0 = t, s.n0 = pl.n;
    } else if (t < s.t1) {
      s.t1 = t, s.n1 = pl.n;
    }
  }
  s.ok = open ? s.t0 < s.t1 - 1e-12 : s.t0 <= s.t1 + 1e-12;
  return s;
}

// Tells whether the line through p along the unit vector d is an edge of the finished solid, by
// walking a small circle around it and counting the samples inside. A box's edge has 16 of the 64
// inside, an inner corner 48, and a flat face 32.
bool IsCrease(const Solid& s, Vec p, Vec d) {
  // Any vector not parallel to d will do; when d.x is 0.6 or more, d cannot lie along y, so the
  // cross product never vanishes.
  const Vec helper = std::fabs(d.x) < 0.6 ? Vec{1, 0, 0} : Vec{0, 1, 0};
  const Vec u = Unit(Cross(d, helper));
  const Vec w = Cross(d, u);
  constexpr int kRays = 64;
  // Must stay well below the thinnest wall or step of a solid, or the circle would reach past it
  // into other faces.
  constexpr double kRadius = 1e-4;
  int inside = 0;
  for (int k = 0; k < kRays; ++k) {
    // The odd fraction keeps the samples off multiples of 45 degrees from u, where they would
    // often lie exactly on a face and be decided by rounding.
    const double a = 2 * M_PI * (k + 0.37) / kRays;
    inside += Inside(s, p + (u * std::cos(a) + w * std::sin(a)) * kRadius);
  }
  // All in, all out, or half (a flat face) is no edge.
  return inside != 0 && inside != kRays && inside != kRays / 2;
}

// A point of the picture plane in model units, u to the right and v upwards, before scaling to
// pixels.
struct Pt2 {
  double u, v;
};
double Cross2(Pt2 a, Pt2 b) { return a.u * b.v - a.v * b.u; }
Pt2 Minus(Pt2 a, Pt2 b) { return {a.u - b.u, a.v - b.v}; }

Pt2 Project(const Camera& c, Vec p) { return {Dot(p, c.r), Dot(p, c.u)}; }

struct Extent {
  // Starts inside out, so the first point sets all four bounds; without edges the widths come out
  // as minus infinity, which ViewScale turns into a scale of 1.
  double u0 = kInf, u1 = -kInf, v0 = kInf, v1 = -kInf;
};
Extent Extents(const std::vector<Segment>& edges, const Camera& c) {
  Extent e;
  for (const Segment& s : edges) {
    for (Vec p : {s.a, s.b}) {
      const Pt2 q = Project(c, p);
      e.u0 = std::min(e.u0, q.u), e.u1 = std::max(e.u1, q.u);
      e.v0 = std::min(e.v0, q.v), e.v1 = std::max(e.v1, q.v);
    }
  }
  return e;
}

int Round(double v) { return static_cast<int>(std::lround(v)); }

// A picture coordinate to its pixel, rounded once from the value the exact
// model gives: the noise of the arithmetic that found it (an edge split
// where another crosses it, a merged run's ends) is taken off first, so
// that one model coordinate falls on one pixel in every view.
int Pixel(double v) { return Round(std::round(v * 1e6) / 1e6); }

// Joins lines of one kind that lie on one line and overlap or touch, each
// written from its left (or lower) end, so that a dashed line drawn over
// another keeps one rhythm of dashes.
std::vector<ViewLine> Merged(const std::vector<ViewLine>& lines, bool visible) {
  struct Run {
    // Unit direction, signed distance of the line from the origin, and the two ends measured along
    // the direction. The line (5,2)-(1,2) is turned to run rightwards and becomes direction (1,0),
    // offset 2, from 1 to 5.
    double du, dv, offset, s0, s1;
  };
  std::vector<Run> runs;
  for (const ViewLine& l : lines) {
    if (l.visible != visible) continue;
    double u1 = l.u1, v1 = l.v1, u2 = l.u2, v2 = l.v2;
    // One direction for each line whatever way its edge ran; otherwise opposite directions would
    // fail the comparison below and never join. Upright lines are ordered by v.
    if (u2 < u1 - 1e-9 || (std::fabs(u2 - u1) <= 1e-9 && v2 < v1)) std::swap(u1, u2), std::swap(v1, v2);
    const double len = std::hypot(u2 - u1, v2 - v1);
    if (len < 1e-9) continue;
    const double du = (u2 - u1) / len, dv = (v2 - v1) / len;
    runs.push_back({du, dv, du * v1 - dv * u1, du * u1 + dv * v1, du * u2 + dv * v2});
  }
  std::vector<bool> used(runs.size(), false);
  std::vector<ViewLine> out;
  for (std::size_t i = 0; i < runs.size(); ++i) {
    if (used[i]) continue;
    std::vector<std::pair<double, double>> spans;
    // Starting at i itself guarantees at least one span, so spans[0] below exists.
    for (std::size_t j = i; j < runs.size(); ++j) {
      if (used[j] || std::fabs(runs[j].du - runs[i].du) > 1e-6 || std::fabs(runs[j].dv - runs[i].dv) > 1e-6 ||
          std::fabs(runs[j].offset - runs[i].offset) > 1e-6)
        continue;
      used[j] = true;
      spans.emplace_back(runs[j].s0, runs[j].s1);
    }
    std::sort(spans.begin(), spans.end());
    const Run& r = runs[i];
    auto emit = [&](double a, double b) {
      // The point at distance s along the line: s d + offset n, n = (-dv, du).
      out.push_back({a * r.du - r.offset * r.dv, a * r.dv + r.offset * r.du, b * r.du - r.offset * r.dv,
                     b * r.dv + r.offset * r.du, visible});
    };
    double a = spans[0].first, b = spans[0].second;
    for (const auto& sp : spans) {
      // Spans are sorted by start, so a gap here closes the run for good. With 1 to 5 and 5 to 9
      // one line from 1 to 9 results; with 1 to 5 and 6 to 9 there are two.
      if (sp.first > b + 1e-6) {
        emit(a, b);
        a = sp.first;
      }
      // The maximum matters when a span lies wholly within the run: it must not shorten it.
      b = std::max(b, sp.second);
    }
    emit(a, b);
  }
  return out;
}

// Draws the lines of a picture whose centre (cx, cy) shows picture point
// (uc, vc): the hidden ones dashed first, then the visible ones over them.
void DrawLines(const std::vector<ViewLine>& all, double cx, double cy, double uc, double vc, double scale,
               bool hiddenToo) {
  bgi::SetColor(LineColor);
  for (int pass = hiddenToo ? 0 : 1; pass < 2; ++pass) {
    bgi::SetLineStyle(pass == 0 ? bgi::DashedLn : bgi::SolidLn, 0, bgi::NormWidth);
    for (const ViewLine& l : Merged(all, pass == 1)) {
      // v grows upwards and screen rows downwards, hence the minus signs for the second
      // coordinate.
      bgi::Line(Pixel(cx + (l.u1 - uc) * scale), Pixel(cy - (l.v1 - vc) * scale),
                Pixel(cx + (l.u2 - uc) * scale), Pixel(cy - (l.v2 - vc) * scale));
    }
  }
  bgi::SetLineStyle(bgi::SolidLn, 0, bgi::NormWidth);
}

void Frame(int x1, int y1, int x2, int y2) {
  bgi::SetColor(FrameColor);
  bgi::Rectangle(x1, y1, x2, y2);
}

}  // namespace

// ---- pieces ------------------------------------------------------------------------------

Convex Box(double x1, double y1, double z1, double x2, double y2, double z2) {
  return PrismZ({{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}}, z1, z2);
}
// The profile pairs are (y, z) here, (x, z) for PrismY and (x, y) for PrismZ. The profile must be
// convex, since a piece is just what lies behind all its planes; a notch has to be made as a hole.
Convex PrismX(Profile yz, double x1, double x2) { return Extrude(yz, 1, 2, 0, x1, x2); }
Convex PrismY(Profile xz, double y1, double y2) { return Extrude(xz, 0, 2, 1, y1, y2); }
Convex PrismZ(Profile xy, double z1, double z2) { return Extrude(xy, 0, 1, 2, z1, z2); }

// Keeps what lies behind the plane, against `out`: cutting a box from x = 0 to 4 at (2,0,0) with
// out (1,0,0) leaves x up to 2. The piece comes by value, so the caller's own is unchanged, and
// the result is still convex.
Convex Cut(Convex c, Vec p, Vec out) {
  c.planes.push_back(Through(p, out));
  return c;
}

// ---- looking at a solid --------------------------------------------------------------------

Camera ViewCamera(View v) {
  switch (v) {
    case View::Front: return {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}};
    case View::Top: return {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}};
    case View::Bottom: return {{0, 0, 1}, {1, 0, 0}, {0, -1, 0}};
    case View::Left: return {{1, 0, 0}, {0, -1, 0}, {0, 0, 1}};
    case View::Right: return {{-1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    case View::Rear: return {{0, -1, 0}, {-1, 0, 0}, {0, 0, 1}};
  }
  return {};
}

// Looks down equally along the three axes from the right, front and top, so those are the box
// faces it shows. The two cross products give a level right vector and an up vector that leans
// towards +z.
Camera PictorialCamera() {
  const Vec d = Unit({-1, 1, -1});
  const Vec r = Unit(Cross(d, {0, 0, 1}));
  return {d, r, Cross(r, d)};
}

// Parts include their surface, holes do not, so the wall of a hole still belongs to the solid.
// Holes cut all parts, whatever the order. A hole must run past the face it opens in; one that
// ends flush with it leaves that face closed.
bool Inside(const Solid& s, Vec p) {
  bool in = false;
  for (const Convex& c : s.parts) in = in || InConvex(c, p);
  if (!in) return false;
  for (const Convex& h : s.holes) {
    bool strictly = true;
    for (const Plane& pl : h.planes) strictly = strictly && Dot(pl.n, p) < pl.d;
    if (strictly) return false;
  }
  return true;
}

// Finds the nearest surface on the ray through picture point (pu, pv). The ray starts in the plane
// through the model's origin, so depth is the dot product of the point with the direction and may
// be negative; ViewLines compares depths on that footing.
Hit FirstHit(const Solid& s, const Camera& c, double pu, double pv) {
  const Vec origin = c.r * pu + c.u * pv;
  std::vector<Span> parts, holes;
  for (const Convex& cv : s.parts)
    if (Span sp = Clip(cv, origin, c.d, false); sp.ok) parts.push_back(sp);
  if (parts.empty()) return {};
  for (const Convex& cv : s.holes)
    if (Span sp = Clip(cv, origin, c.d, true); sp.ok) holes.push_back(sp);
  // The slack leaves the ends of a hole's span out of the hole, so its far wall can count as
  // solid.
  auto solidAt = [&](double t) {
    bool in = false;
    for (const Span& p : parts) in = in || (p.t0 - 1e-9 <= t && t <= p.t1 + 1e-9);
    if (!in) return false;
    for (const Span& h : holes)
      if (h.t0 + 1e-9 < t && t < h.t1 - 1e-9) return false;
    return true;
  };
  Hit best;
  auto consider = [&](double t, Vec n) {
    if ((!best.hit || t < best.depth) && solidAt(t)) best = {true, t, n};
  };
  // The solid can begin only where the ray enters a part or leaves a hole. With a part from 0 to
  // 10 and a hole from -1 to 4, t = 0 falls in the hole and is refused, and the hole's exit at 4
  // is the hit. The exit normal is reversed to point out of the material, towards the viewer.
  for (const Span& p : parts) consider(p.t0, p.n0);
  for (const Span& h : holes) consider(h.t1, h.n1 * -1.0);
  return best;
}

// Tries the line where each two planes meet, keeps the stretch lying on both pieces, and lets
// IsCrease judge it bit by bit. Pieces that share a plane can give overlapping edges; Merged joins
// them when they are drawn.
std::vector<Segment> SolidEdges(const Solid& s) {
  std::vector<const Convex*> pieces;
  for (const Convex& c : s.parts) pieces.push_back(&c);
  for (const Convex& c : s.holes) pieces.push_back(&c);
  struct Face {
    const Plane* plane;
    std::size_t piece;
  };
  std::vector<Face> faces;
  for (std::size_t k = 0; k < pieces.size(); ++k)
    for (const Plane& p : pieces[k]->planes) faces.push_back({&p, k});

  std::vector<Segment> edges;
  for (std::size_t i = 0; i < faces.size(); ++i) {
    for (std::size_t j = i + 1; j < faces.size(); ++j) {
      const Plane& p = *faces[i].plane;
      const Plane& q = *faces[j].plane;
      const Vec n = Cross(p.n, q.n);
      const double n2 = Dot(n, n);
      // Parallel or coincident planes have no single line in common.
      if (n2 < 1e-12) continue;
      const Vec d = Unit(n);
      // The point of the line nearest the model's origin. For the planes x = 4 and y = 2 it is
      // (4,2,0).
      const Vec origin = (Cross(q.n, n) * p.d + Cross(n, p.n) * q.d) * (1.0 / n2);
      // The line's stretch on both faces.
      double t0 = -kInf, t1 = kInf;
      bool empty = false;
      for (std::size_t piece : {faces[i].piece, faces[j].piece}) {
        for (const Plane& pl : pieces[piece]->planes) {
          const double den = Dot(pl.n, d);
          const double num = pl.d - Dot(pl.n, origin);
          if (std::fabs(den) < 1e-12) {
            if (num < -1e-7) empty = true;
            continue;
          }
          const double t = num / den;
          if (den > 0) t1 = std::min(t1, t);
          else t0 = std::max(t0, t);
        }
      }
      // The pieces miss each other along this line or touch at no more than a point.
      if (empty || t1 - t0 < 1e-6) continue;
      // The crease can only begin or end where the line crosses a face.
      std::vector<double> cuts{t0, t1};
      for (const Convex* piece : pieces) {
        for (const Plane& pl : piece->planes) {
          const double den = Dot(pl.n, d);
          if (std::fabs(den) < 1e-12) continue;
          const double t = (pl.d - Dot(pl.n, origin)) / den;
          if (t > t0 && t < t1) cuts.push_back(t);
        }
      }
      std::sort(cuts.begin(), cuts.end());
      bool open = false;
      double start = 0;
      for (std::size_t k = 0; k + 1 < cuts.size(); ++k) {
        const double a = cuts[k], b = cuts[k + 1];
        if (b - a < 1e-9) continue;
        // Nothing around the line changes between two neighbouring cuts, so one test in the middle
        // settles the whole stretch.
        const bool crease = IsCrease(s, origin + d * ((a + b) / 2), d);
        // Neighbouring stretches that are creases are gathered into one segment, ended by the
        // first that is not.
        if (crease && !open) open = true, start = a;
        if (!crease && open) {
          open = false;
          edges.push_back({origin + d * start, origin + d * a});
        }
      }
      if (open) edges.push_back({origin + d * start, origin + d * t1});
    }
  }
  return edges;
}

// Positions along an edge are fractions t of its projection, 0 at e.a and 1 at e.b. Each line
// returned keeps the index of its edge.
std::vector<ViewLine> ViewLines(const Solid& s, const std::vector<Segment>& edges, const Camera& c) {
  std::vector<ViewLine> lines;
  for (std::size_t index = 0; index < edges.size(); ++index) {
    const Segment& e = edges[index];
    const Pt2 a = Project(c, e.a), b = Project(c, e.b);
    const Pt2 ab = Minus(b, a);
    const double len2 = ab.u * ab.u + ab.v * ab.v;
    if (len2 < 1e-12) continue;  // seen end on
    // Visibility changes only where the projection meets another edge's.
    std::vector<double> cuts{0, 1};
    for (const Segment& o : edges) {
      const Pt2 p = Project(c, o.a), q = Project(c, o.b);
      const Pt2 pq = Minus(q, p);
      const double den = Cross2(ab, pq);
      if (std::fabs(den) > 1e-12) {
        // Solves a + t ab = p + u pq. For (0,0)-(4,0) crossed by (1,-1)-(1,1), den is 8, t is 0.25
        // and u is 0.5: a cut a quarter of the way along.
        const double t = Cross2(Minus(p, a), pq) / den;
        const double u = Cross2(Minus(p, a), ab) / den;
        if (t > 0 && t < 1 && u > -1e-9 && u < 1 + 1e-9) cuts.push_back(t);
      } else if (std::fabs(Cross2(Minus(p, a), ab)) < 1e-9 * std::sqrt(len2)) {
        for (Pt2 r : {p, q}) {
          const Pt2 ar = Minus(r, a);
          const double t = (ar.u * ab.u + ar.v * ab.v) / len2;
          if (t > 0 && t < 1) cuts.push_back(t);
        }
      }
    }
    std::sort(cuts.begin(), cuts.end());
    const double len = std::sqrt(len2);
    const Pt2 normal{-ab.v / len, ab.u / len};
    auto visibleAt = [&](double t) {
      const Vec p = e.a + (e.b - e.a) * t;
      const Pt2 q = Project(c, p);
      const double depth = Dot(p, c.d);
      // The ray through the edge itself can fall either way by rounding, so both sides are probed
      // too. An outline is seen because one side misses the solid; an inner corner, whose faces
      // come nearer on both sides, is seen by the middle ray.
      for (double off : {0.0, 1e-3, -1e-3}) {
        const Hit h = FirstHit(s, c, q.u + off * normal.u, q.v + off * normal.v);
        if (!h.hit || h.depth >= depth - 1e-6) return true;
      }
      return false;
    };
    auto at = [&](double t) { return Pt2{a.u + ab.u * t, a.v + ab.v * t}; };
    // Visibility changes where the projection meets another edge's; where
    // an edge passes behind a face whose outline is no edge of the finished
    // solid it can change elsewhere too, so each stretch between crossings
    // is sampled and split by bisection where its samples differ.
    std::vector<std::pair<double, bool>> marks;  // where each run of one visibility starts
    for (std::size_t k = 0; k + 1 < cuts.size(); ++k) {
      const double t0 = cuts[k], t1 = cuts[k + 1];
      if (t1 - t0 < 1e-9) continue;
      constexpr int kSamples = 8;
      // Samples sit in the middle of eight equal parts, away from the cuts, where visibility is
      // ambiguous.
      double prevT = t0 + (t1 - t0) * 0.5 / kSamples;
      bool prev = visibleAt(prevT);
      marks.push_back({t0, prev});
      for (int i = 1; i < kSamples; ++i) {
        const double t = t0 + (t1 - t0) * (i + 0.5) / kSamples;
        const bool now = visibleAt(t);
        if (now != prev) {
          double lo = prevT, hi = t;
          // Forty halvings bring a step of at most an eighth of the edge below 1e-12.
          for (int n = 0; n < 40; ++n) {
            const double mid = (lo + hi) / 2;
            (visibleAt(mid) == prev ? lo : hi) = mid;
          }
          marks.push_back({(lo + hi) / 2, now});
        }
        prevT = t;
        prev = now;
      }
    }
    // Marks of equal visibility are joined: (0, seen), (0.3, seen), (0.5, hidden) gives one seen
    // line from 0 to 0.5 and a hidden one from 0.5 to 1.
    for (std::size_t k = 0; k < marks.size(); ++k) {
      if (k > 0 && marks[k].second == marks[k - 1].second) continue;
      std::size_t next = k + 1;
      while (next < marks.size() && marks[next].second == marks[k].second) ++next;
      const double end = next < marks.size() ? marks[next].first : 1;
      const Pt2 p = at(marks[k].first), q = at(end);
      lines.push_back({p.u, p.v, q.u, q.v, marks[k].second, index});
    }
  }
  return lines;
}

// ---- pictures ----------------------------------------------------------------------------

const std::array<View, 13> RecordViews{View::Front, View::Bottom, View::Right, View::Front, View::Left,
                                       View::Rear,  View::Top,    View::Top,   View::Left,  View::Front,
                                       View::Right, View::Rear,   View::Bottom};

// Pixels per model unit that make the longest of width, height and depth 62 pixels, leaving 9 at
// each side of an 80 pixel picture. A solid 8 units long gets 7.75. All six views must use this
// one scale for their sizes to agree.
double ViewScale(const Solid& s) {
  const std::vector<Segment> edges = SolidEdges(s);
  const Extent front = Extents(edges, ViewCamera(View::Front));
  const Extent top = Extents(edges, ViewCamera(View::Top));
  const double longest = std::max({front.u1 - front.u0, front.v1 - front.v0, top.v1 - top.v0});
  return longest > 0 ? 62.0 / longest : 1.0;
}

namespace {

// Layers go paper, tint, lines, frame, each over the last. The edges come from the caller because
// they do not depend on the camera and serve several pictures.
void DrawViewFrom(const Solid& s, const std::vector<Segment>& edges, View v, int x0, int y0, int side,
                  double scale) {
  const Camera c = ViewCamera(v);
  const Extent e = Extents(edges, c);
  // Each view is centred on its own outline.
  const double uc = (e.u0 + e.u1) / 2, vc = (e.v0 + e.v1) / 2;
  const double half = side / 2.0;
  bgi::SetFillStyle(bgi::SolidFill, PaperColor);
  bgi::Bar(x0, y0, x0 + side - 1, y0 + side - 1);
  // The silhouette, tinted: a pixel is the picture point at its centre.
  for (int j = 0; j < side; ++j)
    for (int i = 0; i < side; ++i)
      if (FirstHit(s, c, uc + (i - half + 1.3e-4) / scale, vc - (j - half + 1.7e-4) / scale).hit)
        bgi::PutPixel(x0 + i, y0 + j, ShadeColors[0]);
  DrawLines(ViewLines(s, edges, c), x0 + half, y0 + half, uc, vc, scale, true);
  Frame(x0, y0, x0 + side - 1, y0 + side - 1);
}

void DrawPictorialFrom(const Solid& s, const std::vector<Segment>& edges, int x0, int y0) {
  constexpr int kW = 240, kH = 160;
  const Camera c = PictorialCamera();
  const Extent e = Extents(edges, c);
  // The tighter direction decides, leaving at least 12 pixels of margin on every side.
  const double scale = std::min((kW - 24) / (e.u1 - e.u0), (kH - 24) / (e.v1 - e.v0));
  const double uc = (e.u0 + e.u1) / 2, vc = (e.v0 + e.v1) / 2;
  bgi::SetFillStyle(bgi::SolidFill, PaperColor);
  bgi::Bar(x0, y0, x0 + kW - 1, y0 + kH - 1);
  // Faces shaded by how they turn to a light from the upper left front.
  const Vec light = Unit({-0.45, -0.65, 1.0});
  for (int j = 0; j < kH; ++j) {
    for (int i = 0; i < kW; ++i) {
      const Hit h =
          FirstHit(s, c, uc + (i - kW / 2.0 + 1.3e-4) / scale, vc - (j - kH / 2.0 + 1.7e-4) / scale);
      if (!h.hit) continue;
      const double lit = Dot(h.normal, light);
      // For a box the top gives about 0.78 and shade 0, the front 0.51 and shade 1, and the right
      // side -0.35 and shade 4.
      const int shade = lit > 0.7 ? 0 : lit > 0.4 ? 1 : lit > 0.1 ? 2 : lit > -0.2 ? 3 : 4;
      bgi::PutPixel(x0 + i, y0 + j, ShadeColors[shade]);
    }
  }
  DrawLines(ViewLines(s, edges, c), x0 + kW / 2.0, y0 + kH / 2.0, uc, vc, scale, false);
  Frame(x0, y0, x0 + kW - 1, y0 + kH - 1);
}

// Both corners are inclusive, so this takes 80 by 80 pixels in the block format of GetImage.
std::vector<std::uint8_t> Capture(int x, int y) {
  std::vector<std::uint8_t> block(bgi::ImageSize(x, y, x + 79, y + 79));
  bgi::GetImage(x, y, x + 79, y + 79, block);
  return block;
}

}  // namespace

void DrawView(const Solid& s, View v, int x0, int y0, int side, double scale) {
  DrawViewFrom(s, SolidEdges(s), v, x0, y0, side, scale);
}

void DrawPictorial(const Solid& s, int x0, int y0) { DrawPictorialFrom(s, SolidEdges(s), x0, y0); }

// Returns 24 records: six views of the first solid, six of the second, then six tiles of each
// pictorial. MakeNewPiece takes them by position, so order and count must stay. It also saves and
// restores the 240x160 corner drawn on here.
std::vector<std::vector<std::uint8_t>> ViewsRecords(const Solid& first, const Solid& second) {
  std::vector<std::vector<std::uint8_t>> records;
  const Solid* solids[2] = {&first, &second};
  std::vector<Segment> edges[2] = {SolidEdges(first), SolidEdges(second)};
  for (int i = 1; i <= 12; ++i) {
    const int k = i <= 6 ? 0 : 1;
    // RecordViews is read from index 1, and the two solids show their views in different orders.
    DrawViewFrom(*solids[k], edges[k], RecordViews[i], 0, 0, 80, ViewScale(*solids[k]));
    records.push_back(Capture(0, 0));
  }
  for (int k = 0; k < 2; ++k) {
    DrawPictorialFrom(*solids[k], edges[k], 0, 0);
    // Tiles go three across and two down: r = 4 is taken at (80, 80).
    for (int r = 0; r < 6; ++r) records.push_back(Capture(80 * (r % 3), 80 * (r / 3)));
  }
  return records;
}

// Starts graphics itself and draws everything before opening the file, so a graphics failure
// leaves an existing file untouched.
bool WriteViewsFile(const std::string& path, const ViewsFileModel& model) {
  int driver = bgi::VGA, mode = bgi::VGAHi;
  bgi::InitGraph(driver, mode, "");
  if (bgi::GraphResult() != bgi::grOk) return false;
  const std::vector<std::vector<std::uint8_t>> records = ViewsRecords(model.first, model.second);
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  bool ok = true;
  for (const auto& r : records) ok = ok && std::fwrite(r.data(), 1, r.size(), f) == r.size();
  // The file is closed even after a short write, and closing counts towards success because
  // buffered data may fail only then.
  return std::fclose(f) == 0 && ok;
}

// Starts from the palette now in PaletteTable and replaces the shade entries. Hue components run
// from 0 to 63: 20 gives 54 in the palest shade and 22 in the deepest, while 63 stays 63 in all
// five.
uikit::PaletteTableType ViewsPalette(const std::array<int, 3>& hue) {
  uikit::PaletteTableType table = uikit::PaletteTable;
  // The toolkit's colours stay; five shades of the hue, from pale to deep.
  constexpr std::array<double, 5> depth{0.22, 0.42, 0.6, 0.78, 0.95};
  for (std::size_t k = 0; k < ShadeColors.size(); ++k)
    for (int i = 0; i < 3; ++i)
      table[ShadeColors[k]][i] = static_cast<std::uint8_t>(std::lround(63 - (63 - hue[i]) * depth[k]));
  return table;
}

bool WriteViewsPalette(const std::string& path, const ViewsFileModel& model) {
  return uikit::WritePalette(path, ViewsPalette(model.hue));
}

}  // namespace views
