// What the launcher's tests read of its screen: a control's centre, as a
// script step's coordinates, and the screen's pixels.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "launcher/launcher.h"
#include "machine/machine.h"

namespace trazas::test {

inline std::string Centre(const launcher::Rect& r) {
  return std::to_string((r.x1 + r.x2) / 2) + " " + std::to_string((r.y1 + r.y2) / 2);
}

inline std::vector<std::uint8_t> Screen() {
  const auto& p = machine::Video().pixels;
  return {p.begin(), p.end()};
}

}  // namespace trazas::test
