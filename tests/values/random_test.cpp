// RANDOMIZE, RND and TIMER.
#include "values/random.h"

#include <gtest/gtest.h>

#include <cmath>

#include "runtime/errors.h"
#include "runtime/run_state.h"
#include "values/clock.h"

namespace {

using runtime::run_state;

// Each test starts from a reset run state and a reset generator, with no prompt hook, so the first
// RND values are always the same fixed sequence.
class Random : public ::testing::Test {
protected:
    void SetUp() override {
        runtime::run_state_reset();
        values::random_reset();
        values::randomize_prompt_hook = nullptr;
    }
};

TEST_F(Random, TheFirstThreeValuesWithoutRandomize) {
    // Each RND value is the 24-bit state divided by 2^24, so every expected value is written as a
    // state over 16777216.
    EXPECT_EQ(values::random_next(0, false), 11837123 / 16777216.0f);
    EXPECT_EQ(values::random_next(0, false), 8949370 / 16777216.0f);
    EXPECT_EQ(values::random_next(0, false), 9722709 / 16777216.0f);
}

TEST_F(Random, Randomize12345) {
    values::random_seed(12345.0, 1);
    // The state's low byte is 0x00 here because the reset state 0x50000 has a zero low byte.
    EXPECT_EQ(values::random_state.rnd_seed, 0x5C4800u);
    EXPECT_EQ(values::random_next(1, true), 13551299 / 16777216.0f);
}

TEST_F(Random, RndOfZeroRepeatsWithoutStepping) {
    // An argument of 0 returns the current state's value without stepping. 0x50000 / 16777216 =
    // 327680 / 16777216 = 0.01953125.
    EXPECT_EQ(values::random_next(0, true), 0.01953125f);
    const float first = values::random_next(5, true);  // a positive argument is a plain step
    EXPECT_EQ(first, 11837123 / 16777216.0f);
    EXPECT_EQ(values::random_next(0, true), first);
    // After one step, the state is the numerator of the value just returned.
    EXPECT_EQ(values::random_state.rnd_seed, 11837123u);
}

TEST_F(Random, ANegativeArgumentReseedsFromItsBits) {
    // -1.0f is 0xBF800000: state (0x800000 + 0xBF), then one step.
    const uint32_t seeded = 0x800000u + 0xBF;
    // One step is state × 16598013 + 12820163, kept to 24 bits. The 32-bit unsigned wrap in the
    // multiply cannot change the low 24 bits that the mask keeps.
    const uint32_t expected = (seeded * 16598013u + 12820163u) & 0xFFFFFF;
    EXPECT_EQ(values::random_next(-1, true), float(expected / 16777216.0));
    // A plain step in between moves the state, yet the next -1 reseeds from the same bits and
    // gives the same value.
    values::random_next(0, false);
    EXPECT_EQ(values::random_next(-1, true),
              float(expected / 16777216.0));  // same seed, same value
}

TEST_F(Random, RandomizeKeepsTheLowByteOfTheState) {
    // 11837123 is 0xB49EC3, so its low byte is 0xC3.
    values::random_next(0, false);  // low byte now 0xC3
    values::random_seed(12345.0, 1);
    // RANDOMIZE replaces the upper two bytes with 0x5C48 and keeps the 0xC3 from the stepped
    // state.
    EXPECT_EQ(values::random_state.rnd_seed, 0x5C48C3u);
    values::random_seed(12345.0, 3);  // USING takes the low byte of the initial state
    EXPECT_EQ(values::random_state.rnd_seed, 0x5C4800u);
}

TEST_F(Random, RandomizeWithoutAValueAsksThroughTheHook) {
    // Mode 0 with no hook leaves the reset state 0x50000 as it was.
    values::random_seed(0, 0);  // no hook yet: nothing happens
    EXPECT_EQ(values::random_state.rnd_seed, 0x50000u);
    values::randomize_prompt_hook = [] { return int16_t(-2); };
    // The hook's -2 is 0xFFFE as 16 bits; placed above the zero low byte, it gives 0xFFFE00.
    values::random_seed(0, 0);
    EXPECT_EQ(values::random_state.rnd_seed, 0xFFFE00u);
}

TEST_F(Random, APendingErrorStopsAllThree) {
    // With error 9 pending, RANDOMIZE leaves the state alone, RND returns 0 without stepping, and
    // TIMER returns 0.
    run_state.error_code = 9;
    values::random_seed(12345.0, 1);
    EXPECT_EQ(values::random_state.rnd_seed, 0x50000u);
    EXPECT_EQ(values::random_next(0, false), 0.0f);
    EXPECT_EQ(values::random_state.rnd_seed, 0x50000u);
    EXPECT_EQ(values::timer_seconds(0, false), 0.0);
}

int64_t clock_ms = 0;
int64_t test_clock() {
    return clock_ms;
}

class Timer : public ::testing::Test {
protected:
    void SetUp() override {
        runtime::run_state_reset();
        // With tick_base_ms at 5000 and day_ms_at_start at 0, a tick reading of 5000 + d lies d ms
        // into the day, which is how at_day_ms sets the clock.
        run_state.tick_base_ms = 5000;
        run_state.day_ms_at_start = 0;
        values::set_tick_source(test_clock);
        // Any message box raised during a test is answered at once with IDOK.
        runtime::set_message_box_handler(
            [](const char*, const char*, uint32_t) { return runtime::IDOK; });
    }
    // Puts the default clock back so the fake one does not outlive the fixture.
    void TearDown() override { values::set_tick_source(nullptr); }
    static void at_day_ms(int64_t day_ms) { clock_ms = 5000 + day_ms; }
};

TEST_F(Timer, MovesInSteps18Point2ToTheSecond) {
    struct Case {
        int64_t day_ms;
        double ticks;
    } cases[] = {{0, 0}, {1000, 18}, {1027, 19}, {3600000, 65520}, {45000123, 819002}};
    for (const Case& c : cases) {
        at_day_ms(c.day_ms);
        // The result is ticks / 18.2 rounded to SINGLE and then widened, so the expected value
        // goes through float in the same way.
        EXPECT_EQ(values::timer_seconds(0, false), double(float(c.ticks / 18.2))) << c.day_ms;
    }
}

TEST_F(Timer, AnAccuracyGivesDoublePrecisionSteps) {
    at_day_ms(45000123);
    // An accuracy of 0.001 gives the exact milliseconds; 0.5 and 1 both bring 45000.123 down to
    // 45000.0.
    EXPECT_EQ(values::timer_seconds(0.001, true), 45000.123);
    EXPECT_EQ(values::timer_seconds(0.5, true), 45000.0);
    EXPECT_EQ(values::timer_seconds(1, true), 45000.0);
}

TEST_F(Timer, WrapsAtMidnight) {
    at_day_ms(86399000);
    // 23:59:59 reads 86399 s, still below a full day.
    EXPECT_LT(values::timer_seconds(0.001, true), 86400);
    EXPECT_EQ(values::timer_seconds(0.001, true), 86399.0);
    // 86400250 ms is past midnight and wraps to 0.25 s.
    at_day_ms(86400000 + 250);
    EXPECT_EQ(values::timer_seconds(0.001, true), 0.25);
    // Started a minute before midnight, an hour later it reads 59 minutes past.
    run_state.day_ms_at_start = 86340000;
    // Starting at 86340000 ms (23:59:00), one hour later the day reaches 89940000 ms; modulo
    // 86400000 that is 3540000 ms, or 3540 s.
    at_day_ms(3600000);
    EXPECT_EQ(values::timer_seconds(1, true), 3540.0);
}

// With the accuracy flag set, an accuracy of 0 or -1 returns 0 and raises error 5.
TEST_F(Timer, AnAccuracyOfZeroOrBelowIsIllegalFunctionCall) {
    at_day_ms(1000);
    EXPECT_EQ(values::timer_seconds(0, true), 0.0);
    EXPECT_EQ(run_state.error_code, 5);
    run_state.error_code = 0;
    EXPECT_EQ(values::timer_seconds(-1, true), 0.0);
    EXPECT_EQ(run_state.error_code, 5);
}

}  // namespace
