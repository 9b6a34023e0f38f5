// The second X connection on the GLUT window. X delivers a window's key events to every
// client that selected them, so this connection sees the same presses and releases as
// freeglut's, including the ones freeglut drops.
#include <GL/freeglut.h>
#include <GL/glx.h>
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include "input/key_codes.h"
#include "input/keyboard.h"
#include "input/keyboard_callbacks.h"
#include "input/lock_keys.h"
#include "input/mouse.h"
#include "input/window_events.h"
#include "platform/key_state.h"
#include "platform/window_keys.h"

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
    if (!d) return;
    XSelectInput(d, Window(drawable), KeyPressMask | KeyReleaseMask | FocusChangeMask);
    // Auto-repeat then sends further presses only, without a release before each, so a held
    // key stays down in the keyboard device's snapshots. The setting is per connection.
    XkbSetDetectableAutoRepeat(d, True, nullptr);
    XFlush(d);
    window_keys.display = d;
    window_keys.window = Window(drawable);
}

int glut_modifiers(unsigned state) {
    int m = 0;
    if (state & ShiftMask) m |= GLUT_ACTIVE_SHIFT;
    if (state & ControlMask) m |= GLUT_ACTIVE_CTRL;
    if (state & Mod1Mask) m |= GLUT_ACTIVE_ALT;
    return m;
}

// Shift+Tab arrives as ISO_Left_Tab, which freeglut drops: it goes on as character 9. The
// X event carries the Shift state; freeglut may already have reported the Shift release
// from its own connection, so Shift is held for the duration of the call when X says so.
void deliver_back_tab(bool press, unsigned state) {
    const input::KeyCode code = input::character_key_code(9, glut_modifiers(state));
    std::lock_guard<std::mutex> guard(input::keyboard_lock());
    input::HeldKeys& held = input::keyboard_state.held;
    const bool add_shift = (state & ShiftMask) && !held.contains(input::KeyLeftShift) &&
                           !held.contains(input::KeyRightShift);
    if (add_shift) held.add(input::KeyLeftShift);
    if (press)
        input::locked::key_down(code);
    else
        input::locked::key_up(code);
    if (add_shift) held.remove(input::KeyLeftShift);
}

void handle_key(XKeyEvent& event, bool press) {
    const int scan = scan_code_for_x_keycode(event.keycode);
    if (scan != 0)
        input::key_message_filter(press ? input::KeyMessageDown : input::KeyMessageUp,
                                  input::key_data_for_scan(scan));

    const KeySym base = XLookupKeysym(&event, 0);
    if (base == XK_Pause || base == XK_Break) {
        if (press) {
            window_keys.pause_code = (base == XK_Break || (event.state & ControlMask))
                                         ? input::KeyBreak
                                         : input::KeyPause;
            input::window_event_hook(2, window_keys.pause_code, 1);
        } else if (window_keys.pause_code != 0) {
            input::window_event_hook(2, window_keys.pause_code, 0);
            window_keys.pause_code = 0;
        }
        return;
    }
    KeySym sym = NoSymbol;
    XLookupString(&event, nullptr, 0, &sym, nullptr);
    if (sym == XK_ISO_Left_Tab) deliver_back_tab(press, event.state);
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
