// The housekeeping thread's cycle and the exit sequence.
#include "process/housekeeping.h"

#include <chrono>
#include <optional>
#include <thread>

#include "display/frame_production.h"
#include "input/lock_keys.h"
#include "platform/bell.h"
#include "platform/key_state.h"
#include "process/subsystems.h"
#include "runtime/bios_ticks.h"
#include "runtime/housekeeping_bell.h"
#include "runtime/low_memory.h"
#include "runtime/nap.h"
#include "runtime/process_exit.h"
#include "runtime/run_state.h"

namespace process {

RetraceFlags retrace_flags;

namespace {

using namespace std::chrono_literals;
using runtime::run_state;
using runtime::shared_load;
using runtime::shared_store;
using Clock = std::chrono::steady_clock;

constexpr Clock::duration CycleLength = 16ms;
constexpr Clock::duration RetraceLength = 1ms;

// The cycles run on a fixed grid from the thread's start: cycle c (1, 2, ...) ends at
// origin + c x 16 ms. Odd cycles are frame slots (frame_tick counts them), even ones follow
// the lock keys where they must be polled (and are otherwise slept through). A sleep over
// several cycles skips them and their slots are counted on waking.
struct CycleGrid {
    Clock::time_point origin;
    int64_t done = 0;  // cycles ended and handled

    Clock::time_point end_of(int64_t cycle) const { return origin + cycle * CycleLength; }
    int64_t ended_by(Clock::time_point t) const { return (t - origin) / CycleLength; }
};

int64_t slots_through(int64_t cycle) {
    return (cycle + 1) / 2;
}

// Skips to the cycle in progress after a sleep over several, counting the slots passed.
void skip_to_now(CycleGrid& grid) {
    const int64_t ended = grid.ended_by(Clock::now());
    // The newest ended cycle is handled next, at once: a sleep until a slot wakes at its end.
    const int64_t skipped_to = ended - 1;
    if (skipped_to <= grid.done) return;
    run_state.frame_tick.fetch_add(int32_t(slots_through(skipped_to) - slots_through(grid.done)));
    grid.done = skipped_to;
}

// The end of the next frame slot: the next odd cycle.
Clock::time_point next_slot_end(const CycleGrid& grid) {
    return grid.end_of(grid.done + 1 + (grid.done & 1));
}

// The end of the frame slot whose pass first reads the next blink phase. Phases are bit 3
// of frame_tick, which each slot adds 1 to after its pass: the last pass read count - 1, the
// next reads count, and the turn comes with the first multiple of 8 read.
Clock::time_point next_phase_turn(const CycleGrid& grid) {
    const int64_t count = run_state.frame_tick.load();
    const int64_t slots_to_turn = ((count + 7) & ~int64_t(7)) - count;
    // Each further slot ends two cycles later.
    return next_slot_end(grid) + 2 * slots_to_turn * CycleLength;
}

// Sleeps until `until` (none: until rung) or a ring or a lock-key report, whichever comes
// first; a reported lock-key change is followed at once.
void rest(std::optional<Clock::time_point> until) {
    int64_t timeout_ns = -1;
    if (until) {
        const auto left = *until - Clock::now();
        timeout_ns = left.count() > 0
                         ? std::chrono::duration_cast<std::chrono::nanoseconds>(left).count()
                         : 0;
    }
    const platform::LockKeyWatch locks = platform::lock_key_watch();
    platform::wait_readable(
        {runtime::housekeeping_bell().descriptor.load(std::memory_order_relaxed), locks.descriptor},
        timeout_ns);
    input::follow_lock_keys();
}

}  // namespace

void exit_sequence() {
    run_state.stop_requested = 1;
    run_state.attention = 1;  // the program thread reaches a checkpoint after its statement
    runtime::ring_nappers();
    while (run_state.threads_parked != 3) std::this_thread::sleep_for(16ms);
    close_subsystems();
    runtime::process_exit(run_state.ended_by_error != 0 ? runtime::ExitAfterError
                                                        : runtime::ExitOrderly);
}

void housekeeping_thread_main() {
    runtime::RunState& rs = run_state;
    platform::bell_open(runtime::housekeeping_bell());
    CycleGrid grid{Clock::now()};
    // Set after a frame slot in which the program waited: until a ring, a lock-key report or
    // the next blink phase, nothing this thread keeps can change, and it sleeps.
    bool resting = false;
    for (;;) {
        if (rs.exit_request != 0 && rs.exit_trapping == 0) exit_sequence();
        if (rs.break_requested) exit_sequence();
        runtime::bios_ticks_refresh();

        // The 1 ms retrace window is slept apart only while something reads it: every
        // wake-up costs processor time while the program merely waits.
        const bool retrace_watched = shared_load(&retrace_flags.watched) != 0;
        const bool locks_polled = platform::lock_key_watch().polled;
        if (resting) {
            std::optional<Clock::time_point> until;
            if (rs.auto_display != 0 && display::next_phase_changes_picture())
                until = next_phase_turn(grid);
            rest(until);
            resting = false;
            continue;  // the exit check and the tick count come first
        }
        // After a sleep over several cycles, or a cycle that could not keep its time (a
        // stalled thread), the cycles missed are counted, not run back to back.
        skip_to_now(grid);
        if (!retrace_watched && !locks_polled) {
            // The cycle between two slots only follows the lock keys and sets the retrace
            // flags: with the lock keys reported and the retrace read by nobody, it is slept
            // through, in a wait that a ring (a close or break request, a wait's end, the
            // program's park) or a lock-key report ends early.
            const Clock::time_point slot_end = next_slot_end(grid);
            if (Clock::now() < slot_end) {
                rest(slot_end);
                if (Clock::now() < slot_end) {
                    // Silenced here, or the next wait would end at once; the slot silences it
                    // again before it reads the program's mark, so no ring it needs is lost.
                    platform::bell_clear(runtime::housekeeping_bell());
                    continue;  // the exit checks first
                }
            }
            grid.done += grid.done & 1;  // the slot's cycle is the next one handled
        }
        const Clock::time_point cycle_end = grid.end_of(grid.done + 1);
        std::this_thread::sleep_until(retrace_watched ? cycle_end - RetraceLength : cycle_end);
        shared_store(&retrace_flags.retrace_latch, 1);
        shared_store(&retrace_flags.in_retrace, 1);
        if (retrace_watched) std::this_thread::sleep_until(cycle_end);
        ++grid.done;

        if (rs.break_requested) exit_sequence();

        const bool slot = (grid.done & 1) != 0;
        if (slot) {
            // Silenced before the program's mark is read: a wait that ends after this rings
            // again and ends the rest at once.
            platform::bell_clear(runtime::housekeeping_bell());
            // Acquire: with the mark read as set, this pass sees every cell the program
            // wrote before its wait, so no later pass can find more until it rings.
            const bool program_waits = rs.program_waiting.load(std::memory_order_acquire) != 0;
            if (rs.auto_display != 0) display::frame_produce();
            rs.frame_tick.fetch_add(1);
            resting = program_waits && !retrace_watched && !locks_polled;
        }
        shared_store(&retrace_flags.in_retrace, 0);
        if (!slot) {
            // The lock keys are compared with the window system's state on these cycles, so
            // changes made while another window has the keyboard are followed too.
            input::follow_lock_keys();
        }
    }
}

}  // namespace process
