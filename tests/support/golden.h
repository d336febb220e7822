// Golden screenshots: the screen as shown now compared pixel for pixel with
// tests/<program>/golden/<name>.png, or written there instead when
// TRAZAS_UPDATE_GOLDEN is set (to anything but 0), so that a deliberate
// change of a screen is recorded with
//
//   TRAZAS_UPDATE_GOLDEN=1 ctest --test-dir build/test -R Golden
//
// and looked at before it is committed.
#pragma once

#include <string>

namespace trazas::test {

// Reports a failure of the current test when the screen differs (with the
// number of pixels and the first that differs).
void CheckGoldenScreen(const std::string& program, const std::string& name);

}  // namespace trazas::test
