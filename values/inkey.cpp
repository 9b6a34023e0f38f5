// INKEY$: takes the next (character, scan code) slot out of the BIOS keyboard ring in the
// low memory image. The keyboard pipeline on the window thread writes slots and the tail;
// only this reader moves the head.
#include <chrono>

#include "runtime/low_memory.h"
#include "runtime/nap.h"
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

// A program that waits for a key polls INKEY$ in a loop that does nothing else; with only a
// yield between polls that loop keeps a processor busy for as long as the user takes. Timing
// alone tells such a loop from one that polls between pieces of real work: what the program
// did since the last empty poll returned. Under a few microseconds it did next to nothing
// (a compare, a jump, maybe a counter), so this poll naps up to a millisecond or until the
// key intake rings: the waiting loop costs next to nothing and still sees a key at once.
// A loop with more work between its polls (PRINTs, a frame of a game, a computation with a
// key to stop it) never naps and, with no yield either, keeps its processor share on a busy
// machine. Reading keys that wait never naps.
constexpr auto IdleWork = std::chrono::microseconds(10);
constexpr auto PollNap = std::chrono::milliseconds(1);

struct InkeyPolling {
    // Written and read by the program thread only. The zero time point is long past, so the
    // first empty poll never naps.
    std::chrono::steady_clock::time_point last_empty_return{};
};
InkeyPolling polling;

bool ring_empty(uint8_t* low) {
    // Acquire pairs with the writer's tail store, so the slot bytes read after it are complete.
    return runtime::shared_load(low + runtime::BiosKeyboardHead) ==
           std::atomic_ref<uint8_t>(low[runtime::BiosKeyboardTail]).load(std::memory_order_acquire);
}

// The nap's ticket is taken only here, after a look found the ring empty, so reading keys
// that wait never touches the nap lock. The look after the ticket catches a key stored
// before the ticket was taken, whose ring the ticket cannot see.
void pace_empty_poll(uint8_t* low) {
    if (std::chrono::steady_clock::now() - polling.last_empty_return < IdleWork) {
        const uint64_t ticket = runtime::nap_ticket();
        if (ring_empty(low)) runtime::nap(ticket, PollNap);
    }
    polling.last_empty_return = std::chrono::steady_clock::now();
}

}  // namespace

BasicString* inkey_read() {
    if (runtime::run_state.error_code.load(std::memory_order_relaxed) != 0) return string_new(0, 1);
    BasicString* r = string_new(2, 1);
    uint8_t* low = runtime::low_memory();
    if (ring_empty(low)) {
        r->length = 0;
        pace_empty_poll(low);
        return r;
    }
    const uint8_t head = runtime::shared_load(low + runtime::BiosKeyboardHead);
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
