// The BIOS keyboard buffer in the low memory image: 16 two-byte slots (character, scan code)
// at 0x41E-0x43D with head and tail offsets (relative to 0x400) at 0x41A and 0x41C.
//
// One writer (the key pipeline, under the keyboard lock) and one reader (INKEY$ on the
// program thread) share it without a lock: the writer stores the slot before advancing the
// tail, the reader reads the slot before advancing the head, both through the atomic helpers.
#pragma once

#include <cstdint>

namespace input {

// Offsets relative to 0x400: slot 0 is at 0x41E (offset 30), the last one at 0x43C (60).
inline constexpr uint8_t KeyboardRingFirst = 30;
inline constexpr uint8_t KeyboardRingLast = 60;

// The offset after `offset`, wrapping from 60 to 30.
inline uint8_t keyboard_ring_next(uint8_t offset) {
    return offset >= KeyboardRingLast ? KeyboardRingFirst : uint8_t(offset + 2);
}

// Empties the ring: head = tail = 30.
void keyboard_ring_reset();

// Writer side: stores (character, scan) at the tail, advances it and wakes the nappers (a
// waiting INPUT). Returns false, storing nothing, when the ring is full (at most 15 keys
// wait).
bool keyboard_ring_store(uint8_t character, uint8_t scan);

// Reader side: takes the slot at the head and advances it; false when the ring is empty.
bool keyboard_ring_take(uint8_t& character, uint8_t& scan);

// Number of keys waiting.
int32_t keyboard_ring_count();

}  // namespace input
