// X protocol errors on the process's own connections. Xlib's default handler prints the
// error and calls exit(), which would run static destructors under the other threads; ours
// logs the error and lets the connection's user decide, by the role the connection has.
#pragma once

// Xlib's connection, declared as Xlib declares it, so that this header need not bring in
// Xlib's macros (None, Bool, Status) with it.
typedef struct _XDisplay Display;

namespace platform {

enum class XConnectionRole {
    Window,  // freeglut's connection, which draws the GLUT window
    Keys,    // a connection of ours for keys, lock keys or exposure of the GLUT window
    Dialog,  // a message box's connection
};

// Tells the handler what `display` serves and which window on it matters: the GLUT window
// for Window, the box for Dialog (0 for none). Call after the window exists and before
// XCloseDisplay's counterpart x_connection_remove; errors on a connection nobody registered
// are only logged.
void x_connection_add(Display* display, XConnectionRole role, unsigned long window);
void x_connection_remove(Display* display);

// True once an X error on `display` said that its registered window no longer exists.
bool x_connection_window_lost(Display* display);

// Called once, on the thread whose request failed and from inside Xlib, when an error on
// the Window connection leaves the GLUT window unusable. It may only record a request:
// Xlib calls may not be made from there.
using WindowUnusableHandler = void (*)();
void set_window_unusable_handler(WindowUnusableHandler handler);

}  // namespace platform
