// The BIOS keyboard status bytes 0x417, 0x418 and 0x496, rewritten from the held-key set.
#pragma once

#include "input/held_keys.h"

namespace input {

// Takes the keyboard lock and rewrites the three status bytes.
void keyboard_flags_sync();

// The same for callers that hold the keyboard lock.
void keyboard_flags_write(const HeldKeys& held);

}  // namespace input
