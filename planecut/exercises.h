// New exercises: pairs of planes that no fixed figure shows, dealt at random
// and drawn like the fixed figures once they pass the same checks.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "planecut/cases.h"

namespace planecut {

struct Exercise {
  int code = 0;       // 10 * first kind + second kind, as the question names them
  CaseFigure figure;  // drawn with DrawFigure; figure.code == code
};

// Deals the next exercise of the sequence that `seed` stands for (and
// advances it): two plane kinds at random, each plane with traces at random.
// A pair that fails a check of FigureFault is dealt again; `tries`, when
// given, receives how many pairs were dealt for this one.
Exercise DealExercise(std::uint32_t& seed, int* tries = nullptr);

// The caption of a dealt pair of kinds a and b (1..8), in the words of the
// fixed figures (UTF-8, to be translated); null lines for kinds out of range.
std::array<const char*, 3> ExerciseCaption(int a, int b);

// Why the figure of a pair of planes is not fit to be shown, or "" when it
// is: a plane nearly edge-on in the sketch, a line of another kind than the
// pair's, a stroke out of the frame, a label on a stroke, an intersection
// too short to see, a plane over the name of a projection plane. Needs the graphics started (it measures the
// labels).
std::string FigureFault(const CaseFigure& figure);

// The palette and the figure, as DrawCase draws a fixed one.
void DrawExercise(const Exercise& exercise);

}  // namespace planecut
