// Keys freeglut does not report (Pause, Break, Shift+Tab), the hardware scan code of every
// key message, and modifier keys let go while another window had the keyboard, read from a
// second X connection of ours that selects key and focus events on the GLUT window.
#pragma once

namespace platform {

// Drains that connection; called on the window thread by the presentation timer and before
// each key press freeglut reports. The first call, made once the window and its GL context
// exist, opens the connection and selects KeyPress and KeyRelease on the window.
void poll_window_keys();

// The PC set-1 scan code of an X key code, plus 256 for the extended (0xE0-prefixed) keys;
// 0 for keys without one.
int scan_code_for_x_keycode(unsigned x_keycode);

}  // namespace platform
