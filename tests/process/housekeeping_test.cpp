// The housekeeping cycle on its own thread over headless tables: the BIOS tick count following
// the clock, the exit_trapping gate on a close request, frame slots counted whether or not
// frames are made, lock keys followed between slots, and the sleep while the program waits
// (no passes unless something blinks, slots counted through it, a close request ending it).
// Only what the bytes and flags become is checked, never how long a cycle takes.
#include "process/housekeeping.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "display/frame_ring.h"
#include "input/lock_keys.h"
#include "input/window_events.h"
#include "process/startup.h"
#include "runtime/housekeeping_bell.h"
#include "runtime/low_memory.h"
#include "runtime/process_exit.h"
#include "runtime/program_wait.h"
#include "runtime/run_state.h"
#include "screen/image_store.h"
#include "tests/support/poll.h"
#include "values/clock.h"

namespace {

using runtime::run_state;
using test_support::eventually;

std::atomic<int> exit_code{-1};
// The lock keys as the window system would report them, changed by a test.
std::atomic<bool> caps_lock_on{false};
platform::LockKeys reported_lock_keys() {
    return platform::LockKeys{caps_lock_on, false, false};
}
std::atomic<int64_t> clock_ms{0};
int64_t driven_clock() {
    return clock_ms;
}

// The 3-byte tick count at 0x46C, low byte first; -1 when 0x46F, which stays 0, is not.
int64_t tick_count() {
    const uint8_t* bios = runtime::low_memory() + runtime::BiosTickCount;
    if (runtime::shared_load(&bios[3]) != 0) return -1;
    return runtime::shared_load(&bios[0]) | runtime::shared_load(&bios[1]) << 8 |
           runtime::shared_load(&bios[2]) << 16;
}

// Waits for `cycles` frame slots, two cycles each: time for the cycle to act on what it reads.
bool frame_slots_pass(int32_t cycles) {
    const int32_t from = run_state.frame_tick;
    return eventually([&] { return run_state.frame_tick >= from + cycles; });
}

class Housekeeping : public ::testing::Test {
protected:
    void SetUp() override {
        exit_code = -1;
        runtime::set_process_exit_hook([](int code) { exit_code = code; });
        caps_lock_on = false;
        input::set_lock_key_source(reported_lock_keys);
        process::build_tables(0, nullptr);
        // The day starts at noon (the clock's 0), and the clock moves only when told.
        run_state.tick_base_ms = 0;
        run_state.day_ms_at_start = 12 * 3600 * 1000;
        clock_ms = 0;
        values::set_tick_source(driven_clock);
        std::thread(process::housekeeping_thread_main).detach();
    }
    // The thread ends the only way it can: through the exit sequence, whose process exit
    // parks it for good.
    void TearDown() override {
        run_state.exit_trapping = 0;
        run_state.threads_parked = 3;
        run_state.exit_request = 1;
        runtime::housekeeping_ring();  // it may be asleep while the program waits
        EXPECT_TRUE(eventually([] { return exit_code != -1; }));
        values::set_tick_source(nullptr);
        input::set_lock_key_source(nullptr);
    }
};

TEST_F(Housekeeping, TickBytesFollowTheClockThroughMidnight) {
    // Worked by hand: ms since midnight x 18.2 / 1000, rounded down.
    const struct {
        int64_t clock_ms;
        int64_t ticks;
    } steps[] = {
        {0, 786240},          // noon: 0x0BFF40
        {1000, 786258},       // a second later: 786258.2
        {43199999, 1572479},  // the last millisecond of the day
        {43200000, 0},        // midnight
        {43200055, 1},        // 55 ms into the new day
    };
    for (const auto& step : steps) {
        clock_ms = step.clock_ms;
        EXPECT_TRUE(eventually([&] { return tick_count() == step.ticks; }))
            << step.clock_ms << " ms: " << tick_count() << " instead of " << step.ticks;
    }
}

TEST_F(Housekeeping, ACloseRequestWaitsWhileTheProgramTrapsIt) {
    run_state.exit_trapping = 1;
    run_state.exit_request = 1;
    ASSERT_TRUE(frame_slots_pass(3));
    EXPECT_EQ(run_state.stop_requested, 0);
    EXPECT_EQ(exit_code, -1);

    run_state.exit_trapping = 0;
    ASSERT_TRUE(eventually([] { return run_state.stop_requested != 0; }));
    EXPECT_EQ(run_state.attention, 1);
    // The exit waits for the program and timer threads to park, then ends with code 0.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(exit_code, -1);
    run_state.threads_parked = 3;
    ASSERT_TRUE(eventually([] { return exit_code != -1; }));
    EXPECT_EQ(exit_code, 0);
}

TEST_F(Housekeeping, FrameSlotsCountWhileFramesAreOff) {
    // Frames on: every frame slot has a production pass.
    ASSERT_TRUE(frame_slots_pass(2));
    const int64_t made = display::frame_ring.last_frame_number;
    ASSERT_TRUE(frame_slots_pass(2));
    EXPECT_GT(display::frame_ring.last_frame_number, made);

    run_state.auto_display = 0;
    ASSERT_TRUE(frame_slots_pass(1));  // a pass begun before the switch has ended
    const int64_t last = display::frame_ring.last_frame_number;
    EXPECT_TRUE(frame_slots_pass(4));
    EXPECT_EQ(display::frame_ring.last_frame_number, last);

    // One frame on request (-1), after which frames are off again.
    run_state.auto_display = -1;
    ASSERT_TRUE(eventually([] { return run_state.auto_display == 0; }));
    const int64_t requested = display::frame_ring.last_frame_number;
    EXPECT_GT(requested, last);
    EXPECT_TRUE(frame_slots_pass(4));
    EXPECT_EQ(display::frame_ring.last_frame_number, requested);
}

// Caps Lock switched in another window: the program, computing, never asks, and the
// thread brings the status byte (0x417 bit 6) to the window system's state by itself.
TEST_F(Housekeeping, LockKeysChangedElsewhereAreFollowedWhileTheProgramComputes) {
    const uint8_t* flags = runtime::low_memory() + runtime::BiosKeyboardFlags1;
    ASSERT_EQ(runtime::shared_load(flags) & 0x40, 0);
    caps_lock_on = true;
    EXPECT_TRUE(eventually([&] { return (runtime::shared_load(flags) & 0x40) != 0; }));
    caps_lock_on = false;
    EXPECT_TRUE(eventually([&] { return (runtime::shared_load(flags) & 0x40) == 0; }));
}

// The shown page's cursor on or off; no cell of a fresh page has the blink bit.
void show_cursor(bool visible) {
    runtime::shared_store<uint8_t>(&screen::display_image()->cursor_visible, visible ? 1 : 0);
}

// The test thread stands in for the program thread: it begins a wait and returns once a frame
// slot has passed since. That slot or, where it had looked before the wait began, the next
// one is the last before the housekeeping thread sleeps.
void begin_waiting() {
    runtime::program_wait_begin();
    EXPECT_TRUE(frame_slots_pass(1));
}

int64_t newest_frame() {
    return display::frame_ring.last_frame_number;
}

TEST_F(Housekeeping, WhileTheProgramWaitsAndNothingBlinksNoPassRuns) {
    show_cursor(false);
    begin_waiting();
    const int64_t frame = newest_frame();
    const int32_t slots = run_state.frame_tick;
    // A pass every frame slot would have moved the frame number ten times over (a pass that
    // changes nothing still takes a number); one more slot may come before the sleep.
    std::this_thread::sleep_for(std::chrono::milliseconds(320));
    EXPECT_LE(newest_frame(), frame + 1);
    EXPECT_LE(run_state.frame_tick, slots + 1);

    // The wait's end rings: passes follow again, and the slots slept through are counted
    // (at least a slot per 32 ms slept, less the two slots at either end).
    runtime::program_wait_end();
    ASSERT_TRUE(eventually([&] { return newest_frame() > frame; }));
    EXPECT_GE(run_state.frame_tick, slots + 320 / 32 - 2);
}

TEST_F(Housekeeping, ACursorBlinksOnWhileTheProgramWaitsTurningInTheFirstSlotOfEachPhase) {
    show_cursor(true);
    begin_waiting();
    // Each turn of the blink phase (bit 3 of the slot count a pass reads, every 8 slots) makes
    // a frame with the cursor on or off. Between turns the thread sleeps; it must wake for
    // the first pass of the new phase, which leaves the count one past a multiple of 8 until
    // the next turn. Waking a slot early draws nothing new and leaves the turn a phase late.
    for (int turn = 0; turn < 4; ++turn) {
        const int64_t frame = newest_frame();
        EXPECT_TRUE(eventually([&] { return newest_frame() > frame; })) << "turn " << turn;
        // The first turn may still come from the cycle kept before the sleep.
        if (turn > 0)
            EXPECT_TRUE(eventually([] { return run_state.frame_tick % 8 == 1; }))
                << "turn " << turn;
    }
    runtime::program_wait_end();
}

TEST_F(Housekeeping, ACloseRequestEndsTheSleepWhileTheProgramWaits) {
    show_cursor(false);
    begin_waiting();
    run_state.threads_parked = 3;       // the program and timer threads as the exit finds them
    input::window_event_hook(1, 0, 0);  // the window's close request
    EXPECT_TRUE(eventually([] { return exit_code != -1; }));
    EXPECT_EQ(exit_code, 0);
}

}  // namespace
