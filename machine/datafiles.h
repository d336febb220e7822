// Finding the programs' data files (pictures, palettes, icons, views files).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace machine {

// The path of data file `name`, matched without regard to case: first in the
// current directory, then in the installed data directory next to the
// executable (../share/trazas), then in the data directory of the build tree
// the executable belongs to. Returns an empty string when the file is nowhere.
std::string FindDataFile(std::string_view name);

// The name to open for data file `name` in the reader's language: LL/NAME,
// the version drawn with the words of language LL (pictures that hold a
// title or labels are made once per language), when the running language
// has one; otherwise `name` itself, the Spanish file.
std::string LocalizedDataName(std::string_view name);

// The directories FindDataFile looks in, in order ("." first); those that do
// not apply (no build tree above the executable) are left out.
std::vector<std::string> DataSearchDirs();

// Those directories as a list for a message: "., DIR, DIR".
std::string DataSearchList();

// "data file NAME not found (looked in ., DIR, DIR)": the message for a data
// file that is missing.
std::string MissingDataFileMessage(std::string_view name);

// Matches `name` without regard to case inside directory `dir`; empty when absent.
std::string FindFileNoCase(const std::string& dir, std::string_view name);

}  // namespace machine
