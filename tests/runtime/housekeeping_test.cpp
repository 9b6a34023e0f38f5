// The housekeeping cycle on its own thread over headless tables: the BIOS tick count following
// the clock, the exit_trapping gate on a close request, and frame slots counted whether or
// not frames are made. Only what the bytes and flags become is checked, never how long a
// cycle takes.
#include "runtime/housekeeping.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "display/frame_ring.h"
#include "runtime/low_memory.h"
#include "runtime/process_exit.h"
#include "runtime/run_state.h"
#include "runtime/startup.h"
#include "tests/support/poll.h"
#include "values/clock.h"

namespace {

using runtime::run_state;
using test_support::eventually;

std::atomic<int> exit_code{-1};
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
        runtime::build_tables(0, nullptr);
        // The day starts at noon (the clock's 0), and the clock moves only when told.
        run_state.tick_base_ms = 0;
        run_state.day_ms_at_start = 12 * 3600 * 1000;
        clock_ms = 0;
        values::set_tick_source(driven_clock);
        std::thread(runtime::housekeeping_thread_main).detach();
    }
    // The thread ends the only way it can: through the exit sequence, whose process exit
    // parks it for good.
    void TearDown() override {
        run_state.exit_trapping = 0;
        run_state.exit_request = 1;
        run_state.threads_parked = 3;
        EXPECT_TRUE(eventually([] { return exit_code != -1; }));
        values::set_tick_source(nullptr);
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

}  // namespace
