// The native X11 window behind the GLUT window: size hints that keep it at the frame size,
// and what freeglut does not report: exposure (apart from ordinary redisplay requests) and
// the window's destruction by another client.
#pragma once

#include <cstdint>

namespace platform {

// Remembers the X display and window of the current GL context, gives the window its class
// (WM_CLASS from the program's name) and process id (_NET_WM_PID), and opens a second
// connection that watches the window's exposure and destruction. Call on the window thread right
// after the window is created; everything here is for the window thread only.
void native_window_attach();

// Min size = max size = the given size: window managers then offer no sizing border and no
// maximise, so the window stays at the frame size.
void window_fix_size(int32_t width, int32_t height);

// Presents the rectangle (window pixels from the top-left corner) of the back buffer in the
// window, leaving the back buffer as it is (GLX_MESA_copy_sub_buffer). A swap would leave the
// back buffer undefined; with this a redraw may draw and present a part only. Window thread,
// and only where window_can_present_area says the GLX implementation has it.
bool window_can_present_area();
void window_present_area(int32_t x, int32_t y, int32_t width, int32_t height,
                         int32_t window_height);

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

// The sockets of freeglut's connection and of the watching one, for the window thread's
// wait; -1 where there is none.
struct WindowDescriptors {
    int freeglut = -1;
    int watcher = -1;
};
WindowDescriptors window_descriptors();

// Whether freeglut's connection has events that were read from the socket already (during
// a round trip) and wait in Xlib's queue, where a wait on the socket would not see them. It
// also sends what is buffered for the server, which must be out before the thread sleeps.
bool freeglut_events_queued();

}  // namespace platform
