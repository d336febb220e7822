// The explanation scenes against the space they picture: each scene's line is
// of the kind its text names, and where planes overlap the one nearest the
// viewer is the one seen.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "lineplane/backdrops.h"
#include "lineplane/lineplane.h"
#include "support/graphics_fixture.h"
#include "support/session.h"

namespace {

using P3 = std::array<double, 3>;  // along the ground line, alejamiento, cota

P3 Minus(P3 p, P3 q) { return {p[0] - q[0], p[1] - q[1], p[2] - q[2]}; }
double Dot(P3 p, P3 q) { return p[0] * q[0] + p[1] * q[1] + p[2] * q[2]; }
P3 Cross(P3 p, P3 q) { return {p[1] * q[2] - p[2] * q[1], p[2] * q[0] - p[0] * q[2], p[0] * q[1] - p[1] * q[0]}; }

lineplane::SceneSpace SpaceOf(int n) {
  lineplane::SceneSpace space;
  trazas::test::RunWithGraphics("", [&] {
    lineplane::ShowScene(n);
    space = lineplane::LastSceneSpace();
  });
  return space;
}

// The kind of a line by its direction: which of its components vanish.
std::string KindOf(P3 d) {
  const double e = 1e-9;
  const bool u = std::abs(d[0]) > e, a = std::abs(d[1]) > e, z = std::abs(d[2]) > e;
  if (u && a && z) return "oblicua";
  if (!u && a && z) return "de perfil";
  if (!u && !a) return "vertical";
  if (!u && !z) return "de punta";
  if (!a && !z) return "paralela a L.T.";
  if (!z) return "horizontal";
  return "frontal";
}

TEST(LineplaneScenes, EachSceneLineIsOfTheKindItsTextNames) {
  constexpr int Magenta = 5, LightRed = 12, Yellow = 14, White = 15;
  const struct {
    int scene;
    int color;  // the colour its line (or lines) are drawn in
    const char* kind;
  } cases[] = {
      {5, LightRed, "frontal"},  {5, Magenta, "paralela a L.T."},     {5, Yellow, "frontal"},
      {6, White, "vertical"},    {6, Yellow, "vertical"},     {7, Yellow, "oblicua"},
      {7, LightRed, "oblicua"},  {9, Yellow, "de punta"},     {10, Yellow, "horizontal"},
      {10, White, "frontal"},    {11, Yellow, "horizontal"},  {13, Yellow, "de perfil"},
      {15, Yellow, "vertical"},  {15, Magenta, "vertical"},   {16, Yellow, "de punta"},
  };
  for (const auto& c : cases) {
    const lineplane::SceneSpace space = SpaceOf(c.scene);
    int found = 0;
    for (const lineplane::SpaceLine& l : space.Lines) {
      if (l.Color != c.color) continue;
      ++found;
      EXPECT_EQ(KindOf(Minus(l.B, l.A)), c.kind) << "scene " << c.scene << ", colour " << c.color;
    }
    EXPECT_GT(found, 0) << "scene " << c.scene << ", colour " << c.color;
  }
  // Scene 7's line meets the ground line nowhere, and its traces are far
  // apart along it: on screen its two projections are no profile line's.
  const lineplane::SceneSpace seven = SpaceOf(7);
  for (const lineplane::SpaceLine& l : seven.Lines) {
    if (l.Color != Yellow && l.Color != LightRed) continue;
    const P3 d = Minus(l.B, l.A);
    EXPECT_GT(std::abs(d[0]) / std::hypot(d[1], d[2]), 0.25) << "scene 7";
  }
}

// The direction of the view's rays, pointing at the viewer (in front of V).
P3 Ray(const lineplane::View& v) {
  P3 n{v.dx * v.hy - v.hx * v.dy, v.hx * v.gy - v.gx * v.hy, v.gx * v.dy - v.dx * v.gy};
  if (n[1] < 0) n = {-n[0], -n[1], -n[2]};
  return n;
}

struct Projected {
  std::vector<std::array<double, 2>> poly;
  P3 point, normal;
  int color;
};

bool Inside(const std::vector<std::array<double, 2>>& poly, double x, double y, double margin) {
  bool in = false;
  for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    const auto& a = poly[i];
    const auto& b = poly[j];
    if ((a[1] > y) != (b[1] > y) && x < a[0] + (y - a[1]) * (b[0] - a[0]) / (b[1] - a[1])) in = !in;
  }
  if (!in) return false;
  for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    const auto& a = poly[j];
    const auto& b = poly[i];
    const double ex = b[0] - a[0], ey = b[1] - a[1], len = std::hypot(ex, ey);
    if (len > 0 && std::abs((x - a[0]) * ey - (y - a[1]) * ex) / len < margin) {
      const double t = ((x - a[0]) * ex + (y - a[1]) * ey) / (len * len);
      if (t > -0.1 && t < 1.1) return false;
    }
  }
  return true;
}

