// Golden screenshots: the screen as shown now compared pixel for pixel with
// a PNG picture under tests/<program>/golden, or rewritten into it when
// TRAZAS_UPDATE_GOLDEN is set (then look at the new pictures before
// committing them).
#pragma once

#include <string>

namespace trazas::test {

// Compares (or rewrites) tests/<program>/golden/<name>.png; a difference is
// a test failure naming the first differing pixel.
void CheckGoldenScreen(const std::string& program, const std::string& name);

}  // namespace trazas::test
