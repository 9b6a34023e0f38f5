// The native X11 window behind the GLUT window: size hints that keep it at the frame size.
#pragma once

#include <cstdint>

namespace platform {

// Remembers the X display and window of the current GL context. Call on the window thread
// right after the window is created.
void native_window_attach();

// Min size = max size = the given size: window managers then offer no sizing border and no
// maximise, so the window stays at the frame size.
void window_fix_size(int32_t width, int32_t height);

// Lifts the limits (stretchable window, or before going full screen).
void window_free_size();

}  // namespace platform
