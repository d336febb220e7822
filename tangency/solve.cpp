#include "tangency/solve.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

namespace tangency {

int RoundPx(double v) {
  if (std::isnan(v)) return 0;
  constexpr double kLimit = 1000000.0;
  return static_cast<int>(std::lround(std::clamp(v, -kLimit, kLimit)));
}

// ---- entries 1 and 3 ------------------------------------------------------------

ParallelCentres FindCentresOnParallel(int lineY, int cx, int cy, int rs, int rg) {
  ParallelCentres out;
  const double h = std::fabs(std::fabs(static_cast<double>(lineY) - cy) - rs);
  const double d = static_cast<double>(rs) + rg;
  out.n = d < h ? 0 : d == h ? 1 : 2;
  out.ys = lineY > cy ? lineY - rs : lineY + rs;
  if (out.n == 2) {
    const double w = std::sqrt(d * d - h * h);
    out.x1 = RoundPx(cx - w);
    out.x2 = RoundPx(cx + w);
  } else if (out.n == 1) {
    out.x1 = out.x2 = cx;
  }
  return out;
}

// ---- entry 2 ------------------------------------------------------------------------

namespace {

int LineCase(int cy, int r, int ly) {
  const int ay = cy - r, by = cy + r;
  int c = 0;
  if (ay > ly && by > ly) {
    c = 2;
  } else if (ay < ly) {
    if (by > ly) c = 3;
    if (by < ly) c = 1;
  }
  if (ay == ly) c = 4;
  if (by == ly) c = 5;
  return c;
}

// The mark colours of the first and second solutions of each case.
int MarkColor(int lineCase, std::size_t index) {
  switch (lineCase) {
    case 1:
    case 3: return index == 0 ? 3 : 4;
    case 2: return 4;
    default: return 0;
  }
}

}  // namespace

TangentAtPoint CirclesTangentAtPoint(int cx, int cy, int r, int tx, int ly) {
  TangentAtPoint out;
  out.lineCase = LineCase(cy, r, ly);
  // With e the line's offset from the centre and pw the power of T with
  // respect to the given circle, the circle centred at (tx, ly + s*rho) is
  // tangent to the given one when rho = pw / (2 (eps*r - s*e)), eps = +1 for
  // outside contact and -1 for inside contact; each (s, eps) giving rho > 0
  // is a solution.
  const double e = static_cast<double>(ly) - cy;
  const double hx = static_cast<double>(tx) - cx;
  const double pw = hx * hx + e * e - static_cast<double>(r) * r;
  if (r > 0 && pw == 0 && std::fabs(e) == r) {
    out.infinite = true;
    return out;
  }
  for (int s : {-1, 1}) {
    for (int eps : {1, -1}) {
      if (r == 0 && eps < 0) continue;  // a point: inside and outside are one
      const double denom = 2.0 * (eps * r - s * e);
      if (denom == 0) continue;
      const double rho = pw / denom;
      if (!(rho > 0) || !std::isfinite(rho)) continue;
      TangentCircle t;
      t.cx = tx;
      t.cy = ly + s * rho;
      t.rho = rho;
      t.external = eps > 0;
      const double dx = t.cx - cx, dy = t.cy - cy;
      const double d = std::sqrt(dx * dx + dy * dy);
      if (d == 0) continue;
      // Q lies on the line of centres, r from O and rho from the centre.
      const double toward = (eps < 0 && rho > r) ? -1.0 : 1.0;
      t.qx = cx + toward * r * dx / d;
      t.qy = cy + toward * r * dy / d;
      // The homothety of centre Q that takes the solution onto the given
      // circle takes T onto the pole, an end of the vertical diameter.
      t.px = cx;
      t.py = cy + static_cast<double>(eps) * s * r;
      out.solutions.push_back(t);
    }
  }
  std::stable_sort(out.solutions.begin(), out.solutions.end(),
                   [](const TangentCircle& a, const TangentCircle& b) { return a.py < b.py; });
  for (std::size_t i = 0; i < out.solutions.size(); ++i)
    out.solutions[i].markColor = MarkColor(out.lineCase, i);
  return out;
}

// ---- entry 4 ------------------------------------------------------------------------

TangentLengths TangentsFromPointLengths(int r, int d) {
  TangentLengths out;
  if (d <= 0 || d < r) return out;
  const double dd = d, rr = r;
  const double t = std::sqrt(dd * dd - rr * rr);
  out.ok = true;
  out.t = RoundPx(t);
  out.h = RoundPx(rr * t / dd);
  out.a = RoundPx(rr * rr / dd);
  return out;
}

// ---- perpendicular bisectors ------------------------------------------------------

BisectorLine PerpendicularBisector(double x1, double y1, double x2, double y2) {
  return {(x1 + x2) / 2, (y1 + y2) / 2, -(y2 - y1), x2 - x1};
}

std::vector<std::pair<int, int>> BisectorPixels(const BisectorLine& b) {
  std::vector<std::pair<int, int>> pixels;
  if (b.dx == 0 && b.dy == 0) return pixels;
  if (b.dx == 0) {
    const int x = RoundPx(b.mx);
    if (x >= 0 && x <= 639)
      for (int y = 0; y <= 479; ++y) pixels.emplace_back(x, y);
    return pixels;
  }
  if (std::fabs(b.dy) > std::fabs(b.dx)) {
    // A steep line, one pixel a row: one a column would leave it in dots,
    // and a tangent must read as a continuous line.
    const double run = b.dx / b.dy;
    for (int y = 0; y <= 479; ++y) {
      const int x = RoundPx((y - b.my) * run + b.mx);
      if (x >= 1 && x <= 639) pixels.emplace_back(x, y);
    }
    return pixels;
  }
  const double slope = b.dy / b.dx;
  for (int x = 1; x <= 639; ++x) {
    const int y = RoundPx((x - b.mx) * slope + b.my);
    if (y >= 0 && y <= 479) pixels.emplace_back(x, y);
  }
  return pixels;
}

// ---- conics --------------------------------------------------------------------------

namespace {

CentralConic Common(int f1, int vx) {
  CentralConic k;
  k.f1 = f1;
  k.f2 = 640 - f1;
  k.vx = vx;
  k.twoA = (320 - vx) * 2;
  k.a = RoundPx(k.twoA / 2.0);
  k.twoC = k.f2 - k.f1;
  k.c = RoundPx(k.twoC / 2.0);
  return k;
}

void FinishMinor(CentralConic& k) {
  const double c2 = static_cast<double>(k.twoC) * k.twoC;
  k.twoBp = std::sqrt(std::fabs(c2 - k.twoAp * k.twoAp));
}

double Degrees(double radians) { return radians * 180 / std::numbers::pi; }

}  // namespace

CentralConic EllipseParameters(int f1, int vx) {
  CentralConic k = Common(f1, vx);
  k.twoAp = k.twoA == k.twoC ? k.twoA + 2 : k.twoA;
  FinishMinor(k);
  return k;
}

CentralConic HyperbolaParameters(int f1, int vx) {
  CentralConic k = Common(f1, vx);
  k.twoAp = k.twoA;
  if (k.twoA == k.twoC) {
    // The vertex on the focus: narrowed so that the curve keeps its two
    // branches; for the smallest curves narrowed by half instead, so that
    // the director circles keep a positive radius.
    k.twoAp = k.twoA - 5;
    if (k.twoAp <= 0) k.twoAp = k.twoA / 2.0;
  }
  k.valid = k.a > 0;
  FinishMinor(k);
  return k;
}

std::vector<int> FanAngles(int start, double upper) {
  std::vector<int> angles;
  const int e = RoundPx(upper);
  int v = start;
  for (int guard = 0; guard < 400; ++guard) {
    angles.push_back(v);
    int candidate = v + 5;
    if (candidate > upper) candidate = e;
    if (candidate == e) break;
    v += 6;
  }
  return angles;
}

std::vector<int> EllipseFan(const CentralConic& k, int fan) {
  // The margin is a value in radians used as a number of degrees: the fans
  // start about one degree from straight up.
  const double theta0 = std::atan(k.twoAp / k.twoBp);
  if (fan == 1) return FanAngles(RoundPx(theta0), 180 - theta0);
  return FanAngles(RoundPx(180 + theta0), 360 - theta0);
}

std::vector<int> HyperbolaFan(const CentralConic& k, int fan) {
  if (fan == 1) {
    const double theta0 = Degrees(std::atan(k.twoAp / k.twoBp + 0.01));
    return FanAngles(RoundPx(theta0), 180 - theta0);
  }
  const double theta0 = Degrees(std::atan(k.twoAp / k.twoBp));
  return FanAngles(RoundPx(180 + theta0), 360 - theta0);
}

std::pair<double, double> FanPoint(int cx, double radius, int degrees) {
  const double t = degrees * std::numbers::pi / 180;
  return {cx + std::sin(t) * radius, 240 - std::cos(t) * radius};
}

int EllipseMinor(const CentralConic& k) {
  const double a = k.a, c = k.c;
  return RoundPx(std::sqrt(std::max(0.0, a * a - c * c + 0.01)));
}

std::pair<int, int> EllipsePoint(const CentralConic& k, int b, int step) {
  const double t = step * 3.14 / 180;
  return {320 + RoundPx(std::cos(t) * k.a), 240 - RoundPx(std::sin(t) * b)};
}

HyperbolaPoint HyperbolaPointAt(const CentralConic& k, int X) {
  HyperbolaPoint p;
  const double a = k.a, c = k.c, x = X;
  const double b = std::sqrt(std::max(0.0, c * c - a * a));
  p.y = RoundPx(b * std::sqrt(std::max(0.0, x * x / (a * a) - 1)));
  p.r = c * x / a - a;
  return p;
}

int ParabolaVertex(int dx, int fx) { return RoundPx((dx + fx) / 2.0); }

int ParabolaHalfHeight(int dx, int fx, int u) {
  // The curve opens towards the focus, on either side of the directrix.
  const double p = std::fabs(static_cast<double>(fx) - dx);
  return RoundPx(std::sqrt(std::max(0.0, 2 * p * u + 0.01)));
}

std::vector<int> ParabolaTangentRows() {
  std::vector<int> rows;
  for (int yd = 146; yd <= 342; yd += 7) rows.push_back(yd);
  return rows;
}

}  // namespace tangency
