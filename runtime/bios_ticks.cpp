// The BIOS tick count.
#include "runtime/bios_ticks.h"

#include <mutex>

#include "runtime/low_memory.h"
#include "runtime/run_state.h"
#include "values/clock.h"

namespace runtime {

namespace {

// The program thread refreshes the count when its wait ends while the housekeeping thread may
// be writing it too: the lock makes the later writer the one that read the clock later, so
// the count never steps back.
std::mutex& tick_lock = *new std::mutex;  // never destroyed, like the nap's lock

}  // namespace

uint32_t bios_ticks_for(uint32_t tick_ms, int32_t tick_base_ms, int32_t day_ms_at_start) {
    uint32_t ms = tick_ms - uint32_t(tick_base_ms) + uint32_t(day_ms_at_start);
    ms %= 86400000u;
    return uint32_t(double(ms) * 0.0182);
}

void bios_ticks_refresh() {
    const RunState& rs = run_state;
    uint8_t* bios = low_memory();
    std::lock_guard<std::mutex> guard(tick_lock);
    const uint32_t ticks =
        bios_ticks_for(uint32_t(values::tick_clock_ms()), rs.tick_base_ms, rs.day_ms_at_start);
    shared_store(&bios[BiosTickCount], uint8_t(ticks));
    shared_store(&bios[BiosTickCount + 1], uint8_t(ticks >> 8));
    shared_store(&bios[BiosTickCount + 2], uint8_t(ticks >> 16));
}

}  // namespace runtime
