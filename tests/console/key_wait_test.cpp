// SLEEP and INPUT$ on the headless run time: keys go into the BIOS keyboard buffer from
// another thread as the key intake puts them there; time is driven through the process
// clock's test seam so no case waits for long.
#include "console/key_wait.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "input/keyboard_ring.h"
#include "runtime/errors.h"
#include "runtime/run_state.h"
#include "tests/support/dest_row.h"
#include "tests/support/screen_startup.h"
#include "values/clock.h"

namespace {

using namespace std::chrono_literals;
using runtime::run_state;

// A clock that moves on 200 ms each time it is read, so a timed SLEEP ends after a handful of
// looks whatever the real time; reads counts the looks.
std::atomic<int64_t> fake_ms{0};
std::atomic<int32_t> reads{0};
int64_t fake_clock() {
    ++reads;
    return fake_ms += 200;
}

class KeyWait : public ::testing::Test {
protected:
    void SetUp() override {
        test_support::start_screen();
        input::keyboard_ring_reset();
        fake_ms = 0;
        reads = 0;
    }
    void TearDown() override { values::set_tick_source(nullptr); }

    // Stores keys after `delay` on another thread, as the window thread's key intake does.
    void type_later(std::string keys, std::chrono::milliseconds delay) {
        typist_ = std::thread([keys = std::move(keys), delay] {
            std::this_thread::sleep_for(delay);
            for (char k : keys) input::keyboard_ring_store(uint8_t(k), 0);
        });
    }
    void join() {
        if (typist_.joinable()) typist_.join();
    }
    ~KeyWait() override { join(); }

    std::thread typist_;
};

std::string text_of(const values::BasicString* s) {
    return std::string(reinterpret_cast<const char*>(s->text), size_t(s->length));
}

TEST_F(KeyWait, TimedSleepEndsAtItsTime) {
    values::set_tick_source(fake_clock);
    console::sleep_statement(1.0, 1);
    // 1 s at 200 ms a look: the deadline and five looks, however long the real naps took.
    EXPECT_EQ(reads, 6);
    EXPECT_EQ(run_state.error_code, 0);
}

TEST_F(KeyWait, KeysAlreadyWaitingDoNotEndASleep) {
    input::keyboard_ring_store('a', 0x1E);
    values::set_tick_source(fake_clock);
    console::sleep_statement(0.6, 1);
    EXPECT_EQ(reads, 4);
    EXPECT_EQ(input::keyboard_ring_count(), 1);
}

TEST_F(KeyWait, AKeyEndsASleepAndStaysInTheBuffer) {
    type_later("k", 30ms);
    console::sleep_statement(0, 0);  // would wait for ever without the key
    join();
    EXPECT_EQ(input::keyboard_ring_count(), 1);

    type_later("j", 30ms);
    const auto start = std::chrono::steady_clock::now();
    console::sleep_statement(60, 1);
    join();
    EXPECT_LT(std::chrono::steady_clock::now() - start, 30s);
    EXPECT_EQ(input::keyboard_ring_count(), 2);
}

TEST_F(KeyWait, SleepEndsForTheCheckpointAndOnExit) {
    run_state.attention = 1;  // an event trap, Pause, or an error for the checkpoint
    console::sleep_statement(0, 0);
    run_state.attention = 0;
    run_state.stop_requested = 1;
    console::sleep_statement(60, 1);
    run_state.stop_requested = 0;
    // No key can arrive in a full buffer: an untimed sleep does not start.
    while (input::keyboard_ring_store('x', 0)) {
    }
    console::sleep_statement(0, 1);
    EXPECT_EQ(run_state.error_code, 0);
}

TEST_F(KeyWait, SleepRefusesANegativeTime) {
    console::sleep_statement(-1, 1);
    EXPECT_EQ(run_state.error_code, 5);
    run_state.error_code = 0;
    runtime::error_raise(13);
    console::sleep_statement(0, 0);  // returns at once while an error is pending
    EXPECT_EQ(run_state.error_code, 13);
}

TEST_F(KeyWait, InputDollarReadsKeysWithoutEcho) {
    input::keyboard_ring_store('a', 0x1E);
    input::keyboard_ring_store(0, 0x48);  // up arrow: an extended key gives character 0
    type_later("bcd", 30ms);
    EXPECT_EQ(text_of(console::input_keys(4)), std::string("a\0bc", 4));
    join();
    EXPECT_EQ(input::keyboard_ring_count(), 1);  // d is left for the next reader
    EXPECT_EQ(test_support::dest_row_text(1), "");
    EXPECT_EQ(screen::dest_image()->cursor_column, 1);
}

TEST_F(KeyWait, InputDollarCountTable) {
    for (int32_t count : {0, -1, 256}) {
        EXPECT_EQ(console::input_keys(count)->length, 0);
        EXPECT_EQ(run_state.error_code, 5) << count;
        run_state.error_code = 0;
    }
    for (int k = 0; k < 15; ++k) input::keyboard_ring_store(uint8_t('A' + k), 0);
    EXPECT_EQ(text_of(console::input_keys(15)), "ABCDEFGHIJKLMNO");
    EXPECT_EQ(run_state.error_code, 0);
}

TEST_F(KeyWait, InputDollarGivesWhatItHasWhenTheProgramEnds) {
    input::keyboard_ring_store('z', 0);
    std::thread stopper([] {
        std::this_thread::sleep_for(30ms);
        run_state.stop_requested = 1;
    });
    EXPECT_EQ(text_of(console::input_keys(3)), "z");
    stopper.join();
}

}  // namespace
