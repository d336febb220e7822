// Golden screenshots: the screen compared pixel for pixel with a picture
// under tests/FOLDER/golden. After a deliberate change of the screens,
// rewrite the pictures with
//
//   TRAZAS_UPDATE_GOLDEN=1 ctest --test-dir build/test -R Golden
//
// and look at them before committing.
#pragma once

#include <string>

namespace trazas::test {

// Compares the screen as shown now with tests/FOLDER/golden/NAME.png (or
// rewrites that picture when TRAZAS_UPDATE_GOLDEN is set and not "0").
void CheckGoldenScreen(const std::string& folder, const std::string& name);

}  // namespace trazas::test
