// The X protocol-error handler and the table of connections it tells apart. An error is an
// answer to one request; it ends nothing by itself. What it means depends on the connection:
// on a message box's it may say that the box was destroyed by another client, on freeglut's
// that the GLUT window is gone or cannot be drawn into; on the others it is only logged.
#include <X11/Xlib.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <mutex>

#include "platform/private/x_errors.h"

namespace platform {

namespace {

struct Connection {
    Display* display = nullptr;  // null: a free slot
    bool registered = false;     // false: known only from an error on it
    XConnectionRole role = XConnectionRole::Keys;
    Window window = 0;
    GlxCodes glx;
    bool logged = false;  // its first error has been logged
    bool window_lost = false;
};

// Every thread with a connection may report errors; registration happens on the window
// thread and the threads that show boxes. Trivially destructible, so nothing is torn down
// under a thread that still gets errors while the process ends.
struct XErrorTable {
    std::mutex lock;
    std::array<Connection, 32> connections;
    WindowUnusableHandler window_unusable = nullptr;
};
XErrorTable table;

Connection* find(Display* display) {
    for (Connection& c : table.connections)
        if (c.display == display) return &c;
    return nullptr;
}

Connection* find_or_adopt(Display* display) {
    if (Connection* c = find(display)) return c;
    if (Connection* c = find(nullptr)) {
        *c = Connection{};
        c->display = display;
        return c;
    }
    return nullptr;  // table full: the error is still logged, only not once
}

// GLX 1.4 and its context-profile extension define error codes 0 to 13 above the
// extension's first error.
constexpr int GlxErrorCount = 14;

bool is_glx_error(const GlxCodes& glx, int code) {
    return glx.first_error >= 0 && code >= glx.first_error &&
           code < glx.first_error + GlxErrorCount;
}

enum class Consequence { Logged, WindowLost, WindowUnusable };

Consequence consequence_of(const Connection& c, const XErrorReport& e) {
    if (!c.registered) return Consequence::Logged;
    const bool window_gone = c.window != 0 && e.resource == c.window &&
                             (e.error_code == BadWindow || e.error_code == BadDrawable);
    switch (c.role) {
        case XConnectionRole::Dialog:
            return window_gone ? Consequence::WindowLost : Consequence::Logged;
        case XConnectionRole::Window: {
            // Once the window exists, GLX requests on this connection concern its context and
            // drawable: one refused means the picture can no longer be presented.
            const bool glx_failed =
                c.glx.major_opcode >= 0 &&
                (e.request_code == c.glx.major_opcode || is_glx_error(c.glx, e.error_code));
            return window_gone || glx_failed ? Consequence::WindowUnusable : Consequence::Logged;
        }
        case XConnectionRole::Keys:
            return Consequence::Logged;
    }
    return Consequence::Logged;
}

const char* role_name(const Connection* c) {
    if (!c || !c->registered) return "a connection of the process";
    switch (c->role) {
        case XConnectionRole::Window:
            return "the window's connection";
        case XConnectionRole::Keys:
            return "a keyboard connection";
        case XConnectionRole::Dialog:
            return "a message box's connection";
    }
    return "a connection";
}

// The core protocol's error names (X.h), by code.
constexpr const char* CoreErrorNames[] = {
    "Success",   "BadRequest", "BadValue",    "BadWindow",   "BadPixmap", "BadAtom",
    "BadCursor", "BadFont",    "BadMatch",    "BadDrawable", "BadAccess", "BadAlloc",
    "BadColor",  "BadGC",      "BadIDChoice", "BadName",     "BadLength", "BadImplementation"};

void log_error(const Connection* c, const XErrorReport& e, Consequence what) {
    char name[32];
    const int code = e.error_code;
    if (code < int(std::size(CoreErrorNames)))
        std::snprintf(name, sizeof name, "%s", CoreErrorNames[code]);
    else if (c && is_glx_error(c->glx, code))
        std::snprintf(name, sizeof name, "GLX error %d", code - c->glx.first_error);
    else
        std::snprintf(name, sizeof name, "error %d", code);
    const char* outcome = what == Consequence::WindowLost ? "; the box counts as closed"
                          : what == Consequence::WindowUnusable
                              ? "; the window is unusable, the program ends"
                              : "";
    std::fprintf(stderr, "%s: X error %s (request %d.%d, resource 0x%lx) on %s%s\n",
                 program_invocation_short_name, name, e.request_code, e.minor_code, e.resource,
                 role_name(c), outcome);
    std::fflush(stderr);
}

}  // namespace

void x_connection_add(Display* display, XConnectionRole role, unsigned long window, GlxCodes glx) {
    if (!display) return;
    std::lock_guard<std::mutex> guard(table.lock);
    Connection* c = find_or_adopt(display);
    if (!c) return;
    *c = Connection{display, true, role, window, glx};
}

void x_connection_add(Display* display, XConnectionRole role, unsigned long window) {
    if (!display) return;
    GlxCodes glx;
    int first_event = 0;
    if (role == XConnectionRole::Window &&
        !XQueryExtension(display, "GLX", &glx.major_opcode, &first_event, &glx.first_error))
        glx = GlxCodes{};
    x_connection_add(display, role, window, glx);
}

void x_connection_remove(Display* display) {
    std::lock_guard<std::mutex> guard(table.lock);
    if (Connection* c = find(display)) *c = Connection{};
}

bool x_connection_window_lost(Display* display) {
    std::lock_guard<std::mutex> guard(table.lock);
    const Connection* c = find(display);
    return c && c->window_lost;
}

void set_window_unusable_handler(WindowUnusableHandler handler) {
    std::lock_guard<std::mutex> guard(table.lock);
    table.window_unusable = handler;
}

void x_error_report(Display* display, const XErrorReport& error) {
    WindowUnusableHandler call = nullptr;
    {
        std::lock_guard<std::mutex> guard(table.lock);
        Connection* c = find_or_adopt(display);
        const Consequence what = c ? consequence_of(*c, error) : Consequence::Logged;
        // A connection's first error is logged, and the one that changes something.
        bool log = !c || !c->logged;
        if (what != Consequence::Logged && !c->window_lost) {
            c->window_lost = true;
            log = true;
            if (what == Consequence::WindowUnusable) call = table.window_unusable;
        }
        if (c) c->logged = true;
        if (log) log_error(c, error, what);
    }
    if (call) call();
}

void x_errors_install() {
    XSetErrorHandler([](Display* display, XErrorEvent* error) {
        x_error_report(display, XErrorReport{error->error_code, error->request_code,
                                             error->minor_code, error->resourceid});
        return 0;  // Xlib ignores the value
    });
}

void x_errors_reset() {
    std::lock_guard<std::mutex> guard(table.lock);
    table.connections.fill(Connection{});
    table.window_unusable = nullptr;
}

}  // namespace platform
