// The housekeeping thread's cycle and the exit sequence.
#include "runtime/housekeeping.h"

#include <chrono>
#include <thread>

#include "display/frame_production.h"
#include "input/lock_keys.h"
#include "runtime/files.h"
#include "runtime/low_memory.h"
#include "runtime/nap.h"
#include "runtime/process_exit.h"
#include "runtime/run_state.h"
#include "values/clock.h"

namespace runtime {

RetraceFlags retrace_flags;

uint32_t bios_ticks_for(uint32_t tick_ms, int32_t tick_base_ms, int32_t day_ms_at_start) {
    uint32_t ms = tick_ms - uint32_t(tick_base_ms) + uint32_t(day_ms_at_start);
    ms %= 86400000u;
    return uint32_t(double(ms) * 0.0182);
}

void exit_sequence() {
    using namespace std::chrono_literals;
    run_state.stop_requested = 1;
    run_state.attention = 1;  // the program thread reaches a checkpoint after its statement
    ring_nappers();
    while (run_state.threads_parked != 3) std::this_thread::sleep_for(16ms);
    close_all_files();
    process_exit(0);
}

void housekeeping_thread_main() {
    using namespace std::chrono_literals;
    RunState& rs = run_state;
    uint8_t* bios = low_memory();
    int phase = 0;
    for (;;) {
        if (rs.exit_request != 0 && rs.exit_trapping == 0) exit_sequence();

        const uint32_t ticks =
            bios_ticks_for(uint32_t(values::tick_clock_ms()), rs.tick_base_ms, rs.day_ms_at_start);
        shared_store(&bios[BiosTickCount], uint8_t(ticks));
        shared_store(&bios[BiosTickCount + 1], uint8_t(ticks >> 8));
        shared_store(&bios[BiosTickCount + 2], uint8_t(ticks >> 16));

        // The 1 ms retrace window is slept apart only while something reads it: every
        // wake-up costs processor time while the program merely waits.
        const bool retrace_watched = shared_load(&retrace_flags.watched) != 0;
        std::this_thread::sleep_for(retrace_watched ? 15ms : 16ms);
        shared_store(&retrace_flags.retrace_latch, 1);
        shared_store(&retrace_flags.in_retrace, 1);
        if (retrace_watched) std::this_thread::sleep_for(1ms);

        if (rs.break_requested) exit_sequence();

        phase ^= 1;
        if (phase == 1) {
            if (rs.auto_display != 0) display::frame_produce();
            rs.frame_tick.fetch_add(1);
        }
        shared_store(&retrace_flags.in_retrace, 0);
        if (phase == 0) {
            // The lock keys are compared with the window system's state on these cycles, so
            // changes made while another window has the keyboard are followed too.
            input::follow_lock_keys();
        }
    }
}

}  // namespace runtime
