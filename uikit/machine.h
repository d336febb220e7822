// Internal: the running machine (backend, keyboard buffer, mouse driver state).
// Other toolkit code reaches the backend only through these calls.
#pragma once

#include "platform.h"

namespace uikit::detail {

// The backend of the current session. Outside RunProgram a headless machine
// with no input is created on first use, so toolkit code can be exercised
// directly by unit tests.
Backend& CurrentBackend();

// Throws away the current machine (framebuffer, palette, graphics settings,
// input, logs) so the next call starts from power-on.
void ResetMachine();

}  // namespace uikit::detail
