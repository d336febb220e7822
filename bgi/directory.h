// DOS directory services over the host file system: searching a directory
// by pattern, and reading and changing the current directory.
//
// Paths are written with "/" (a "\" typed out of habit is taken as "/").
// Patterns are DOS wildcards: "*" any run of characters, "?" one character,
// matched without regard to case, so "*.SIS" finds "pieza1.sis"; as in DOS
// "*.*" matches every name, those without a dot too. The names a search
// returns come in ascending byte order, so a search is always the same.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace bgi {

// File attributes of a search.
enum FileAttributes : std::uint8_t {
  ReadOnly = 0x01,
  Hidden = 0x02,  // names starting with "."
  SysFile = 0x04,
  VolumeID = 0x08,
  Directory = 0x10,
  Archive = 0x20,  // ordinary files
  AnyFile = 0x3F,
};

// DOS error codes the services set.
constexpr int DosOk = 0;
constexpr int DosPathNotFound = 3;
constexpr int DosAccessDenied = 5;
constexpr int DosNoMoreFiles = 18;

// The error of the last FindFirst or FindNext (0 when a name was found).
extern int DosError;

namespace detail {
struct SearchState;
}

// One found name, and the state of the search it came from.
struct SearchRec {
  std::uint8_t Attr = 0;
  std::int32_t Time = 0;  // last write, packed DOS date and time
  std::int32_t Size = 0;  // bytes (saturated at 2^31 - 1)
  std::string Name;       // the whole name, without its directory
  std::shared_ptr<detail::SearchState> state;
};

// Starts a search of `pattern` (a directory part and a wildcard name, the
// directory part optional). With Archive in `attr` ordinary files are found;
// directories only with Directory, names starting with "." only with Hidden.
// Sets DosError: 0 and `rec` filled, 18 when nothing matches, 3 when the
// directory does not exist.
void FindFirst(std::string_view pattern, int attr, SearchRec& rec);
// The next name of the search `rec` came from; DosError 18 after the last.
void FindNext(SearchRec& rec);

// True when `name` matches the DOS wildcard `pattern` (no directory parts).
bool MatchesPattern(std::string_view pattern, std::string_view name);

// The current directory, with "/" separators.
std::string GetDir();
// Changes the current directory; returns 0 or a DOS error code. An empty
// path changes nothing. A leading "~" stands for the home directory.
int ChDir(std::string_view path);

// The path as the host takes it: "\" turned into "/", "~" expanded.
std::string HostPath(std::string_view path);

}  // namespace bgi
