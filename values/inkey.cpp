// INKEY$: takes the next (character, scan code) slot out of the BIOS keyboard ring in the
// low memory image. The keyboard pipeline on the window thread writes slots and the tail;
// only this reader moves the head.
#include <thread>

#include "runtime/low_memory.h"
#include "runtime/run_state.h"
#include "values/string_ops.h"
#include "values/string_store.h"

namespace values {

namespace {
// The head and tail words hold offsets from the BIOS data area at 0x400; the ring's
// sixteen 2-byte slots run from offset 30 (0x41E) to 61 (0x43D).
constexpr uint32_t BiosDataArea = 0x400;
constexpr uint8_t RingFirst = 30;
constexpr uint8_t RingEnd = 62;
}  // namespace

BasicString* inkey_read() {
    if (runtime::run_state.error_code.load(std::memory_order_relaxed) != 0) return string_new(0, 1);
    // Programs poll INKEY$ in tight loops; give the other threads the processor.
    std::this_thread::yield();
    BasicString* r = string_new(2, 1);
    uint8_t* low = runtime::low_memory();
    const uint8_t head = runtime::shared_load(low + runtime::BiosKeyboardHead);
    // Acquire pairs with the writer's tail store, so the slot bytes below are complete.
    const uint8_t tail =
        std::atomic_ref<uint8_t>(low[runtime::BiosKeyboardTail]).load(std::memory_order_acquire);
    if (head == tail) {
        r->length = 0;
        return r;
    }
    const uint8_t character = runtime::shared_load(low + BiosDataArea + head);
    const uint8_t scan_code = runtime::shared_load(low + BiosDataArea + head + 1);
    r->text[0] = character;
    r->text[1] = scan_code;
    // An extended key (character 0 with a scan code) keeps both bytes.
    r->length = (character != 0 || scan_code == 0) ? 1 : 2;
    uint8_t next = uint8_t(head + 2);
    if (next == RingEnd) next = RingFirst;
    runtime::shared_store(low + runtime::BiosKeyboardHead, next);
    return r;
}

}  // namespace values
