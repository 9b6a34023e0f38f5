// The native X11 window behind the GLUT window: size hints that keep it at the frame size,
// and exposure, which freeglut does not report apart from ordinary redisplay requests.
#pragma once

#include <cstdint>

namespace platform {

// Remembers the X display and window of the current GL context and opens a second connection
// that watches the window's exposure. Call on the window thread right after the window is
// created; everything here is for the window thread only.
void native_window_attach();

// Min size = max size = the given size: window managers then offer no sizing border and no
// maximise, so the window stays at the frame size.
void window_fix_size(int32_t width, int32_t height);

// Lifts the limits (stretchable window, or before going full screen).
void window_free_size();

// True when part of the window has been exposed since the last call: without a compositor
// the X server keeps no copy of a covered or off-screen part, so the picture must be drawn
// again although no new frame exists.
bool window_take_exposed();

}  // namespace platform
