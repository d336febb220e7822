// Solids made up at random from the modeller's pieces, for a drill on a
// piece the student has never seen.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "views/solids.h"

namespace views {

// A solid made from `seed` (advanced): a base block with blocks, wedges and
// inclined or oblique cuts on it, and holes and slots through it. Only
// solids whose six views all differ clearly (by `kLeastViewDifference`)
// are made (a symmetric solid would make two cells of the drill
// interchangeable); `tries`, when given,
// receives how many solids were put together for this one. Draws while it
// checks: call it with the graphics started and the screen saved.
Solid RandomSolid(std::uint32_t& seed, int* tries = nullptr);

// How far apart two views of a solid look, in pixels of the pictures: the
// longest stretch of a line that one view draws (solid where seen, dashed
// where hidden) and the other does not draw the same way within a pixel and
// a half. Pictures that differ only by a pixel's rounding, by where the
// dashes of a hidden line fall or by a stub of a few pixels measure less
// than `kLeastViewDifference`: a student cannot tell such views apart.
double ViewDifference(const Solid& s, View a, View b);
constexpr double kLeastViewDifference = 6;
// The least of ViewDifference over every two of the six views.
double LeastViewDifference(const Solid& s);

// The six views of a solid as the views files draw them (80x80 pictures,
// one scale): equal pictures mean views a student cannot tell apart.
std::array<std::vector<std::uint8_t>, 6> SixViewPictures(const Solid& s);

// A views file made up now: two random solids and a hue for its palette.
ViewsFileModel RandomViewsFile(std::uint32_t& seed);

}  // namespace views
