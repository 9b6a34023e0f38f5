// What KEY n, text and KEY n, CHR$(shift) + CHR$(scan) store for the key intake: the texts
// function keys type, and the keys the user-defined traps 15 to 25 stand for.
//
// The program thread writes both under the keyboard lock; the key intake reads them under
// it. The program thread, the only writer, reads the texts without the lock.
#pragma once

#include <cstdint>

namespace input {

// A function key types at most this many characters.
inline constexpr int32_t SoftKeyLength = 15;

// Trap `trap`'s key types the first 15 characters of text[0 .. length) from now on; an
// empty text, or one that starts with CHR$(0), gives the key back to the program (INKEY$
// sees it again).
void soft_key_set(int32_t trap, const uint8_t* text, int32_t length);

// The text trap `trap`'s key types (0 to 15 characters) into `out`; its length.
int32_t soft_key_get(int32_t trap, uint8_t out[SoftKeyLength]);

// Trap `trap` (15 to 25) stands for the key with scan code `scan` pressed with the shift
// state `shift_flags` (bits as in 0x417: 1 and 2 Shift, 4 Ctrl, 8 Alt, 0x20 Num Lock, 0x40
// Caps Lock; 0x80 an extended key). Scan code 0 undefines it.
void user_key_define(int32_t trap, uint8_t shift_flags, uint8_t scan);

}  // namespace input
