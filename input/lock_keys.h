// Lock keys and modifiers that change outside the window: seeded at start-up from the real
// keyboard and followed by the housekeeping thread.
#pragma once

#include "platform/key_state.h"

namespace input {

// Start-up: the held-key set from the real keyboard (Scroll Lock marker, the keys down, Caps
// Lock and Num Lock), the status bytes written, the seeded presses not reported as key hits.
void keyboard_seed(const platform::LockKeys& locks, const platform::KeysDown& down);
void keyboard_seed_from_platform();

// Housekeeping: where the Scroll Lock, Caps Lock or Num Lock indicator changed since it was
// last followed, the keyboard state takes it over. A toggle the program set through 0x417
// thus stays until the user presses that lock key. Without an argument, from the window
// system's state, asked for only when an indicator has changed since the previous call.
void follow_lock_keys(const platform::LockKeys& locks);
void follow_lock_keys();

// Where start-up and follow_lock_keys() read the indicators: the window system's, unless a
// test that runs without one gives its own (nullptr: the window system's again).
using LockKeySource = platform::LockKeys (*)();
void set_lock_key_source(LockKeySource source);

// When the window gets the keyboard back: a Shift, Ctrl or Alt key still held here but no
// longer down (it was let go while another window had the keyboard, e.g. after Alt+Tab) is
// released, since its release went to that other window.
void release_stale_modifiers(const platform::KeysDown& down);

}  // namespace input
