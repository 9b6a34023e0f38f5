// WM_NORMAL_HINTS on the GLUT window's X window. freeglut draws straight into the top-level
// X window, so the current GLX drawable is the window the window manager sizes.
#include <GL/glx.h>
#include <X11/Xutil.h>

#include "platform/window_size_hints.h"

namespace platform {

namespace {

struct NativeWindow {
    Display* display = nullptr;  // freeglut's connection; used on the window thread only
    Window window = 0;
};
NativeWindow native;

void set_limits(int32_t min_width, int32_t min_height, int32_t max_width, int32_t max_height) {
    if (!native.display || !native.window) return;
    XSizeHints* hints = XAllocSizeHints();
    if (!hints) return;
    long supplied = 0;
    XGetWMNormalHints(native.display, native.window, hints, &supplied);
    hints->flags |= PMinSize | PMaxSize;
    hints->min_width = min_width;
    hints->min_height = min_height;
    hints->max_width = max_width;
    hints->max_height = max_height;
    XSetWMNormalHints(native.display, native.window, hints);
    XFree(hints);
    XFlush(native.display);
}

}  // namespace

void native_window_attach() {
    native.display = glXGetCurrentDisplay();
    native.window = glXGetCurrentDrawable();
}

void window_fix_size(int32_t width, int32_t height) {
    set_limits(width, height, width, height);
}

void window_free_size() {
    set_limits(1, 1, 32767, 32767);
}

}  // namespace platform
