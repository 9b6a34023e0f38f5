// The second X connection on the GLUT window, from which every key reaches the key pipeline.
// X delivers a window's key events to every client that selected them, so this connection
// sees the same presses and releases as freeglut's, with the key code and modifier state
// freeglut does not pass on, and in the order the server sent them.
#include <GL/glx.h>
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cerrno>
#include <cstdio>

#include "input/key_codes.h"
#include "input/keyboard.h"
#include "input/lock_keys.h"
#include "input/mouse.h"
#include "input/window_events.h"
#include "platform/key_state.h"
#include "platform/keysym_codes.h"
#include "platform/window_keys.h"
#include "platform/x_errors.h"

namespace platform {

namespace {

struct WindowKeys {
    bool tried = false;
    Display* display = nullptr;
    Window window = 0;
    // The code reported for the Pause key's press, so that its release matches even when
    // Ctrl is let go first.
    int32_t pause_code = 0;
};

WindowKeys window_keys;  // window thread only

void attach() {
    window_keys.tried = true;
    const GLXDrawable drawable = glXGetCurrentDrawable();
    if (drawable == 0) return;
    Display* d = XOpenDisplay(nullptr);
    if (!d) {
        // freeglut's connection is open, so only a server out of client slots refuses this
        // one; the window then shows but takes no keys, and the user must be told why.
        std::fprintf(stderr, "%s: no second connection to the X server: keys are not read\n",
                     program_invocation_short_name);
        return;
    }
    x_connection_add(d, XConnectionRole::Keys, Window(drawable));
    XSelectInput(d, Window(drawable), KeyPressMask | KeyReleaseMask | FocusChangeMask);
    // Auto-repeat then sends further presses only, without a release before each, as a PC
    // keyboard does: a held key stays held in the pipeline and in the keyboard device's
    // snapshots. The setting is per connection; freeglut's own one still sees the pairs.
    XkbSetDetectableAutoRepeat(d, True, nullptr);
    XFlush(d);
    window_keys.display = d;
    window_keys.window = Window(drawable);
}

void handle_key(XKeyEvent& event, bool press) {
    const int scan = scan_code_for_x_keycode(event.keycode);
    if (scan != 0)
        input::key_message_filter(press ? input::KeyMessageDown : input::KeyMessageUp,
                                  input::key_data_for_scan(scan));
    // The keysym as the keymap gives it for the event's modifiers; XLookupString applies
    // Ctrl only to the text, which is not asked for.
    KeySym sym = NoSymbol;
    XLookupString(&event, nullptr, 0, &sym, nullptr);
    deliver_key_event(sym, event.state, press);
}

}  // namespace

int scan_code_for_x_keycode(unsigned x_keycode) {
    if (x_keycode < 8) return 0;
    const unsigned linux_code = x_keycode - 8;
    // The main block, function keys F1-F12 and the keypad: the Linux input code is the set-1
    // scan code.
    if (linux_code >= 1 && linux_code <= 88) {
        // Num Lock is reported with the extended bit on the PC, where its scan code 0x45 is
        // shared with Pause.
        return linux_code == 69 ? 0x45 + 256 : int(linux_code);
    }
    switch (linux_code) {
        case 96:
            return 0x1C + 256;  // keypad Enter
        case 97:
            return 0x1D + 256;  // right Ctrl
        case 98:
            return 0x35 + 256;  // keypad /
        case 99:
            return 0x37 + 256;  // Print Screen / SysRq
        case 100:
            return 0x38 + 256;  // right Alt
        case 102:
            return 0x47 + 256;  // Home
        case 103:
            return 0x48 + 256;  // Up
        case 104:
            return 0x49 + 256;  // Page Up
        case 105:
            return 0x4B + 256;  // Left
        case 106:
            return 0x4D + 256;  // Right
        case 107:
            return 0x4F + 256;  // End
        case 108:
            return 0x50 + 256;  // Down
        case 109:
            return 0x51 + 256;  // Page Down
        case 110:
            return 0x52 + 256;  // Insert
        case 111:
            return 0x53 + 256;  // Delete
        case 119:
            return 0x45;  // Pause
        case 125:
            return 0x5B + 256;  // left Windows key
        case 126:
            return 0x5C + 256;  // right Windows key
        case 127:
            return 0x5D + 256;  // Menu
        default:
            return 0;
    }
}

void deliver_key_event(unsigned long keysym, unsigned state, bool press) {
    const input::KeyCode code = key_code_for_keysym(keysym, state);
    if (code == input::KeyPause || code == input::KeyBreak) {
        if (press) {
            window_keys.pause_code = code;
            input::window_event_hook(2, code, 1);
        } else if (window_keys.pause_code != 0) {
            input::window_event_hook(2, window_keys.pause_code, 0);
            window_keys.pause_code = 0;
        }
        return;
    }
    if (code == 0) return;
    if (press)
        input::key_down(code);
    else
        input::key_up(code);
}

int window_keys_descriptor() {
    return window_keys.display ? ConnectionNumber(window_keys.display) : -1;
}

void poll_window_keys() {
    if (!window_keys.tried) attach();
    Display* d = window_keys.display;
    if (!d) return;
    while (XPending(d) > 0) {
        XEvent event;
        XNextEvent(d, &event);
        if (event.type == KeyPress)
            handle_key(event.xkey, true);
        else if (event.type == KeyRelease)
            handle_key(event.xkey, false);
        else if (event.type == FocusIn)
            input::release_stale_modifiers(keys_down());
    }
}

}  // namespace platform
