// What the window needs of the process before any other thread exists.
#pragma once

namespace display {

// Mesa's renderer settings (read from the environment, which must not change while other
// threads may read it), and freeglut's errors and an unusable window routed to our own ends
// of the process. Process start-up calls it first; window_run follows later.
void window_prepare();

}  // namespace display
