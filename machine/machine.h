// Internal: the running machine (backend, keyboard buffer, mouse driver state).
// Other toolkit code reaches the backend only through these calls.
#pragma once

#include "machine/platform.h"

namespace machine::detail {

// The backend of the current session. Outside RunProgram a headless machine
// with no input is created on first use, so toolkit code can be exercised
// directly by unit tests.
Backend& CurrentBackend();

// Throws away the current machine (framebuffer, palette, graphics settings,
// input, logs) so the next call starts from power-on.
void ResetMachine();

// Upper layers keep state of their own per machine (the graphics settings);
// a hook registered here runs at the end of every ResetMachine.
void AddResetHook(void (*hook)());

// Silences the speaker and closes the tone log's open tone.
void SpeakerOff();

}  // namespace machine::detail
