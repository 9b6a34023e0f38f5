// The native X11 window behind the GLUT window: size hints that keep it at the frame size,
// and what freeglut does not report: exposure (apart from ordinary redisplay requests) and
// the window's destruction by another client.
#pragma once

#include <cstdint>

namespace platform {

// Remembers the X display and window of the current GL context and opens a second connection
// that watches the window's exposure and destruction. Call on the window thread right after
// the window is created; everything here is for the window thread only.
void native_window_attach();

// Min size = max size = the given size: window managers then offer no sizing border and no
// maximise, so the window stays at the frame size.
void window_fix_size(int32_t width, int32_t height);

// Lifts the limits (stretchable window, or before going full screen).
void window_free_size();

// What happened to the window since the last call.
struct WindowEvents {
    // Part of the window was exposed: without a compositor the X server keeps no copy of a
    // covered or off-screen part, so the picture must be drawn again although no new frame
    // exists.
    bool exposed = false;
    // Another client destroyed the window (xdotool windowclose, a window manager killing it).
    // freeglut's own connection sees it too but calls no callback, and any GL drawing into
    // the window fails from then on.
    bool destroyed = false;
};
WindowEvents window_take_events();

}  // namespace platform
