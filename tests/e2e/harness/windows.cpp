// Window helpers over xdotool and Xlib.
#include "harness/windows.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <sstream>

#include "harness/process.h"
#include "harness/x_connection.h"

namespace e2e {

namespace {

using namespace std::chrono_literals;

// No single xdotool call may outlast this; a hung one fails its helper instead of the suite.
constexpr auto XdotoolTimeout = 20s;

// Puts "xdotool" first. `out` receives standard output even when the command fails. The result is
// true only when the command exits with 0 before XdotoolTimeout.
bool xdotool(const XServer& x, std::vector<std::string> args, std::string* out = nullptr) {
    args.insert(args.begin(), "xdotool");
    const CommandResult result = run_command(args, x.display(), Deadline(XdotoolTimeout));
    if (out) *out = result.out;
    return result.ok();
}

// Translates the window's origin (0, 0) into root coordinates; the child window it reports is not
// used.
bool root_position(Display* d, WindowId window, int& left, int& top) {
    Window child;
    return XTranslateCoordinates(d, window, DefaultRootWindow(d), 0, 0, &left, &top, &child);
}

}  // namespace

std::vector<WindowId> search_windows(const XServer& x, const std::string& name_regex) {
    std::string out;
    // The exit status is ignored because xdotool exits with 1 when nothing matches. Its output is
    // one decimal window id per line, which is parsed until the first token that is not a number.
    xdotool(x, {"search", "--onlyvisible", "--name", name_regex}, &out);  // 1 when none match
    std::vector<WindowId> windows;
    std::istringstream lines(out);
    for (WindowId id; lines >> id;) windows.push_back(id);
    return windows;
}

// Returns the first matching window, searching again every 50 ms until the deadline.
std::optional<WindowId> find_window(const XServer& x, const std::string& name_regex,
                                    const Deadline& deadline) {
    std::optional<WindowId> found;
    poll_until(
        deadline,
        [&] {
            const std::vector<WindowId> windows = search_windows(x, name_regex);
            if (!windows.empty()) found = windows.front();
            return found.has_value();
        },
        50ms);
    return found;
}

bool wait_window_gone(const XServer& x, const std::string& name_regex, const Deadline& deadline) {
    return poll_until(
        deadline, [&] { return search_windows(x, name_regex).empty(); }, 50ms);
}

// Each helper below opens its own connection. The result holds only when both the attribute
// request and c.sync() succeed.
bool window_exists(const XServer& x, WindowId window) {
    XConnection c(x.display());
    if (!c) return false;
    XWindowAttributes attributes;
    return XGetWindowAttributes(c.get(), window, &attributes) && c.sync();
}

// x and y are the client area's origin in root coordinates, not relative to its parent, so they
// show where the window sits on screen.
std::optional<Geometry> window_geometry(const XServer& x, WindowId window) {
    XConnection c(x.display());
    if (!c) return std::nullopt;
    XWindowAttributes attributes;
    Geometry g;
    if (!XGetWindowAttributes(c.get(), window, &attributes) ||
        !root_position(c.get(), window, g.x, g.y) || !c.sync())
        return std::nullopt;
    g.width = attributes.width;
    g.height = attributes.height;
    return g;
}

std::string window_title(const XServer& x, WindowId window) {
    XConnection c(x.display());
    if (!c) return std::string();
    XTextProperty property{};
    std::string title;
    if (XGetWMName(c.get(), window, &property) && property.value) {
        // Copies exactly nitems bytes, so the title does not depend on a terminating zero.
        title.assign(reinterpret_cast<const char*>(property.value), property.nitems);
        XFree(property.value);
    }
    c.sync();
    return title;
}

std::vector<std::string> window_atoms(const XServer& x, WindowId window,
                                      const std::string& property) {
    XConnection c(x.display());
    std::vector<std::string> names;
    if (!c) return names;
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    const Atom name = XInternAtom(c.get(), property.c_str(), False);
    // Asks for at most 64 32-bit units, so at most 64 atoms are named. A property of any other
    // type or format gives an empty list.
    if (XGetWindowProperty(c.get(), window, name, 0, 64, False, XA_ATOM, &type, &format, &count,
                           &after, &data) == Success &&
        data) {
        if (type == XA_ATOM && format == 32) {
            const Atom* atoms = reinterpret_cast<const Atom*>(data);
            for (unsigned long i = 0; i < count; ++i) {
                char* atom_name = XGetAtomName(c.get(), atoms[i]);
                if (atom_name) {
                    names.emplace_back(atom_name);
                    XFree(atom_name);
                }
            }
        }
        XFree(data);
    }
    c.sync();
    return names;
}

std::optional<WindowId> transient_for(const XServer& x, WindowId window) {
    XConnection c(x.display());
    if (!c) return std::nullopt;
    Window owner = 0;
    // The owner is returned only when the hint is set and c.sync() succeeds.
    const bool set = XGetTransientForHint(c.get(), window, &owner);
    if (!c.sync() || !set) return std::nullopt;
    return owner;
}

bool move_window(const XServer& x, WindowId window, int left, int top, const Deadline& deadline) {
    XConnection c(x.display());
    if (!c) return false;
    // XMoveWindow only asks for the move, so the code polls until the root position is exactly the
    // one requested.
    XMoveWindow(c.get(), window, left, top);
    if (!c.sync()) return false;
    return poll_until(deadline, [&] {
        int at_left, at_top;
        return root_position(c.get(), window, at_left, at_top) && at_left == left && at_top == top;
    });
}

bool raise_window(const XServer& x, WindowId window) {
    XConnection c(x.display());
    if (!c) return false;
    XRaiseWindow(c.get(), window);
    return c.sync();
}

std::vector<WindowId> stacking_order(const XServer& x) {
    XConnection c(x.display());
    std::vector<WindowId> order;
    if (!c) return order;
    Window root, parent, *children = nullptr;
    unsigned count = 0;
    if (XQueryTree(c.get(), DefaultRootWindow(c.get()), &root, &parent, &children, &count)) {
        // Lists only the direct children of the root window.
        order.assign(children, children + count);  // XQueryTree lists bottom to top
        XFree(children);
    }
    return order;
}

bool wait_stacked_above(const XServer& x, WindowId upper, WindowId lower,
                        const Deadline& deadline) {
    return poll_until(deadline, [&] {
        const std::vector<WindowId> order = stacking_order(x);
        const auto u = std::find(order.begin(), order.end(), upper);
        const auto l = std::find(order.begin(), order.end(), lower);
        // A later position in the bottom-to-top list means higher. Example: with order {A, B, C},
        // upper C and lower A give true, and a window missing from the list gives false.
        return u != order.end() && l != order.end() && u > l;
    });
}

bool focus_window(const XServer& x, WindowId window, const Deadline& deadline) {
    XConnection c(x.display());
    if (!c) return false;
    // The window may not be viewable yet (BadMatch): try again until it takes the focus.
    return poll_until(deadline, [&] {
        XSetInputFocus(c.get(), window, RevertToPointerRoot, CurrentTime);
        c.sync();
        Window focus;
        int revert;
        XGetInputFocus(c.get(), &focus, &revert);
        return focus == window;
    });
}

bool type_text(const XServer& x, WindowId window, const std::string& text, int delay_ms) {
    // The keys go to the focused window, so focus comes first. "--" ends the options, so text that
    // begins with '-' is typed rather than parsed.
    return focus_window(x, window, Deadline(5s)) &&
           xdotool(x, {"type", "--delay", std::to_string(delay_ms), "--", text});
}

namespace {

bool send_keys(const XServer& x, WindowId window, const char* verb,
               const std::vector<std::string>& keys, int delay_ms) {
    if (!focus_window(x, window, Deadline(5s))) return false;
    // `verb` is "key", "keydown" or "keyup"; the keys follow "--" so that none is taken as an
    // option.
    std::vector<std::string> args = {verb, "--delay", std::to_string(delay_ms), "--"};
    args.insert(args.end(), keys.begin(), keys.end());
    return xdotool(x, args);
}

}  // namespace

bool press_keys(const XServer& x, WindowId window, const std::vector<std::string>& keys,
                int delay_ms) {
    return send_keys(x, window, "key", keys, delay_ms);
}

bool key_down(const XServer& x, WindowId window, const std::vector<std::string>& keys) {
    return send_keys(x, window, "keydown", keys, 0);
}

bool key_up(const XServer& x, WindowId window, const std::vector<std::string>& keys) {
    return send_keys(x, window, "keyup", keys, 0);
}

bool click(const XServer& x, WindowId window, int left, int top, int button) {
    // "--sync" waits until the pointer has reached the position relative to the window, so the
    // click lands there.
    return xdotool(x, {"mousemove", "--sync", "--window", std::to_string(window),
                       std::to_string(left), std::to_string(top)}) &&
           xdotool(x, {"click", std::to_string(button)});
}

// Builds the WM_PROTOCOLS / WM_DELETE_WINDOW client message that a window manager sends when a
// user closes a window.
bool send_close_request(const XServer& x, WindowId window) {
    XConnection c(x.display());
    if (!c) return false;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(c.get(), "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = long(XInternAtom(c.get(), "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // Event mask 0: delivered to the client that created the window, as from a window manager.
    XSendEvent(c.get(), window, False, NoEventMask, &event);
    return c.sync();
}

bool destroy_window(const XServer& x, WindowId window) {
    XConnection c(x.display());
    if (!c) return false;
    XDestroyWindow(c.get(), window);
    return c.sync();
}

// Returns every ConfigureNotify size for the window in the order it came. It stops when the latest
// one equals the settled size. Example: asking for 100 x 50 on a window that snaps to 320 x 200
// gives {(100, 50), (320, 200)}.
std::vector<std::pair<int, int>> resize_window_watching(const XServer& x, WindowId window,
                                                        int width, int height, int settled_width,
                                                        int settled_height,
                                                        const Deadline& deadline) {
    std::vector<std::pair<int, int>> sizes;
    XConnection c(x.display());
    if (!c) return sizes;
    Display* d = c.get();
    // Selected on our own connection before the resize, so no configure event is missed.
    XSelectInput(d, window, StructureNotifyMask);
    XResizeWindow(d, window, unsigned(width), unsigned(height));
    if (!c.sync()) return sizes;
    poll_until(
        deadline,
        [&] {
            // Drains every queued event on each poll; ConfigureNotify events for other windows are
            // skipped.
            while (XPending(d) > 0) {
                XEvent event;
                XNextEvent(d, &event);
                if (event.type == ConfigureNotify && event.xconfigure.window == window)
                    sizes.emplace_back(event.xconfigure.width, event.xconfigure.height);
            }
            return !sizes.empty() && sizes.back() == std::make_pair(settled_width, settled_height);
        },
        10ms);
    return sizes;
}

// Covers the window with a white window of the same root geometry and then destroys the cover, so
// the area is uncovered again and the window gets exposure to repaint.
bool expose_window(const XServer& x, WindowId window) {
    const std::optional<Geometry> g = window_geometry(x, window);
    if (!g) return false;
    XConnection c(x.display());
    if (!c) return false;
    Display* d = c.get();
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;  // placed as asked, whatever manages windows
    attributes.background_pixel = WhitePixel(d, DefaultScreen(d));
    const Window cover = XCreateWindow(
        d, DefaultRootWindow(d), g->x, g->y, unsigned(g->width), unsigned(g->height), 0,
        CopyFromParent, InputOutput, CopyFromParent, CWOverrideRedirect | CWBackPixel, &attributes);
    XMapRaised(d, cover);
    // Mapping paints the background before the server answers the sync.
    if (!c.sync()) return false;
    XDestroyWindow(d, cover);
    return c.sync();
}

bool capture(const XServer& x, WindowId window, screen_capture::Capture& out, std::string& error) {
    const std::optional<Geometry> g = window_geometry(x, window);
    if (!g) {
        error = "no such window";
        return false;
    }
    // Only a negative x or y triggers the move to (0, 0); a window off the right or bottom edge is
    // captured where it is.
    if ((g->x < 0 || g->y < 0) && !move_window(x, window, 0, 0, Deadline(5s))) {
        error = "cannot move the window on screen";
        return false;
    }
    return screen_capture::capture_window(x.display(), window, out, error);
}

}  // namespace e2e
