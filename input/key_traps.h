// ON KEY traps: 32 KeyTrap records that the key intake checks on every press, and the flags
// the intake shares with the statement checkpoint.
#pragma once

#include <atomic>
#include <cstdint>

#include "values/basic_string.h"

namespace input {

// One ON KEY trap. The program thread (KEY / ON KEY statements, the checkpoint) writes the
// handler, state and soft-key fields; the key intake on the window thread reads them and
// counts `pending`. Fields shared across the two threads are accessed with
// runtime::shared_load / shared_store, and `pending` is changed only by atomic
// read-modify-write (std::atomic_ref) on both sides.
struct KeyTrap {
    int32_t handler;  // 0 = no handler
    int32_t handler_data[2];
    uint8_t state;    // 0 OFF, 1 ON, 2 STOP
    uint8_t pending;  // unserved key events
    int32_t key_code;
    int32_t alt_key_code;  // keypad twin of a cursor key, 0 = none
    uint8_t scan_code;     // user-defined key: scan code to match
    uint8_t shift_flags;   // user-defined key: required shift state (0x417 bit layout)
    values::BasicString* soft_key_text;  // typed into the keyboard ring on a press
};

inline constexpr int32_t KeyTrapCount = 32;
extern KeyTrap key_trap_table[KeyTrapCount];

// Set while a soft key's text is being typed: injected keys never fire traps.
extern std::atomic<int32_t> injecting;
// Set by every key press; cleared by its readers.
extern std::atomic<int32_t> key_activity;

// Static initialisation: every record zero.
void key_traps_reset();

// Start-up: F1-F10 on traps 1-10, the four cursor keys with their keypad twins on 11-14,
// F11 and F12 on 30 and 31.
void key_trap_codes_init();

}  // namespace input
