// Lock-key and modifier state from the X server: the keyboard extension's named indicators
// for the locks, the key map for the physical keys. Each thread keeps its own connection,
// since a connection must not be shared between threads without Xlib's own locking.
// A thread that follows the locks asks the server to tell it when an indicator changes, so
// that it need not ask for their state on every cycle (three round trips each time).
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>

#include "platform/key_state.h"
#include "platform/x_errors.h"

namespace platform {

namespace {

struct ThreadDisplay {
    Display* display = nullptr;
    bool tried = false;
    // 0 not asked yet, 1 indicator changes arrive as events, -1 the server cannot send them
    int indicator_events = 0;
    ~ThreadDisplay() {
        if (!display) return;
        x_connection_remove(display);
        XCloseDisplay(display);
    }
    Display* get() {
        if (!tried) {
            tried = true;
            display = XOpenDisplay(nullptr);
            x_connection_add(display, XConnectionRole::Keys, 0);
        }
        return display;
    }
};

thread_local ThreadDisplay thread_display;

bool indicator_on(Display* d, const char* name) {
    const Atom atom = XInternAtom(d, name, True);
    if (atom == None) return false;
    Bool on = False;
    if (!XkbGetNamedIndicator(d, atom, nullptr, &on, nullptr, nullptr)) return false;
    return on;
}

bool key_down(Display* d, const char keymap[32], KeySym sym) {
    const KeyCode code = XKeysymToKeycode(d, sym);
    if (code == 0) return false;
    return (keymap[code / 8] >> (code % 8)) & 1;
}

}  // namespace

LockKeys lock_key_state() {
    Display* d = thread_display.get();
    if (!d) return LockKeys{};
    return LockKeys{indicator_on(d, "Caps Lock"), indicator_on(d, "Num Lock"),
                    indicator_on(d, "Scroll Lock")};
}

bool lock_keys_may_have_changed() {
    ThreadDisplay& td = thread_display;
    Display* d = td.get();
    if (!d) return true;  // everything reads as off: nothing to wait for
    if (td.indicator_events == 0) {
        int opcode = 0, event_base = 0, error_base = 0;
        int major = XkbMajorVersion, minor = XkbMinorVersion;
        const bool selected =
            XkbQueryExtension(d, &opcode, &event_base, &error_base, &major, &minor) &&
            XkbSelectEventDetails(d, XkbUseCoreKbd, XkbIndicatorStateNotify, XkbAllIndicatorsMask,
                                  XkbAllIndicatorsMask);
        td.indicator_events = selected ? 1 : -1;
        return true;  // the state before the first event is not known yet
    }
    if (td.indicator_events < 0) return true;
    // Only the indicator events were selected on this connection, so any event is one.
    bool changed = false;
    while (XPending(d) > 0) {
        XEvent event;
        XNextEvent(d, &event);
        changed = true;
    }
    return changed;
}

LockKeyWatch lock_key_watch() {
    ThreadDisplay& td = thread_display;
    Display* d = td.get();
    LockKeyWatch watch;
    if (!d) return watch;  // everything reads as off: nothing can change
    if (td.indicator_events > 0)
        watch.descriptor = ConnectionNumber(d);
    else
        watch.polled = true;
    return watch;
}

KeysDown keys_down() {
    Display* d = thread_display.get();
    if (!d) return KeysDown{};
    char keymap[32] = {};
    XQueryKeymap(d, keymap);
    return KeysDown{key_down(d, keymap, XK_Scroll_Lock), key_down(d, keymap, XK_Shift_L),
                    key_down(d, keymap, XK_Shift_R),     key_down(d, keymap, XK_Control_L),
                    key_down(d, keymap, XK_Control_R),   key_down(d, keymap, XK_Alt_L),
                    key_down(d, keymap, XK_Alt_R)};
}

}  // namespace platform
