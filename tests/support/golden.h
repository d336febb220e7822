// Golden screenshots: the screen as shown compared pixel for pixel with a
// picture under tests/<program>/golden/. With TRAZAS_UPDATE_GOLDEN set (and
// not "0") the picture is rewritten instead; look at it before committing.
#pragma once

#include <string>

namespace trazas::test {

// Checks the screen against tests/<program>/golden/<name>.png (gtest
// failures name the first differing pixel).
void CheckGolden(const std::string& program, const std::string& name);

}  // namespace trazas::test
