// The GLUT window's X window. freeglut draws straight into the top-level X window, so the
// current GLX drawable is the window the window manager sizes.
#include <GL/glx.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstring>
#include <string>

#include "platform/native_window.h"
#include "platform/x_errors.h"

namespace platform {

namespace {

struct NativeWindow {
    Display* display = nullptr;  // freeglut's connection
    Window window = 0;
    // Our own connection, on which only the window's exposure and structure events arrive:
    // selecting them there leaves freeglut's event mask and event queue untouched.
    Display* watcher = nullptr;
    // glXCopySubBufferMESA; null where the GLX implementation lacks it.
    void (*copy_sub_buffer)(Display*, GLXDrawable, int, int, int, int) = nullptr;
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

// The class a desktop names and groups the window by (the program's name, and the same
// capitalised, as X programs give it), and the process and host it belongs to. The title
// stays the program's own.
void set_identity() {
    std::string name = program_invocation_short_name;
    std::string class_name = name;
    if (!class_name.empty())
        class_name[0] = char(std::toupper(static_cast<unsigned char>(class_name[0])));
    XClassHint hint{name.data(), class_name.data()};
    XSetClassHint(native.display, native.window, &hint);

    const long pid = long(getpid());
    XChangeProperty(native.display, native.window,
                    XInternAtom(native.display, "_NET_WM_PID", False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(&pid), 1);
    // A process id means something only together with the machine it runs on.
    char host[HOST_NAME_MAX + 1] = {};
    if (gethostname(host, sizeof host - 1) == 0) {
        char* hosts[] = {host};
        XTextProperty machine;
        if (XStringListToTextProperty(hosts, 1, &machine) != 0) {
            XSetWMClientMachine(native.display, native.window, &machine);
            XFree(machine.value);
        }
    }
}

}  // namespace

void native_window_attach() {
    native.display = glXGetCurrentDisplay();
    native.window = glXGetCurrentDrawable();
    if (!native.display || !native.window) return;
    x_connection_add(native.display, XConnectionRole::Window, native.window);
    set_identity();
    const char* extensions =
        glXQueryExtensionsString(native.display, DefaultScreen(native.display));
    if (extensions && std::strstr(extensions, "GLX_MESA_copy_sub_buffer"))
        native.copy_sub_buffer = reinterpret_cast<decltype(native.copy_sub_buffer)>(
            glXGetProcAddressARB(reinterpret_cast<const GLubyte*>("glXCopySubBufferMESA")));
    native.watcher = XOpenDisplay(DisplayString(native.display));
    if (native.watcher) {
        x_connection_add(native.watcher, XConnectionRole::Keys, native.window);
        XSelectInput(native.watcher, native.window, ExposureMask | StructureNotifyMask);
        XFlush(native.watcher);
    }
}

void window_fix_size(int32_t width, int32_t height) {
    set_limits(width, height, width, height);
}

bool window_can_present_area() {
    return native.copy_sub_buffer != nullptr && native.window != 0;
}

void window_present_area(int32_t x, int32_t y, int32_t width, int32_t height,
                         int32_t window_height) {
    // GLX counts rows from the bottom of the window.
    native.copy_sub_buffer(native.display, native.window, x, window_height - y - height, width,
                           height);
}

void window_free_size() {
    set_limits(1, 1, 32767, 32767);
}

WindowEvents window_take_events() {
    WindowEvents events;
    if (!native.watcher) return events;
    while (XPending(native.watcher) > 0) {
        XEvent event;
        XNextEvent(native.watcher, &event);
        if (event.type == Expose) events.exposed = true;
        // Structure events also report moves, resizes and mapping; only the end matters here.
        if (event.type == DestroyNotify && event.xdestroywindow.window == native.window) {
            events.destroyed = true;
            native.window = 0;  // size hints for a window that is gone would be an X error
        }
    }
    return events;
}

WindowDescriptors window_descriptors() {
    WindowDescriptors d;
    if (native.display) d.freeglut = ConnectionNumber(native.display);
    if (native.watcher) d.watcher = ConnectionNumber(native.watcher);
    return d;
}

bool freeglut_events_queued() {
    return native.display && XPending(native.display) > 0;
}

}  // namespace platform
