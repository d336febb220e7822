// Golden screenshots: the screen as shown now compared pixel for pixel with
// tests/<program>/golden/<name>.png. With TRAZAS_UPDATE_GOLDEN set (and not
// "0") the picture is rewritten instead, after a deliberate change:
//
//   TRAZAS_UPDATE_GOLDEN=1 ctest --test-dir build/test -R Golden
//
// Look at the new pictures before committing them.
#pragma once

#include <string>

namespace trazas::test {

void CheckGoldenScreen(const std::string& program, const std::string& name);

}  // namespace trazas::test
