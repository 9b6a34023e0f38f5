// Lock keys and modifiers that change outside the window: seeded at start-up from the real
// keyboard and followed by the housekeeping thread.
#pragma once

#include "platform/key_state.h"

namespace input {

// Start-up: the held-key set from the real keyboard (Scroll Lock marker, the keys down, Caps
// Lock and Num Lock), the status bytes written, the seeded presses not reported as key hits.
void keyboard_seed(const platform::LockKeys& locks, const platform::KeysDown& down);
void keyboard_seed_from_platform();

// Housekeeping: corrects the Scroll Lock marker, Caps Lock and Num Lock where they differ
// from the given state. Without an argument, from the window system's state, asked for only
// when an indicator has changed since the previous call.
void follow_lock_keys(const platform::LockKeys& locks);
void follow_lock_keys();

// When the window gets the keyboard back: a Shift, Ctrl or Alt key still held here but no
// longer down (it was let go while another window had the keyboard, e.g. after Alt+Tab) is
// released, since its release went to that other window.
void release_stale_modifiers(const platform::KeysDown& down);

}  // namespace input
