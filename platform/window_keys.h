// Every key of the GLUT window, with its hardware scan code, and modifier keys let go while
// another window had the keyboard, read from a second X connection of ours that selects key
// and focus events on the window. freeglut's key callbacks only prompt a drain: the
// character freeglut reports has Ctrl applied by X already (Ctrl+3 and Ctrl+[ are both 27),
// its connection reports auto-repeat as release and press pairs, and it drops Pause, Break
// and Shift+Tab.
#pragma once

namespace platform {

// Drains that connection; called on the window thread by the presentation timer and by
// freeglut's key callbacks. The first call, made once the window and its GL context
// exist, opens the connection and selects KeyPress and KeyRelease on the window.
void poll_window_keys();

// The connection's socket, for the window thread's wait; -1 while it is not open.
int window_keys_descriptor();

// One key event as X reported it (the keysym XLookupString gives for the event's modifier
// state, and that state) into the key pipeline; Pause and Break go through the window hook.
// Window thread only.
void deliver_key_event(unsigned long keysym, unsigned state, bool press);

// The PC set-1 scan code of an X key code, plus 256 for the extended (0xE0-prefixed) keys;
// 0 for keys without one.
int scan_code_for_x_keycode(unsigned x_keycode);

}  // namespace platform
