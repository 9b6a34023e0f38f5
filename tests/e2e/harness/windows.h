// Finding, arranging, typing into, closing and capturing windows on a test's X server.
// Searching and typing go through xdotool (typing uses the XTEST extension, so the program
// sees real key events); queries and the close request use Xlib directly.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "harness/deadline.h"
#include "harness/x_server.h"
#include "screen_capture/window_capture.h"

namespace e2e {

using WindowId = unsigned long;

// The client area in root-window coordinates.
struct Geometry {
    int x = 0, y = 0, width = 0, height = 0;
};

// Viewable windows whose name (WM_NAME or _NET_WM_NAME) matches the extended regular
// expression, e.g. "^Untitled$".
std::vector<WindowId> search_windows(const XServer& x, const std::string& name_regex);
// Polls until such a window is viewable; nullopt at the deadline.
std::optional<WindowId> find_window(const XServer& x, const std::string& name_regex,
                                    const Deadline& deadline);
// Polls until no viewable window matches; false when one is still there at the deadline.
bool wait_window_gone(const XServer& x, const std::string& name_regex, const Deadline& deadline);

bool window_exists(const XServer& x, WindowId window);
std::optional<Geometry> window_geometry(const XServer& x, WindowId window);
std::string window_title(const XServer& x, WindowId window);
// The atoms of a property of type ATOM by name, e.g. ("_NET_WM_STATE") ->
// {"_NET_WM_STATE_ABOVE"}; empty when the property is absent.
std::vector<std::string> window_atoms(const XServer& x, WindowId window,
                                      const std::string& property);
// WM_TRANSIENT_FOR, when set.
std::optional<WindowId> transient_for(const XServer& x, WindowId window);

// Moves the window's top-left corner to (left, top) and polls until it is there. Without a
// window manager a GLUT window starts at (-1, -1), partly off screen, where XGetImage fails.
bool move_window(const XServer& x, WindowId window, int left, int top, const Deadline& deadline);
// Raises the window to the top of its siblings.
bool raise_window(const XServer& x, WindowId window);
// The top-level windows, bottom to top.
std::vector<WindowId> stacking_order(const XServer& x);
// Polls until `upper` is stacked above `lower`.
bool wait_stacked_above(const XServer& x, WindowId upper, WindowId lower, const Deadline& deadline);
// Gives the window the keyboard focus and polls until it has it.
bool focus_window(const XServer& x, WindowId window, const Deadline& deadline);

// Focuses the window, then types the text / presses the keys (xdotool key names such as
// "Return", "Escape", "ctrl+c", "F1") with `delay_ms` between keys.
bool type_text(const XServer& x, WindowId window, const std::string& text, int delay_ms = 30);
bool press_keys(const XServer& x, WindowId window, const std::vector<std::string>& keys,
                int delay_ms = 30);
// Focuses the window, then only presses / only releases the keys, to hold keys down.
bool key_down(const XServer& x, WindowId window, const std::vector<std::string>& keys);
bool key_up(const XServer& x, WindowId window, const std::vector<std::string>& keys);
// Moves the pointer to (left, top) inside the window and clicks the button.
bool click(const XServer& x, WindowId window, int left, int top, int button = 1);

// The window manager's close request: a WM_PROTOCOLS client message carrying
// WM_DELETE_WINDOW, as a window manager sends it for the title bar's close button.
// (xdotool windowclose destroys the window instead, which a program cannot refuse.)
bool send_close_request(const XServer& x, WindowId window);
// Destroys the window from another client, as `xdotool windowclose` does.
bool destroy_window(const XServer& x, WindowId window);
// Resizes the window as another client would and collects the sizes the server then gives
// it (from its configure events), until the last is `settled_width` x `settled_height` or
// the deadline passes. A size the window held only for a moment is in the list however fast
// its program changed it again, which polling the geometry could miss.
std::vector<std::pair<int, int>> resize_window_watching(const XServer& x, WindowId window,
                                                        int width, int height, int settled_width,
                                                        int settled_height,
                                                        const Deadline& deadline);
// Covers the window with a white window of another client, then takes that away again: the
// window's picture is gone where it was covered (the server keeps no copy) until the program
// draws it again on the exposure.
bool expose_window(const XServer& x, WindowId window);

// Moves the window fully on screen when part of it is off screen, then reads its client area.
bool capture(const XServer& x, WindowId window, screen_capture::Capture& out, std::string& error);
// Captures the window again and again until `accept(capture)` holds; false at the deadline
// (`out` then holds the last capture, `error` the last failure if there was no capture).
template <class Accept>
bool poll_capture(const XServer& x, WindowId window, const Deadline& deadline, Accept accept,
                  screen_capture::Capture& out, std::string& error) {
    return poll_until(
        deadline, [&] { return capture(x, window, out, error) && accept(out); },
        std::chrono::milliseconds(50));
}

}  // namespace e2e
