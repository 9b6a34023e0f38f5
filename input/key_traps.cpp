// The ON KEY trap table.
#include "input/key_traps.h"

#include <cstring>

#include "input/key_codes.h"

namespace input {

// One record per trap number 0-31, all shared with the window thread's key intake. key_traps_reset
// fills them with zero bytes, which leaves every handler 0 and every state OFF.
KeyTrap key_trap_table[KeyTrapCount];
std::atomic<int32_t> injecting{0};
std::atomic<int32_t> key_activity{0};

void key_traps_reset() {
    std::memset(static_cast<void*>(key_trap_table), 0, sizeof key_trap_table);
    injecting = 0;
    key_activity = 0;
}

// Trap n gets KeyF1 + 256 * (n - 1). For example, trap 10 gets 0x3B00 + 0x900 = 0x4400, which is
// KeyF10. Traps 0 and 15-29 get no key code here.
void key_trap_codes_init() {
    for (int32_t trap = 1; trap <= 10; ++trap)
        key_trap_table[trap].key_code = KeyF1 + 256 * (trap - 1);
    struct Cursor {
        int32_t trap;
        KeyCode key;
        KeyCode keypad_twin;  // keypad 8, 4, 6, 2
    };
    constexpr Cursor cursors[] = {{11, KeyUp, KeypadDigit0 + 8},
                                  {12, KeyLeft, KeypadDigit0 + 4},
                                  {13, KeyRight, KeypadDigit0 + 6},
                                  {14, KeyDown, KeypadDigit0 + 2}};
    for (const Cursor& c : cursors) {
        key_trap_table[c.trap].key_code = c.key;
        // The keypad twin is a raw keypad code. The intake compares it with the untranslated code,
        // so keypad 8 fires the Up trap even though it translates to '8'.
        key_trap_table[c.trap].alt_key_code = c.keypad_twin;
    }
    key_trap_table[30].key_code = KeyF11;
    key_trap_table[31].key_code = KeyF12;
}

}  // namespace input
