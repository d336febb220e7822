// Turning a point about an axis seen end-on, step by step.
//
// The angle is measured counter-clockwise from the positive u direction with
// v growing the other way (atan2(-dv, du), 0..360 degrees). The first turn
// from a pixel snaps that angle to the step; from then on the real angle and
// radius are kept and only the drawn pixel is rounded, so that a turn never
// gets stuck on a rounded pixel, never drifts away from its radius, and a
// whole number of full turns brings the point back where it started.
#include <cmath>
#include <numbers>

#include "pointline/pointline.h"

namespace pointline {

int EffectiveStep(int step) {
  if (step < 1) step = 5;
  return step % 360;
}

void TurnPoint(int& u, int& v, int cu, int cv, bool right, int step, TurnState& s) {
  step = EffectiveStep(step);
  const bool continuing = s.Valid && s.CenterU == cu && s.CenterV == cv && s.Step == step && s.U == u &&
                          s.V == v;
  if (!continuing) {
    const int du = u - cu, dv = v - cv;
    if (du == 0 && dv == 0) {  // on the axis: it stays
      s.Valid = false;
      return;
    }
    double phi = std::atan2(-static_cast<double>(dv), static_cast<double>(du)) * 180.0 / std::numbers::pi;
    if (phi < 0) phi += 360.0;
    if (phi != 0 && step != 0) phi = static_cast<double>(std::lround(phi / step) * step);
    s = TurnState{true, cu, cv, step, u, v, phi, std::hypot(du, dv), 0, u, v};
  }
  if (step == 0) return;  // a step of a whole turn moves nothing
  s.Net = (s.Net + (right ? -step : step)) % 360;
  if (s.Net == 0) {
    u = s.StartU;
    v = s.StartV;
  } else {
    double phi = std::fmod(s.StartAngle + static_cast<double>(s.Net), 360.0);
    if (phi < 0) phi += 360.0;
    const double rad = phi * std::numbers::pi / 180.0;
    const double su = s.Radius * std::cos(rad), sv = s.Radius * std::sin(rad);
    u = cu + static_cast<int>(std::lround(su));
    v = cv - static_cast<int>(std::lround(sv));
  }
  s.U = u;
  s.V = v;
}

namespace {

// (u, v) turned about (cu, cv) by `degrees`, counter-clockwise with v growing
// the other way.
void Turned(double u, double v, double cu, double cv, double degrees, double& ru, double& rv) {
  const double rad = degrees * std::numbers::pi / 180.0;
  const double du = u - cu, dv = -(v - cv);
  const double c = std::cos(rad), s = std::sin(rad);
  ru = cu + du * c - dv * s;
  rv = cv - (du * s + dv * c);
}

int Round(double x) { return static_cast<int>(std::lround(x)); }

}  // namespace

void TurnSegment(int& au, int& av, int& bu, int& bv, int cu, int cv, bool right, int step, SegmentTurn& s) {
  step = EffectiveStep(step);
  const bool continuing = s.Valid && s.CenterU == cu && s.CenterV == cv && s.AU == au && s.AV == av &&
                          s.BU == bu && s.BV == bv;
  if (!continuing) s = SegmentTurn{true, cu, cv, au, av, bu, bv, 0, au, av, bu, bv};
  if (step == 0) return;  // a step of a whole turn moves nothing
  s.Net = (s.Net + (right ? -step : step)) % 360;
  if (s.Net == 0) {
    au = s.StartAU;
    av = s.StartAV;
    bu = s.StartBU;
    bv = s.StartBV;
  } else {
    const double degrees = static_cast<double>(s.Net);
    double ra = 0, rav = 0, rb = 0, rbv = 0;
    Turned(s.StartAU, s.StartAV, cu, cv, degrees, ra, rav);
    Turned(s.StartBU, s.StartBV, cu, cv, degrees, rb, rbv);
    au = Round(ra);
    av = Round(rav);
    // B among the four pixels round its real place: the one whose errors in
    // radius and in length are smallest together, then the nearest.
    const double radiusB = std::hypot(s.StartBU - cu, s.StartBV - cv);
    const double length = std::hypot(s.StartBU - s.StartAU, s.StartBV - s.StartAV);
    double best = 0, bestDistance = 0;
    bool first = true;
    for (const double cbu : {std::floor(rb), std::ceil(rb)})
      for (const double cbv : {std::floor(rbv), std::ceil(rbv)}) {
        const double error = std::max(std::abs(std::hypot(cbu - cu, cbv - cv) - radiusB),
                                      std::abs(std::hypot(cbu - au, cbv - av) - length));
        const double distance = std::hypot(cbu - rb, cbv - rbv);
        if (first || error < best - 1e-9 || (std::abs(error - best) <= 1e-9 && distance < bestDistance)) {
          first = false;
          best = error;
          bestDistance = distance;
          bu = static_cast<int>(cbu);
          bv = static_cast<int>(cbv);
        }
      }
  }
  s.AU = au;
  s.AV = av;
  s.BU = bu;
  s.BV = bv;
}

}  // namespace pointline
