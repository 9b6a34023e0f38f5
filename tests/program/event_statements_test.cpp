// The event-trap statements: their ranges, the switches against the key intake and the
// timer slot, and a served trap entering the main program at its label.
#include "program/event_statements.h"

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

#include "input/key_codes.h"
#include "input/key_traps.h"
#include "input/keyboard.h"
#include "input/keyboard_ring.h"
#include "input/soft_keys.h"
#include "process/startup.h"
#include "program/checkpoint.h"
#include "program/event_traps.h"
#include "program/gosub_stack.h"
#include "program/timer_slots.h"
#include "runtime/low_memory.h"
#include "runtime/run_state.h"
#include "sound/device.h"
#include "sound/sound.h"
#include "values/clock.h"
#include "values/string_ops.h"

namespace {

using runtime::run_state;

// The labels the main program was entered at, and what RETURN found on the GOSUB stack.
std::vector<int32_t> entered;
std::vector<int32_t> returned_to;

void main_program(int32_t label) {
    entered.push_back(label);
    returned_to.push_back(program::gosub_pop());
}

class EventStatements : public ::testing::Test {
protected:
    void SetUp() override {
        process::build_tables(0, nullptr);
        // No timer thread runs here: as if it had ended, a timer pause holds at once.
        run_state.threads_parked.fetch_or(2);
        program::gosub_reset();
        program::event_gosub_install(main_program);
        entered.clear();
        returned_to.clear();
    }
    static int32_t take_error() {
        const int32_t code = run_state.error_code;
        run_state.error_code = 0;
        run_state.attention = 0;
        return code;
    }
    static void press(input::KeyCode code) {
        input::key_down(code);
        input::key_up(code);
    }
    static int32_t keys_waiting() { return input::keyboard_ring_count(); }
};

TEST_F(EventStatements, NumbersOutsideTheirRangesRaiseFive) {
    const struct {
        void (*statement)(int32_t);
        int32_t n;
        int32_t error;
    } cases[] = {
        {[](int32_t n) { program::on_timer_gosub(n, 1); }, 0, 5},
        {[](int32_t n) { program::on_timer_gosub(n, 1); }, 1, 0},
        {[](int32_t n) { program::on_timer_gosub(n, 1); }, 86400, 0},
        {[](int32_t n) { program::on_timer_gosub(n, 1); }, 86401, 5},
        {[](int32_t n) { program::on_key_gosub(int16_t(n), 1); }, 0, 5},
        {[](int32_t n) { program::on_key_gosub(int16_t(n), 1); }, 1, 0},
        {[](int32_t n) { program::on_key_gosub(int16_t(n), 1); }, 25, 0},
        {[](int32_t n) { program::on_key_gosub(int16_t(n), 1); }, 26, 5},
        {[](int32_t n) { program::on_key_gosub(int16_t(n), 1); }, 29, 5},
        {[](int32_t n) { program::on_key_gosub(int16_t(n), 1); }, 30, 0},
        {[](int32_t n) { program::on_key_gosub(int16_t(n), 1); }, 31, 0},
        {[](int32_t n) { program::on_key_gosub(int16_t(n), 1); }, 32, 5},
        {[](int32_t n) { program::on_key_gosub(int16_t(n), 1); }, -1, 5},
        {[](int32_t n) { program::key_switch(int16_t(n), program::TrapOn); }, 0, 0},
        {[](int32_t n) { program::key_switch(int16_t(n), program::TrapOn); }, 31, 0},
        {[](int32_t n) { program::key_switch(int16_t(n), program::TrapOn); }, 27, 5},
        {[](int32_t n) { program::on_play_gosub(int16_t(n), 1); }, 0, 5},
        {[](int32_t n) { program::on_play_gosub(int16_t(n), 1); }, 1, 0},
        {[](int32_t n) { program::on_play_gosub(int16_t(n), 1); }, 32, 0},
        {[](int32_t n) { program::on_play_gosub(int16_t(n), 1); }, 33, 5},
    };
    int row = 0;
    for (const auto& c : cases) {
        c.statement(c.n);
        EXPECT_EQ(take_error(), c.error) << "row " << row << ", n = " << c.n;
        ++row;
    }
}

TEST_F(EventStatements, TrappedKeyEntersTheMainProgramAndNeverReachesTheRing) {
    program::on_key_gosub(1, 7);
    program::key_switch(1, program::TrapOn);
    press(input::KeyF1);
    EXPECT_EQ(keys_waiting(), 0);
    EXPECT_EQ(run_state.attention, 1);
    program::statement_checkpoint(1);
    EXPECT_EQ(entered, std::vector<int32_t>{7});
    // The trap's own RETURN point, under which the GOSUBs of the handler nest.
    EXPECT_EQ(returned_to, std::vector<int32_t>{program::TrapReturnPoint});

    // GOSUB 0 removes the handler: the key is a key again.
    program::on_key_gosub(1, 0);
    press(input::KeyF1);
    EXPECT_EQ(keys_waiting(), 1);
}

TEST_F(EventStatements, StopRemembersOnePressForOnAndOffForgetsIt) {
    program::on_key_gosub(11, 3);
    program::key_switch(11, program::TrapStop);
    press(input::KeyUp);
    press(input::KeypadDigit0 + 8);  // the keypad's Up is the same key
    EXPECT_EQ(keys_waiting(), 0);
    program::statement_checkpoint(1);
    EXPECT_TRUE(entered.empty());
    program::key_switch(11, program::TrapOn);
    EXPECT_EQ(run_state.attention, 1);
    program::statement_checkpoint(2);
    EXPECT_EQ(entered, std::vector<int32_t>{3});

    program::key_switch(11, program::TrapStop);
    press(input::KeyUp);
    program::key_switch(0, program::TrapOff);  // all keys
    program::key_switch(11, program::TrapOn);
    program::statement_checkpoint(3);
    EXPECT_EQ(entered.size(), 1u);
    // OFF: the key reaches the ring.
    program::key_switch(11, program::TrapOff);
    press(input::KeyUp);
    EXPECT_EQ(keys_waiting(), 1);
}

// A key the program defines fires only in the shift state it was defined with.
TEST_F(EventStatements, DefinedKeyFiresInItsShiftStateOnly) {
    constexpr uint8_t Ctrl = 0x04, ScanA = 30;
    input::user_key_define(15, Ctrl, ScanA);
    program::on_key_gosub(15, 2);
    program::key_switch(15, program::TrapOn);
    press('a');
    EXPECT_EQ(keys_waiting(), 1);
    input::key_down(input::KeyLeftCtrl);
    press('a');
    input::key_up(input::KeyLeftCtrl);
    EXPECT_EQ(keys_waiting(), 1);
    program::statement_checkpoint(1);
    EXPECT_EQ(entered, std::vector<int32_t>{2});
    input::user_key_define(15, 0, 0);  // undefined again
    input::key_down(input::KeyLeftCtrl);
    press('a');
    input::key_up(input::KeyLeftCtrl);
    EXPECT_EQ(keys_waiting(), 2);
}

TEST_F(EventStatements, TimerStopRemembersTheEventForTimerOn) {
    program::on_timer_gosub(2, 5);
    program::timer_switch(program::TrapOn);
    program::TimerSlot& slot = program::timer_table.slots[0];
    EXPECT_EQ(slot.interval, 2);
    program::timer_switch(program::TrapStop);
    program::timer_scan(100.0);  // the period starts
    program::timer_scan(102.5);  // an event while stopped
    EXPECT_EQ(slot.pending, 1);
    program::statement_checkpoint(1);
    EXPECT_TRUE(entered.empty());
    program::timer_switch(program::TrapOn);
    program::statement_checkpoint(2);
    EXPECT_EQ(entered, std::vector<int32_t>{5});
    EXPECT_EQ(slot.pending, 0);

    program::timer_switch(program::TrapStop);
    program::timer_scan(104.6);
    EXPECT_EQ(slot.pending, 1);
    program::timer_switch(program::TrapOff);
    EXPECT_EQ(slot.pending, 0);
    // ON after OFF starts the period afresh: the next pass only starts it.
    program::timer_switch(program::TrapOn);
    program::timer_scan(200.0);
    EXPECT_EQ(slot.pending, 0);
    EXPECT_EQ(slot.last, 200.0);
}

// The device's place taken by a sink that plays nothing: the queue runs on the clock alone.
const sound::Output silent_sink{[] { return true; }, [] {}};
std::atomic<int64_t> clock_ms{0};
int64_t test_clock() {
    return clock_ms;
}

TEST_F(EventStatements, MusicTrapFiresOnceWhenTheQueueDropsBelowItsCount) {
    sound::set_output(&silent_sink);
    values::set_tick_source(test_clock);
    clock_ms = 1000;
    program::on_play_gosub(2, 4);
    program::play_switch(program::TrapOn);
    EXPECT_EQ(program::timer_scan(1.0), program::NothingTimed);  // no music yet
    // Four legato quarter notes of half a second from 1 s: one left (below two) from 2.5 s.
    sound::play_statement(values::string_from_terminated_literal("MB ML L4 CDEF"));
    EXPECT_DOUBLE_EQ(program::timer_scan(2.0), 2.5);
    EXPECT_EQ(program::timer_scan(2.501), program::NothingTimed);
    EXPECT_EQ(run_state.attention, 1);
    program::statement_checkpoint(1);
    EXPECT_EQ(entered, std::vector<int32_t>{4});
    // The same drop fires once.
    program::timer_scan(2.6);
    program::statement_checkpoint(2);
    EXPECT_EQ(entered.size(), 1u);

    // Under PLAY OFF the queue drops without a trap.
    program::play_switch(program::TrapOff);
    clock_ms = 3000;
    sound::play_statement(values::string_from_terminated_literal("CD"));
    program::timer_scan(4.0);
    program::statement_checkpoint(3);
    EXPECT_EQ(entered.size(), 1u);
    sound::sound_close();
    sound::set_output(nullptr);
    values::set_tick_source(nullptr);
}

}  // namespace
