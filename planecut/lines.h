// The kind of line in which two planes meet, decided from the planes alone.
#pragma once

#include <bitset>

#include "planecut/perspective.h"

namespace planecut {

// Every answer of the test (1..10 of AnswerList) that is true of the line in
// which planes a and b meet: the line's direction gives one of 1..7, a line
// that meets the ground line in one point is also 8, the ground line itself
// is 9, and parallel planes are 10.
std::bitset<11> TrueAnswers(const Plane3& a, const Plane3& b);

// How far (degrees) plane p is from containing the direction the sketch is
// seen along: near 0 it shows edge-on, as a streak.
double DegreesFromEdgeOn(const Plane3& p);

}  // namespace planecut