TEST(LineplaneScenes, WherePlanesOverlapTheNearestIsTheOneSeen) {
  int scenesWithOverlaps = 0;
  for (int n = 1; n <= 16; ++n) {
    std::vector<int> screen(640 * 480);
    lineplane::SceneSpace space;
    trazas::test::RunWithGraphics("", [&] {
      lineplane::ShowScene(n);
      space = lineplane::LastSceneSpace();
      for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) screen[y * 640 + x] = trazas::test::PixelAt(x, y);
    });
    if (space.Planes.empty()) continue;
    const lineplane::View view = lineplane::BackdropView(space.Planes[0].Backdrop);
    const P3 ray = Ray(view);
    std::vector<Projected> planes;
    for (const lineplane::SpacePlane& p : space.Planes) {
      Projected q{{}, p.Corners[0], {}, p.Color};
      for (const P3& c : p.Corners)
        q.poly.push_back({view.ox + c[0] * view.gx + c[1] * view.dx + c[2] * view.hx,
                          view.oy + c[0] * view.gy + c[1] * view.dy + c[2] * view.hy});
      q.normal = Cross(Minus(p.Corners[1], p.Corners[0]), Minus(p.Corners[2], p.Corners[0]));
      if (std::abs(Dot(q.normal, ray)) > 1e-6 * std::sqrt(Dot(q.normal, q.normal) * Dot(ray, ray))) planes.push_back(q);
    }
    const double det = view.gx * view.dy - view.dx * view.gy;
    int overlaps = 0, nearestSeen = 0, fartherSeen = 0;
    for (int y = 120; y <= 342; y += 2)
      for (int x = 120; x <= 516; x += 2) {
        // The point of the pixel's ray with cota 0; along the ray, the
        // nearest plane covering the pixel (away from every edge).
        const double sx = x - view.ox, sy = y - view.oy;
        const P3 q{(sx * view.dy - view.dx * sy) / det, (view.gx * sy - sx * view.gy) / det, 0};
        int nearest = -1, covering = 0;
        double best = -1e300;
        std::vector<int> colors;
        for (std::size_t i = 0; i < planes.size(); ++i) {
          if (!Inside(planes[i].poly, x, y, 2.5)) continue;
          ++covering;
          colors.push_back(planes[i].color);
          const double t = Dot(planes[i].normal, Minus(planes[i].point, q)) / Dot(planes[i].normal, ray);
          if (t > best) {
            best = t;
            nearest = static_cast<int>(i);
          }
        }
        if (covering < 2) continue;
        ++overlaps;
        const int drawn = screen[y * 640 + x];
        if (drawn == planes[nearest].color) ++nearestSeen;
        else
          for (int c : colors)
            if (c == drawn) ++fartherSeen;
      }
    if (overlaps == 0) continue;
    ++scenesWithOverlaps;
    // Lines and labels drawn over the planes take a few of the pixels.
    EXPECT_EQ(fartherSeen, 0) << "scene " << n << ": a farther plane painted over a nearer one";
    EXPECT_GE(nearestSeen, overlaps * 85 / 100) << "scene " << n << " of " << overlaps << " pixels";
  }
  EXPECT_GE(scenesWithOverlaps, 3);  // at least 6, 9 and 11 overlap planes
}

}  // namespace
