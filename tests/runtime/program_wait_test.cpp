// The end of a program wait brings the BIOS tick count up to date at once: while the program
// waits nothing keeps it, and the program reads it as soon as it goes on.
#include "runtime/program_wait.h"

#include <gtest/gtest.h>

#include <atomic>

#include "process/startup.h"
#include "runtime/low_memory.h"
#include "runtime/run_state.h"
#include "values/clock.h"

namespace {

using runtime::run_state;

std::atomic<int64_t> clock_ms{0};
int64_t driven_clock() {
    return clock_ms;
}

int64_t tick_count() {
    const uint8_t* bios = runtime::low_memory() + runtime::BiosTickCount;
    return runtime::shared_load(&bios[0]) | runtime::shared_load(&bios[1]) << 8 |
           runtime::shared_load(&bios[2]) << 16;
}

TEST(ProgramWait, TheTickCountIsCurrentTheMomentAWaitEnds) {
    // No housekeeping thread runs here: only the wait's end can write the count.
    process::build_tables(0, nullptr);
    run_state.tick_base_ms = 0;
    run_state.day_ms_at_start = 12 * 3600 * 1000;  // the clock's 0 is noon
    values::set_tick_source(driven_clock);
    clock_ms = 0;
    runtime::program_wait_begin();
    clock_ms = 3600500;  // an hour and half a second later
    runtime::program_wait_end();
    // Worked by hand: 13:00:00.5 is 46800.5 s after midnight, x 18.2 = 851769.1.
    EXPECT_EQ(tick_count(), 851769);
    values::set_tick_source(nullptr);
}

}  // namespace
