// The keyboard pipeline: key_down / key_up turn KeyCodes into the held-key set, the key event
// ring, the scan code queue, the BIOS keyboard ring and status bytes.
//
// The window thread (key events) and the housekeeping thread (lock keys) both feed it and
// the program thread reads the held-key set, so every entry point below takes the one
// keyboard lock. The keyboard ring itself is read by INKEY$ without the lock (see
// keyboard_ring.h).
#pragma once

#include <array>
#include <cstdint>
#include <mutex>

#include "input/held_keys.h"
#include "input/key_codes.h"
#include "input/key_event_ring.h"
#include "input/scan_code_queue.h"
#include "platform/key_state.h"

namespace input {

// Codes whose press was taken by a key trap or soft key: their release is swallowed.
struct ConsumedKeys {
    static constexpr int32_t Capacity = 256;
    std::array<KeyCode, Capacity> codes{};  // 0 = free entry
    int32_t used = 0;                       // entries in use or freed, from the front

    void record(KeyCode code);  // first free entry, else append; dropped when full
    bool take(KeyCode code);    // clears the entry; false when not recorded
};

struct KeyboardState {
    HeldKeys held;
    KeyEventRing events;
    ScanCodeQueue scan_codes;
    ConsumedKeys consumed_keys;
    // The window system's lock indicators as last followed: only a change of theirs is
    // followed, so that a toggle the program set (a store into 0x417) stays until the user
    // presses that lock key.
    platform::LockKeys locks_seen{};
};

// Guarded by keyboard_lock().
extern KeyboardState keyboard_state;

// The one keyboard lock. Hold it to read keyboard_state from outside the entry points.
std::mutex& keyboard_lock();

// Static initialisation state: everything empty; the key traps are not touched.
void keyboard_reset();

// Start-up step 6: the data port shows 0x81 until the first key.
void scan_code_queue_init();

void key_down(KeyCode code);
void key_up(KeyCode code);
// 1 when the code, or its keypad twin, is held.
int32_t key_is_held(KeyCode code);
void held_key_add(KeyCode code);
void held_key_remove(KeyCode code);

// The key event ring and the scan code queue readers (key-hit reader, port 0x60).
bool key_event_take(KeyEvent& event);
uint8_t scan_code_read();

// Translates keypad codes into the character or navigation key they stand for; `keypad` is
// set to 1 for them and 0 for every other code, which translates to itself.
KeyCode key_translate(KeyCode code, int32_t& keypad);

// Versions for callers that already hold keyboard_lock() (lock-key following).
namespace locked {
void key_down(KeyCode code);
void key_up(KeyCode code);
bool key_is_held(KeyCode code);
}  // namespace locked

}  // namespace input
