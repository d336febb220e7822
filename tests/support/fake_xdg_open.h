// A stand-in for the desktop's xdg-open in tests: for the life of the
// object PATH leads first to a folder of its own, where an xdg-open (when
// wanted) appends the page it is given to a log instead of opening a
// browser; without it no xdg-open is found at all.
#pragma once

#include <string>
#include <vector>

namespace trazas::test {

class FakeXdgOpen {
 public:
  // `folder`: a folder of the test's own; `installed`: whether xdg-open is
  // there; `delay`: seconds it takes before it writes (a browser keeping it).
  FakeXdgOpen(const std::string& folder, bool installed, int delay = 0);
  ~FakeXdgOpen();
  FakeXdgOpen(const FakeXdgOpen&) = delete;
  FakeXdgOpen& operator=(const FakeXdgOpen&) = delete;

  // The pages given so far, sorted, once `count` of them are in (waiting up
  // to 20 s for them); fewer if they never came.
  std::vector<std::string> Pages(std::size_t count) const;
  // Whether anything was given yet.
  bool Called() const;

 private:
  std::string log_, oldPath_;
};

}  // namespace trazas::test
