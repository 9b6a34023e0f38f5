// The BIOS keyboard status bytes 0x417, 0x418 and 0x496, rewritten from the held-key set.
#pragma once

#include <cstdint>

#include "input/held_keys.h"

namespace input {

// Takes the keyboard lock and rewrites the three status bytes.
void keyboard_flags_sync();

// A program's store into 0x417: the Scroll Lock, Num Lock, Caps Lock and Insert toggles of
// bits 4 to 7 become the keyboard's state; bits 0 to 3 (keys held) are not the program's to
// set and keep what the keyboard says. Takes the keyboard lock.
void keyboard_flags_poke(uint8_t value);

// The same for callers that hold the keyboard lock.
void keyboard_flags_write(const HeldKeys& held);

}  // namespace input
