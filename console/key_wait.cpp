// SLEEP and INPUT$ over the BIOS keyboard buffer.
#include "console/key_wait.h"

#include <algorithm>
#include <atomic>
#include <chrono>

#include "runtime/errors.h"
#include "runtime/low_memory.h"
#include "runtime/nap.h"
#include "runtime/program_wait.h"
#include "runtime/run_state.h"
#include "values/arithmetic.h"
#include "values/clock.h"
#include "values/string_ops.h"
#include "values/string_store.h"

namespace console {

namespace {

using namespace std::chrono_literals;

// The longest nap between looks at the run state: event traps and Pause set `attention`
// without ringing, and are seen within this time.
constexpr auto NapLimit = 100ms;
constexpr int32_t MaxKeys = 255;
// Beyond this a sleep has no practical end (and its deadline would overflow).
constexpr double UnendingSeconds = 1e12;

// The offset of the keyboard buffer's next free slot (relative to 0x400). It moves on with
// every key the intake stores; the slots run from 30 to 61, wrapping to 30.
uint8_t buffer_tail() {
    return std::atomic_ref<uint8_t>(runtime::low_memory()[runtime::BiosKeyboardTail])
        .load(std::memory_order_acquire);
}

bool buffer_full() {
    const uint8_t tail = buffer_tail();
    const uint8_t next = tail >= 60 ? 30 : uint8_t(tail + 2);
    return next == runtime::shared_load(runtime::low_memory() + runtime::BiosKeyboardHead);
}

}  // namespace

void sleep_statement(double seconds, int32_t seconds_given) {
    if (values::error_is_pending()) return;
    if (seconds_given && seconds < 0) {
        runtime::error_raise(5);
        return;
    }
    const bool timed = seconds_given && seconds > 0 && seconds < UnendingSeconds;
    const int64_t deadline_ms = timed ? values::tick_clock_ms() + int64_t(seconds * 1000) : 0;
    if (!timed && buffer_full()) return;
    const runtime::RunState& rs = runtime::run_state;
    const uint8_t start_tail = buffer_tail();
    for (;;) {
        const uint64_t ticket = runtime::nap_ticket();
        if (buffer_tail() != start_tail || rs.attention != 0 || rs.stop_requested != 0) return;
        auto limit = std::chrono::milliseconds(NapLimit);
        if (timed) {
            const int64_t remaining = deadline_ms - values::tick_clock_ms();
            if (remaining <= 0) return;
            limit = std::min(limit, std::chrono::milliseconds(remaining));
        }
        runtime::ProgramWait waiting;
        runtime::nap(ticket, limit);
    }
}

values::BasicString* input_keys(int32_t count) {
    if (values::error_is_pending()) return values::string_new(0, 1);
    if (count < 1 || count > MaxKeys) {
        runtime::error_raise(5);
        return values::string_new(0, 1);
    }
    values::BasicString* result = values::string_new(count, 1);
    const int32_t mark = values::temp_count();
    int32_t taken = 0;
    while (taken < count) {
        const uint64_t ticket = runtime::nap_ticket();
        const values::BasicString* key = values::inkey_read();
        const int32_t length = key->length;
        const uint8_t character = length > 0 ? key->text[0] : 0;
        values::string_release_temps(mark, 0);
        if (runtime::run_state.stop_requested != 0) break;
        if (length == 0) {
            runtime::ProgramWait waiting;
            runtime::nap(ticket, NapLimit);
            continue;
        }
        // Read `result->text` afresh: a new temporary may have packed the heap and moved it.
        result->text[taken++] = length == 1 ? character : 0;
    }
    result->length = taken;
    return result;
}

}  // namespace console
