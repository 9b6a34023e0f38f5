// The process clock and rounding.
#include <gtest/gtest.h>

#include <limits>

#include "values/clock.h"

namespace {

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
    EXPECT_LT(previous, 10000);
    for (int i = 0; i < 1000; ++i) {
        const int64_t now = values::tick_clock_ms();
        EXPECT_GE(now, previous);
        previous = now;
    }
}

int64_t fixed_clock() { return 123456; }

TEST(TickClock, TestsCanDriveIt) {
    values::set_tick_source(fixed_clock);
    EXPECT_EQ(values::tick_clock_ms(), 123456);
    values::set_tick_source(nullptr);
    EXPECT_LT(values::tick_clock_ms(), 123456);
}

}  // namespace
