// Statement checkpoints, the trap scan and the timer thread.
#include "program/checkpoint.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "input/devices.h"
#include "input/key_traps.h"
#include "input/keyboard.h"
#include "process/startup.h"
#include "program/event_traps.h"
#include "program/timer_slots.h"
#include "runtime/errors.h"
#include "runtime/low_memory.h"
#include "runtime/nap.h"
#include "runtime/run_state.h"
#include "tests/support/poll.h"
#include "values/clock.h"

namespace {

using namespace std::chrono_literals;
using runtime::run_state;

// Polls `done` until it holds or five seconds pass.
using test_support::eventually;

class Checkpoint : public ::testing::Test {
protected:
    void SetUp() override {
        process::build_tables(0, nullptr);
        calls.clear();
    }
    static std::vector<std::string> calls;
};
std::vector<std::string> Checkpoint::calls;

TEST_F(Checkpoint, WithoutHandlersOnlyClearsAttention) {
    // Everything a trap could fire from is pending, but no handler is set.
    input::key_trap_table[1].state = 1;
    input::key_trap_table[1].pending = 2;
    program::timer_table.slots[0].state = 1;
    program::timer_table.slots[0].pending = 1;
    run_state.attention = 1;

    program::statement_checkpoint(12);

    EXPECT_EQ(run_state.attention, 0);
    EXPECT_EQ(run_state.error_line, 0);
    EXPECT_EQ(input::key_trap_table[1].pending, 2);
    EXPECT_EQ(program::timer_table.slots[0].pending, 1);
    EXPECT_EQ(input::key_activity, 0);
    EXPECT_EQ(run_state.threads_parked, 0);
}

TEST_F(Checkpoint, PendingErrorShowsTheDialogForTheLineAndContinuesOnYes) {
    static std::string shown;
    runtime::set_message_box_handler([](const char* text, const char* caption, uint32_t) {
        shown = std::string(caption) + "|" + text;
        return runtime::IDYES;
    });
    runtime::error_raise(9);
    program::statement_checkpoint(7);
    EXPECT_EQ(shown, "Unhandled Error #9|Line:7\nSubscript out of range\nContinue?");
    EXPECT_EQ(run_state.error_code, 0);
    EXPECT_EQ(run_state.error_line, 7);
    runtime::set_message_box_handler(nullptr);
}

TEST_F(Checkpoint, PauseHoldsTheProgramThreadUntilTheNextKey) {
    run_state.pause_state = 1;
    run_state.attention = 1;
    std::atomic<bool> returned{false};
    std::thread program([&] {
        program::statement_checkpoint(3);
        returned = true;
    });
    // The thread stays in its checkpoint while paused.
    std::this_thread::sleep_for(100ms);
    EXPECT_FALSE(returned);
    input::key_down('a');  // any key ends the pause and does nothing else
    EXPECT_TRUE(eventually([&] { return returned.load(); }));
    program.join();
    EXPECT_EQ(run_state.pause_state, 0);
}

TEST_F(Checkpoint, StopRequestParksTheProgramThread) {
    run_state.stop_requested = 1;
    std::thread([] { program::statement_checkpoint(1); }).detach();
    EXPECT_TRUE(eventually([] { return (run_state.threads_parked & 1) != 0; }));
}

TEST_F(Checkpoint, KeyTrapPendingCountRunsTheHandlerThatManyTimes) {
    static int runs;
    runs = 0;
    program::trap_handlers[4] = [](const int32_t*) { ++runs; };
    input::KeyTrap& trap = input::key_trap_table[11];
    trap.handler = 4;
    trap.state = 1;
    trap.pending = 3;
    // A stopped trap keeps its event for later.
    input::key_trap_table[2].handler = 4;
    input::key_trap_table[2].state = 2;
    input::key_trap_table[2].pending = 1;

    program::statement_checkpoint(1);

    EXPECT_EQ(runs, 3);
    EXPECT_EQ(trap.pending, 0);
    EXPECT_EQ(input::key_trap_table[2].pending, 1);
}

TEST_F(Checkpoint, AHandlerIsNotEnteredAgainFromItsOwnStatements) {
    static int depth, max_depth, runs;
    depth = max_depth = runs = 0;
    // The handler's statements reach checkpoints while its own trap and slot are still due.
    program::trap_handlers[1] = [](const int32_t*) {
        ++runs;
        ++depth;
        max_depth = std::max(max_depth, depth);
        program::statement_checkpoint(100);
        --depth;
    };
    input::key_trap_table[1].handler = 1;
    input::key_trap_table[1].state = 1;
    input::key_trap_table[1].pending = 2;
    program::statement_checkpoint(1);
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(max_depth, 1);

    runs = max_depth = 0;
    program::TimerSlot& slot = program::timer_table.slots[0];
    slot.handler = 1;
    slot.state = 1;
    slot.pending = 1;
    program::statement_checkpoint(2);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(max_depth, 1);
    EXPECT_EQ(slot.pending, 0);
}

TEST_F(Checkpoint, TimerSlotRunsOncePerCheckpointWithItsDataAndMarksKeyActivity) {
    static int runs;
    static int32_t data[2];
    runs = 0;
    program::trap_handlers[9] = [](const int32_t* handler_data) {
        ++runs;
        data[0] = handler_data[0];
        data[1] = handler_data[1];
    };
    program::TimerSlot& slot = program::timer_table.slots[0];
    slot.handler = 9;
    slot.handler_data[0] = 70;
    slot.handler_data[1] = 71;
    slot.state = 1;
    slot.pending = 1;
    program::statement_checkpoint(1);
    program::statement_checkpoint(2);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(data[0], 70);
    EXPECT_EQ(data[1], 71);
    EXPECT_EQ(slot.pending, 0);
    EXPECT_EQ(input::key_activity, 1);
}

TEST_F(Checkpoint, TrapsAreServedDevicesThenKeysThenTimers) {
    program::trap_handlers[1] = [](const int32_t*) { calls.push_back("timer"); };
    program::trap_handlers[2] = [](const int32_t*) { calls.push_back("key"); };
    program::trap_handlers[3] = [](const int32_t* d) {
        calls.push_back("button" + std::to_string(d[0]));
    };
    // A game controller after the keyboard and mouse: the first controller, entries 0-255.
    input::device_table[3].kind = 1;
    input::device_count = 3;
    program::DeviceTrap& button = program::event_traps.device_traps[5];
    button.handler = 3;
    button.handler_data[0] = 5;
    button.state = 1;
    button.pending = 2;
    input::key_trap_table[31].handler = 2;
    input::key_trap_table[31].state = 1;
    input::key_trap_table[31].pending = 1;
    program::TimerSlot& slot = program::timer_table.slots[0];
    slot.handler = 1;
    slot.state = 1;
    slot.pending = 1;

    program::statement_checkpoint(1);

    EXPECT_EQ(calls, (std::vector<std::string>{"button5", "button5", "key", "timer"}));
    EXPECT_EQ(button.pending, 0);
}

// The timer thread on a clock that advances 2 ms each time it is read.
std::atomic<int64_t> fake_ms{0};
int64_t fake_clock() {
    return fake_ms.fetch_add(2);
}

// Fresh tables with slot 0 ON, a handler and `interval_s`.
program::TimerSlot& fresh_table_with_slot0_on(double interval_s) {
    process::build_tables(0, nullptr);
    program::TimerSlot& slot = program::timer_table.slots[0];
    slot.handler = 1;
    slot.interval = interval_s;
    slot.state = 1;
    return slot;
}

TEST(TimerScan, OneSecondTimerEnabledAtHalfASecondFirstFiresAtAboutTwoSeconds) {
    program::TimerSlot& slot = fresh_table_with_slot0_on(1.0);
    // Each pass says when the next is wanted: the thread naps until then.
    EXPECT_DOUBLE_EQ(program::timer_scan(0.5), 1.0);
    // The pass that first finds the interval passed only starts the period.
    EXPECT_DOUBLE_EQ(program::timer_scan(1.001), 2.001);
    EXPECT_EQ(slot.pending, 0);
    EXPECT_DOUBLE_EQ(program::timer_scan(2.001), 2.001);  // not yet beyond the interval
    EXPECT_EQ(slot.pending, 0);
    // Fired: nothing more is timed until the checkpoint has served it (and rung).
    EXPECT_EQ(program::timer_scan(2.002), program::NothingTimed);
    EXPECT_EQ(slot.pending, 1);
    EXPECT_DOUBLE_EQ(slot.last, 2.001);
    EXPECT_EQ(run_state.attention, 1);
}

TEST(TimerScan, AThreadFallenBehindAWholePeriodStartsAgainFromNow) {
    program::TimerSlot& slot = fresh_table_with_slot0_on(1.0);
    slot.last = 10.0;
    program::timer_scan(13.5);
    EXPECT_EQ(slot.pending, 1);
    EXPECT_DOUBLE_EQ(slot.last, 13.5);
    slot.pending = 0;
    EXPECT_DOUBLE_EQ(program::timer_scan(13.6), 14.5);
}

TEST(TimerThread, EndsOnTheStopRequestAndMarksItselfEnded) {
    program::TimerSlot& slot = fresh_table_with_slot0_on(0.001);
    std::thread timer(program::timer_thread_main);
    ASSERT_TRUE(eventually([&] { return runtime::shared_load(&slot.pending) == 1; }));
    EXPECT_EQ(run_state.attention, 1);
    run_state.stop_requested = 1;
    runtime::ring_nappers();
    timer.join();
    EXPECT_EQ(run_state.threads_parked, 2);
}

TEST(TimerThread, PauseKeepsTheThreadOutOfTheTable) {
    program::TimerSlot& slot = fresh_table_with_slot0_on(0.001);
    std::thread timer(program::timer_thread_main);
    program::timer_pause_begin();
    EXPECT_EQ(run_state.timer_pause, 2);
    // While paused the program thread may change the slot freely.
    slot.last = 0;
    runtime::shared_store<uint8_t>(&slot.pending, 0);
    std::this_thread::sleep_for(20ms);
    EXPECT_EQ(runtime::shared_load(&slot.pending), 0);
    program::timer_pause_end();
    EXPECT_TRUE(eventually([&] { return runtime::shared_load(&slot.pending) == 1; }));
    run_state.stop_requested = 1;
    runtime::ring_nappers();  // as the exit sequence does: the thread naps until then
    timer.join();
}

// A clock that holds the timer thread just before a pass over the slots until the test lets
// it go on.
std::atomic<int> held_clock_state{0};  // 1: the timer thread waits inside; 2: let go
int64_t held_clock() {
    int expected = 0;
    if (held_clock_state.compare_exchange_strong(expected, 1))
        while (held_clock_state != 2) std::this_thread::yield();
    return 5000;
}

// The exit sequence asking the threads to stop must not let the program thread into the
// table while a pass may still read it: the pause holds until the thread answered or ended.
TEST(TimerThread, AStopRequestDoesNotOpenTheTableUnderARunningPass) {
    fresh_table_with_slot0_on(1.0);
    values::set_tick_source(held_clock);
    std::thread timer(program::timer_thread_main);
    ASSERT_TRUE(eventually([] { return held_clock_state == 1; }));

    run_state.stop_requested = 1;
    std::atomic<bool> thread_out_of_table{false};
    std::thread program_thread([&] {
        program::timer_pause_begin();
        thread_out_of_table = run_state.timer_pause == 2 || (run_state.threads_parked & 2) != 0;
    });
    // Time for a pause that does not wait to come back while the pass is still to run.
    std::this_thread::sleep_for(20ms);
    held_clock_state = 2;
    program_thread.join();
    timer.join();
    values::set_tick_source(nullptr);
    EXPECT_TRUE(thread_out_of_table);
}

// With nothing armed the thread naps, and with a slot armed it naps until the slot is due; a
// slot armed inside a pause is timed all the same, and the exit sequence's ring ends the nap.
TEST(TimerThread, NappingThreadTakesASlotArmedInAPause) {
    process::build_tables(0, nullptr);
    fake_ms = 1000;
    values::set_tick_source(fake_clock);  // every pass reads it once, advancing it by 2 ms
    std::thread timer(program::timer_thread_main);
    // Nothing armed: the thread naps instead of passing over the table every millisecond.
    std::this_thread::sleep_for(100ms);
    EXPECT_LT((fake_ms - 1000) / 2, 10) << "passes in 100 ms with nothing armed";
    program::timer_pause_begin();
    EXPECT_EQ(run_state.timer_pause, 2);
    program::TimerSlot& slot = program::timer_table.slots[0];
    slot.handler = 1;
    slot.interval = 3600;
    slot.state = 1;
    program::timer_pause_end();
    const int64_t armed_ms = fake_ms;
    std::this_thread::sleep_for(100ms);
    EXPECT_LT((fake_ms - armed_ms) / 2, 10) << "passes in 100 ms with the next event an hour away";
    program::timer_pause_begin();
    slot.interval = 0.001;
    program::timer_pause_end();
    EXPECT_TRUE(eventually([&] { return runtime::shared_load(&slot.pending) == 1; }));

    program::timer_pause_begin();
    slot.state = 0;  // nothing armed again: the thread goes back to napping
    program::timer_pause_end();
    std::this_thread::sleep_for(20ms);
    run_state.stop_requested = 1;
    runtime::ring_nappers();
    timer.join();
    values::set_tick_source(nullptr);
    EXPECT_EQ(run_state.threads_parked, 2);
}

}  // namespace
