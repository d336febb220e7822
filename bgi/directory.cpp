/*
 * Serves DOS-style directory searches, name matching and current-directory calls on top of
 * std::filesystem. A search reads its whole directory up front: FindFirst filters the entries by
 * pattern and attributes, sorts them and stores them in a state object held by the caller's
 * record. FindFirst and FindNext then both hand out names through TakeNext, which moves the stored
 * position and sets DosError. FindNext therefore needs a record that FindFirst has prepared, and
 * files created later don't appear in a running search. ChDir reports by return value and leaves
 * DosError alone.
 */
#include "bgi/directory.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <system_error>

namespace bgi {

namespace fs = std::filesystem;

int DosError = DosOk;

namespace detail {
// Held through a shared pointer, so copies of a SearchRec advance one common position.
struct SearchState {
  std::vector<SearchRec> found;
  std::size_t next = 0;
};
}  // namespace detail

namespace {

// The unsigned cast matters: std::tolower is undefined for negative values other than EOF, which
// bytes above 127 can be.
char Fold(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

bool Glob(std::string_view p, std::string_view n) {
  // Iterative wildcard match with one backtrack point for the last "*".
  std::size_t pi = 0, ni = 0, star = std::string_view::npos, mark = 0;
  while (ni < n.size()) {
    if (pi < p.size() && (p[pi] == '?' || (p[pi] != '*' && Fold(p[pi]) == Fold(n[ni])))) {
      ++pi;
      ++ni;
    } else if (pi < p.size() && p[pi] == '*') {
      star = pi++;
      mark = ni;
    } else if (star != std::string_view::npos) {
      // Let the last star swallow one more character and retry. With "*.SIS" on "a.b.sis", the
      // first dot matches but "S" fails against "b", so matching resumes from "b" and succeeds at
      // the second dot.
      pi = star + 1;
      ni = ++mark;
    } else {
      return false;
    }
  }
  while (pi < p.size() && p[pi] == '*') ++pi;
  return pi == p.size();
}

// The DOS form of a file time: date in the high word, time in the low one.
std::int32_t PackedTime(const fs::file_time_type& t) {
  // The file clock and the system clock differ by a constant; take it now.
  const auto sys = std::chrono::time_point_cast<std::chrono::system_clock::duration>(
      t - fs::file_time_type::clock::now() + std::chrono::system_clock::now());
  const std::time_t tt = std::chrono::system_clock::to_time_t(sys);
  std::tm local{};
  if (!localtime_r(&tt, &local)) return 0;
  const int year = std::clamp(local.tm_year + 1900 - 1980, 0, 127);
  // 15 March 2024 gives 44 << 9 | 3 << 5 | 15 = 0x586F. The clamp above keeps the year within its
  // seven bits.
  const std::uint32_t date = (year << 9) | ((local.tm_mon + 1) << 5) | local.tm_mday;
  const std::uint32_t time = (local.tm_hour << 11) | (local.tm_min << 5) | (local.tm_sec / 2);
  // Years from 2044 on set the top bit, so the result turns negative.
  return static_cast<std::int32_t>((date << 16) | time);
}

void TakeNext(SearchRec& rec) {
  detail::SearchState* s = rec.state.get();
  if (!s || s->next >= s->found.size()) {
    DosError = DosNoMoreFiles;
    return;
  }
  // The fields are copied one by one because stored records have no state; assigning the whole
  // record would drop the search.
  const SearchRec& f = s->found[s->next++];
  rec.Attr = f.Attr;
  rec.Time = f.Time;
  rec.Size = f.Size;
  rec.Name = f.Name;
  DosError = DosOk;
}

}  // namespace

std::string HostPath(std::string_view path) {
  std::string p(path);
  std::replace(p.begin(), p.end(), '\\', '/');
  // Backslashes are already converted, so "~\x" expands too, while "~name" stays as written.
  if (!p.empty() && p[0] == '~' && (p.size() == 1 || p[1] == '/')) {
    const char* home = std::getenv("HOME");
    if (home && *home) p = std::string(home) + p.substr(1);
  }
  return p;
}

bool MatchesPattern(std::string_view pattern, std::string_view name) {
  if (Glob(pattern, name)) return true;
  // DOS reads a name without a dot as having an empty extension, which
  // "NAME.*" (and so "*.*") matches.
  if (name.find('.') == std::string_view::npos && pattern.size() >= 2 &&
      pattern.substr(pattern.size() - 2) == ".*")
    return Glob(pattern.substr(0, pattern.size() - 2), name);
  return false;
}

void FindFirst(std::string_view pattern, int attr, SearchRec& rec) {
  const std::string host = HostPath(pattern);
  const std::size_t slash = host.rfind('/');
  std::string dir = slash == std::string::npos ? "." : host.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? host : host.substr(slash + 1);
  auto state = std::make_shared<detail::SearchState>();
  // Attached before the directory check, so after a failure FindNext sees an empty list, not the
  // previous search.
  rec.state = state;
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) {
    DosError = DosPathNotFound;
    return;
  }
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string entry = it->path().filename().string();
    if (!MatchesPattern(name, entry)) continue;
    std::error_code e;
    const bool isDir = it->is_directory(e);
    const bool isFile = it->is_regular_file(e);
    const bool hidden = !entry.empty() && entry[0] == '.';
    if (hidden && !(attr & Hidden)) continue;
    // Entries that are neither directories nor regular files are skipped whatever the attributes.
    if (isDir ? !(attr & Directory) : !(isFile && (attr & Archive))) continue;
    SearchRec f;
    f.Name = entry;
    f.Attr = static_cast<std::uint8_t>((isDir ? Directory : Archive) | (hidden ? Hidden : 0));
    if (isFile) {
      const std::uintmax_t size = it->file_size(e);
      f.Size = e ? 0 : static_cast<std::int32_t>(std::min<std::uintmax_t>(size, 0x7FFFFFFF));
    }
    const fs::file_time_type t = it->last_write_time(e);
    if (!e) f.Time = PackedTime(t);
    state->found.push_back(std::move(f));
  }
  // Directory iteration order is unspecified, so sorting makes results repeatable.
  std::sort(state->found.begin(), state->found.end(),
            [](const SearchRec& a, const SearchRec& b) { return a.Name < b.Name; });
  TakeNext(rec);
}

void FindNext(SearchRec& rec) { TakeNext(rec); }

std::string GetDir() {
  std::error_code ec;
  const fs::path p = fs::current_path(ec);
  return ec ? std::string("/") : p.generic_string();
}

int ChDir(std::string_view path) {
  const std::string host = HostPath(path);
  if (host.empty()) return DosOk;
  std::error_code ec;
  if (!fs::is_directory(host, ec)) return DosPathNotFound;
  fs::current_path(host, ec);
  if (!ec) return DosOk;
  return ec == std::errc::permission_denied ? DosAccessDenied : DosPathNotFound;
}

}  // namespace bgi
