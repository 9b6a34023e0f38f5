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
// from the given state.
void follow_lock_keys(const platform::LockKeys& locks);
void follow_lock_keys();

}  // namespace input
