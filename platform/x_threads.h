// Process-wide Xlib set-up for a program whose threads each open their own connection.
#pragma once

namespace platform {

// Must run before any other Xlib call of the process (start-up does it before the threads
// and the window exist): lets several threads each use their own connection, makes a
// broken connection end the process with code 1 and a line on standard error, and hands
// protocol errors to our handler (x_errors.h), which never ends the process itself.
void x_threads_init();

}  // namespace platform
