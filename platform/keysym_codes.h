// The KeyCode of an X key event, taken from the keysym X gives the key: the key itself, with
// Shift, Caps Lock and Num Lock applied by the server's keymap and Ctrl not applied.
#pragma once

#include "input/key_codes.h"

namespace platform {

// The KeyCode of a key event's keysym (an X KeySym, as XLookupString gives it) and the event's
// modifier state (ShiftMask, ControlMask, ...); 0 for keys the key pipeline does not take.
//
// Ctrl selects no other keysym in X's keymaps: Ctrl+2 is still XK_2 and Ctrl+Return still
// XK_Return. Only the text XLookupString makes from the keysym is turned into a control
// character, and several keys give the same one (Ctrl+3 and Ctrl+[ both give 27). The key
// pipeline applies Ctrl itself through its translation table, so it is given the key.
input::KeyCode key_code_for_keysym(unsigned long keysym, unsigned state);

}  // namespace platform
