// The BIOS keyboard buffer in low memory.
#include "input/keyboard_ring.h"

#include <atomic>

#include "runtime/low_memory.h"
#include "runtime/nap.h"

namespace input {

using runtime::shared_load;
using runtime::shared_store;

// Head equal to tail means empty, so setting both to offset 30 (slot 0x41E) empties the ring
// without touching the slot bytes.
void keyboard_ring_reset() {
    uint8_t* mem = runtime::low_memory();
    shared_store(&mem[runtime::BiosKeyboardHead], KeyboardRingFirst);
    shared_store(&mem[runtime::BiosKeyboardTail], KeyboardRingFirst);
}

bool keyboard_ring_store(uint8_t character, uint8_t scan) {
    uint8_t* mem = runtime::low_memory();
    const uint8_t tail = shared_load(&mem[runtime::BiosKeyboardTail]);
    const uint8_t next = keyboard_ring_next(tail);
    // One slot always stays unused, so a full ring (next == head) can be told apart from an empty
    // one (head == tail). With 16 slots, at most 15 keys wait.
    if (next == shared_load(&mem[runtime::BiosKeyboardHead])) return false;  // full
    // Offsets are relative to 0x400. For example, tail 30 puts the character at 0x41E and the scan
    // code at 0x41F, and tail 60 gives next 30.
    shared_store(&mem[0x400 + tail], character);
    shared_store(&mem[0x400 + tail + 1], scan);
    // Release: the slot is complete before a reader that sees the new tail (with acquire)
    // reads it.
    std::atomic_ref<uint8_t>(mem[runtime::BiosKeyboardTail]).store(next, std::memory_order_release);
    runtime::ring_nappers();  // INPUT naps while the buffer is empty
    return true;
}

bool keyboard_ring_take(uint8_t& character, uint8_t& scan) {
    uint8_t* mem = runtime::low_memory();
    const uint8_t head = shared_load(&mem[runtime::BiosKeyboardHead]);
    const uint8_t tail =
        std::atomic_ref<uint8_t>(mem[runtime::BiosKeyboardTail]).load(std::memory_order_acquire);
    // The acquire load of the tail pairs with the writer's release store, so the slot bytes read
    // next are the ones stored before the tail moved.
    if (head == tail) return false;
    character = shared_load(&mem[0x400 + head]);
    scan = shared_load(&mem[0x400 + head + 1]);
    // The head moves only after both bytes are copied, so the writer cannot reuse the slot while
    // it is being read.
    shared_store(&mem[runtime::BiosKeyboardHead], keyboard_ring_next(head));
    return true;
}

int32_t keyboard_ring_count() {
    const uint8_t* mem = runtime::low_memory();
    const int32_t head = shared_load(&mem[runtime::BiosKeyboardHead]);
    const int32_t tail = shared_load(&mem[runtime::BiosKeyboardTail]);
    // Offsets run from 30 to 60 in steps of 2, and adding 32 keeps the difference positive. For
    // example, head 58 and tail 32 gives (32 - 58 + 32) % 32 = 6, so 3 keys wait, in slots 58, 60
    // and 30.
    return ((tail - head + 32) % 32) / 2;
}

}  // namespace input
