// The process clock and rounding.
#include "values/clock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <limits>
#include <thread>

namespace {

// Each case pairs a value with its round-half-to-even result and runs it through all three
// rounding functions. The ties 2.5 and -2.5 go to 2 and -2, while 3.5 goes to 4, so a tie lands on
// the even neighbour rather than away from zero.
TEST(Rounding, NearestWithTiesToEven) {
    struct Case {
        double x;
        int32_t expected;
    } cases[] = {{2.5, 2}, {3.5, 4}, {-2.5, -2}, {0.5, 0}, {1.5, 2}, {-0.4, 0}, {7.6, 8}};
    for (const Case& c : cases) {
        EXPECT_EQ(values::round_single_to_int32(float(c.x)), c.expected) << c.x;
        EXPECT_EQ(values::round_double_to_int32(c.x), c.expected) << c.x;
        EXPECT_EQ(values::round_extended_to_int64(c.x), c.expected) << c.x;
    }
}

// Values beyond the target range and a NaN all map to the type's minimum. INT32_MAX, which a
// double holds exactly, comes back unchanged, which shows the limit itself is still in range.
TEST(Rounding, OutOfRangeGivesTheMostNegativeValue) {
    EXPECT_EQ(values::round_extended_to_int64(1e30L), std::numeric_limits<int64_t>::min());
    EXPECT_EQ(values::round_single_to_int32(3e9f), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(values::round_double_to_int32(-3e9), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(values::round_double_to_int32(std::numeric_limits<double>::quiet_NaN()),
              std::numeric_limits<int32_t>::min());
    EXPECT_EQ(values::round_double_to_int32(2147483647.0), 2147483647);
}

TEST(TickClock, StartsNearZeroAndNeverDecreases) {
    int64_t previous = values::tick_clock_ms();
    // The ten-second bound only asks that the clock count from near the process start, not that it
    // read any exact value.
    EXPECT_LT(previous, 10000);
    for (int i = 0; i < 1000; ++i) {
        const int64_t now = values::tick_clock_ms();
        EXPECT_GE(now, previous);
        previous = now;
    }
}

// Holds the value the driven source reports; the test writes it before each reading.
std::atomic<int64_t> driven_ms{0};
int64_t driven_clock() {
    return driven_ms;
}

// Every reading asks the source, whatever it says (tests turn time back, too), and clearing
// the source returns to a clock that runs at least as fast as the time slept.
TEST(TickClock, TestsCanDriveIt) {
    values::set_tick_source(driven_clock);
    // The list goes down as well as up (123456, then 0), so each equal reading shows the clock
    // passes the source's value through and does not hold on to the last one.
    for (const int64_t ms : {123456, 0, 86399999, 5}) {
        driven_ms = ms;
        EXPECT_EQ(values::tick_clock_ms(), ms);
    }
    // nullptr goes back to the default clock. The sleep only bounds the elapsed time from below,
    // since scheduling can stretch a sleep but never shorten it.
    values::set_tick_source(nullptr);
    const int64_t before = values::tick_clock_ms();
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_GE(values::tick_clock_ms() - before, 30);
}

}  // namespace
