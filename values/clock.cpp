// Process clock: CLOCK_MONOTONIC measured from the first reading in the process.
// (The C `clock` function counts processor time on this platform, not elapsed time.)
#include "values/clock.h"

#include <atomic>
#include <ctime>

namespace values {

namespace {

int64_t monotonic_ms() {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return int64_t(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

// Taken during static initialisation, so the clock starts near 0 at process start.
const int64_t process_start_ms = monotonic_ms();

std::atomic<TickSource> tick_source{nullptr};

}  // namespace

int64_t tick_clock_ms() {
    if (TickSource source = tick_source.load(std::memory_order_acquire)) return source();
    return monotonic_ms() - process_start_ms;
}

void set_tick_source(TickSource source) { tick_source.store(source, std::memory_order_release); }

}  // namespace values
