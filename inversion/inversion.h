// inversion: a drawing board on which points, circles and lines are placed
// and moved with the mouse while their images under a fixed inversion (centre
// the middle of the screen, power 15000) follow them.
#pragma once

namespace inversion {

// Start-up, the title block, the board's modal loop; the exit code (0, or
// 1 when the graphics cannot start).
int ProgramBody();

}  // namespace inversion
