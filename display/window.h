// The GLUT window: created at the end of start-up on the process main thread, which then
// stays in the GLUT main loop as the window thread.
#pragma once

namespace display {

// Start-up steps 18 to 24. Never returns; exits with code 1 when the display mode is refused.
[[noreturn]] void window_run(int argc, char** argv);

}  // namespace display
