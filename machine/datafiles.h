// Finding the programs' data files (pictures, palettes, icons, views files).
#pragma once

#include <string>
#include <string_view>

namespace uikit {

// The path of data file `name`, matched without regard to case: first in the
// current directory, then in the installed data directory next to the
// executable (../share/trazas), then in the build tree's data directory.
// Returns an empty string when the file is nowhere.
std::string FindDataFile(std::string_view name);

// Matches `name` without regard to case inside directory `dir`; empty when absent.
std::string FindFileNoCase(const std::string& dir, std::string_view name);

}  // namespace uikit
