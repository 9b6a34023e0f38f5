// BASIC arithmetic of translated programs: conversions that round half to even, integer
// operations that overflow, integer division and MOD, powers and their rounding.
#include "values/arithmetic.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>

#include "runtime/errors.h"
#include "runtime/run_state.h"

namespace {

using runtime::run_state;

// The error the last operation left pending, cleared for the next case.
int32_t take_error() {
    const int32_t code = run_state.error_code;
    runtime::run_state_reset();
    return code;
}

TEST(Arithmetic, ConversionsRoundHalfToEvenAndOverflowRaises6) {
    const struct {
        long double x;
        int32_t int16, int16_error, int32, int32_error;
    } cases[] = {
        {2.5L, 2, 0, 2, 0},
        {3.5L, 4, 0, 4, 0},
        {-2.5L, -2, 0, -2, 0},
        {0.5L, 0, 0, 0, 0},
        {-0.49L, 0, 0, 0, 0},
        {32767.4L, 32767, 0, 32767, 0},
        {32767.5L, 0, 6, 32768, 0},         // rounds to the even 32768: no INTEGER
        {-32768.5L, -32768, 0, -32768, 0},  // rounds to the even -32768: still one
        {-32769.0L, 0, 6, -32769, 0},
        {2147483647.5L, 0, 6, 0, 6},
        {-2147483648.5L, 0, 6, INT32_MIN, 0},
        {1e30L, 0, 6, 0, 6},
    };
    runtime::run_state_reset();
    for (const auto& c : cases) {
        EXPECT_EQ(values::to_int16(c.x), c.int16) << double(c.x);
        EXPECT_EQ(take_error(), c.int16_error) << double(c.x);
        EXPECT_EQ(values::to_int32(c.x), c.int32) << double(c.x);
        EXPECT_EQ(take_error(), c.int32_error) << double(c.x);
        // The double overloads (FOR counters, subscripts) agree with the extended ones.
        EXPECT_EQ(values::to_int16(double(c.x)), c.int16) << double(c.x);
        EXPECT_EQ(take_error(), c.int16_error) << double(c.x);
        EXPECT_EQ(values::to_int32(double(c.x)), c.int32) << double(c.x);
        EXPECT_EQ(take_error(), c.int32_error) << double(c.x);
    }
    EXPECT_EQ(values::to_int16(int32_t(40000)), 0);
    EXPECT_EQ(take_error(), 6);
    EXPECT_EQ(values::to_single(1e39L), 0.0f);
    EXPECT_EQ(take_error(), 6);
    EXPECT_EQ(values::to_single(3486784401.0L), 3486784512.0f);  // the nearest SINGLE
    EXPECT_EQ(values::to_double(1e400L), 0.0);
    EXPECT_EQ(take_error(), 6);
}

TEST(Arithmetic, IntegerResultsOutsideTheirTypeRaise6) {
    runtime::run_state_reset();
    EXPECT_EQ(values::add_int16(32767, 1), 0);
    EXPECT_EQ(take_error(), 6);
    EXPECT_EQ(values::mul_int16(200, 200), 0);
    EXPECT_EQ(take_error(), 6);
    EXPECT_EQ(values::neg_int16(-32768), 0);
    EXPECT_EQ(take_error(), 6);
    EXPECT_EQ(values::sub_int16(-32767, 1), -32768);
    EXPECT_EQ(take_error(), 0);
    EXPECT_EQ(values::mul_int32(65536, 32768), 0);
    EXPECT_EQ(take_error(), 6);
    EXPECT_EQ(values::add_int32(INT32_MAX - 1, 1), INT32_MAX);
    EXPECT_EQ(take_error(), 0);
}

TEST(Arithmetic, IntegerDivisionTruncatesAndModTakesTheDividendsSign) {
    runtime::run_state_reset();
    const struct {
        int16_t x, y, quotient, remainder;
    } cases[] = {{7, 2, 3, 1}, {-7, 2, -3, -1}, {7, -2, -3, 1}, {-7, -2, 3, -1}, {0, 5, 0, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(values::int_divide_int16(c.x, c.y), c.quotient) << c.x << " \\ " << c.y;
        EXPECT_EQ(values::mod_int16(c.x, c.y), c.remainder) << c.x << " MOD " << c.y;
        EXPECT_EQ(values::int_divide_int32(c.x, c.y), c.quotient);
        EXPECT_EQ(values::mod_int32(c.x, c.y), c.remainder);
    }
    EXPECT_EQ(take_error(), 0);
    EXPECT_EQ(values::int_divide_int16(-32768, -1), 0);
    EXPECT_EQ(take_error(), 6);
    EXPECT_EQ(values::mod_int32(INT32_MIN, -1), 0);  // no trap: the remainder is 0
    EXPECT_EQ(take_error(), 0);
}

// Expected values worked by hand (the longer ones with exact fractions): square and multiply
// from the right, each product rounded.
TEST(Arithmetic, PowersRoundEveryProductToTheirType) {
    const struct {
        long double x, y;
        float single;
        int32_t single_error;
        double double_;
        int32_t double_error;
    } cases[] = {
        {2, 10, 1024, 0, 1024, 0},
        // 43046721 (3^16) rounds to the SINGLE 43046720; 81 * 43046720 = 3486784320 rounds to
        // 3486784256. Rounded once, 3486784401 would give 3486784512.
        {3, 20, 3486784256.0f, 0, 3486784401.0, 0},
        // 10^32 and then 10 * 10^32 each round: above the nearest to 10^33 in both types.
        {10, 33, 1.00000007e33f, 0, std::nextafter(1e33, 2e33), 0},
        {10, -2, 0.01f, 0, 0.01, 0},  // 1 / 100, rounded
        {2, -1, 0.5f, 0, 0.5, 0},
        {-2, 3, -8, 0, -8, 0},
        {-2, -3, -0.125f, 0, -0.125, 0},
        {0, 0, 1, 0, 1, 0},
        {0, 5, 0, 0, 0, 0},
        {16777217, 1, 16777216, 0, 16777217, 0},  // the base is rounded to the type first
        {2, 0.5L, 1.41421354f, 0, 1.4142135623730951, 0},
        {2, 127, std::ldexp(1.0f, 127), 0, std::ldexp(1.0, 127), 0},  // no squaring past the end
        {2, 128, 0, 6, std::ldexp(1.0, 128), 0},
        {10, 39, 0, 6, std::nextafter(1e39, 2e39), 0},
        {2, 1024, 0, 6, 0, 6},
        {2, -128, 0, 0, std::ldexp(1.0, -128), 0},  // 2^128 overflowed: its reciprocal is 0
        // (2^-100)^2 underflows SINGLE to 0: its reciprocal overflows.
        {std::ldexp(1.0L, -100), -2, 0, 6, std::ldexp(1.0, 200), 0},
        {-8, 1.0L / 3, 0, 5, 0, 5},
        {-1, 3e9L, 1, 0, 1, 0},  // a whole exponent beyond LONG goes to pow
    };
    for (const auto& c : cases) {
        runtime::run_state_reset();
        EXPECT_EQ(values::power_single(c.x, c.y), c.single) << c.x << " ^ " << c.y;
        EXPECT_EQ(take_error(), c.single_error) << c.x << " ^ " << c.y;
        EXPECT_EQ(values::power_double(c.x, c.y), c.double_) << c.x << " ^ " << c.y << " #";
        EXPECT_EQ(take_error(), c.double_error) << c.x << " ^ " << c.y << " #";
    }
}

TEST(Arithmetic, SingleWithinTakesZeroAndTheMagnitudesOfItsWindowOnly) {
    const float below_bottom = std::nextafter(0.125f, 0.0f);
    const float below_top = std::nextafter(16777216.0f, 0.0f);
    const struct {
        float x;
        bool within;  // of [2^-3, 2^24), or 0
    } cases[] = {
        {0.0f, true},
        {-0.0f, true},
        {0.125f, true},
        {-0.125f, true},
        {below_bottom, false},
        {-below_bottom, false},
        {1.0f, true},
        {-12345.678f, true},
        {below_top, true},
        {16777216.0f, false},
        {-16777216.0f, false},
        {std::numeric_limits<float>::denorm_min(), false},
        {-std::numeric_limits<float>::min(), false},
        {std::numeric_limits<float>::max(), false},
        {std::numeric_limits<float>::infinity(), false},
        {-std::numeric_limits<float>::infinity(), false},
        {std::numeric_limits<float>::quiet_NaN(), false},
    };
    for (const auto& c : cases) EXPECT_EQ(values::single_within(c.x, -3, 24), c.within) << c.x;
    // The widest window holds every normal SINGLE and no subnormal.
    EXPECT_TRUE(values::single_within(std::numeric_limits<float>::min(), -126, 128));
    EXPECT_TRUE(values::single_within(-std::numeric_limits<float>::max(), -126, 128));
    EXPECT_FALSE(
        values::single_within(std::nextafter(std::numeric_limits<float>::min(), 0.0f), -126, 128));
    EXPECT_FALSE(values::single_within(std::numeric_limits<float>::infinity(), -126, 128));
}

TEST(Arithmetic, ANumberDividedByItselfIsOne) {
    runtime::run_state_reset();
    for (double x : {1.0, -1.0, 3.0, 1e-45, -3.4e38, 0.1})
        EXPECT_EQ(values::divided_by_itself(x), 1.0) << x;
    EXPECT_EQ(take_error(), 0);
}

// Error 11 is critical: its box, then the process ends with 0.
int32_t report_box(const char* text, const char* caption, uint32_t) {
    std::fprintf(stderr, "box [%s] [%s]\n", caption, text);
    return runtime::IDOK;
}

TEST(ArithmeticDeathTest, ZeroToANegativePowerIsDivisionByZero) {
    runtime::run_state_reset();
    runtime::set_message_box_handler(report_box);
    EXPECT_EXIT(values::power_single(0, -1), ::testing::ExitedWithCode(4),
                "box \\[Critical Error\\] \\[Division by zero\\]");
    EXPECT_EXIT(values::power_double(0, -0.5L), ::testing::ExitedWithCode(4), "Division by zero");
    runtime::set_message_box_handler(nullptr);
}

TEST(ArithmeticDeathTest, ZeroDividedByItselfIsDivisionByZero) {
    runtime::run_state_reset();
    runtime::set_message_box_handler(report_box);
    EXPECT_EXIT(values::divided_by_itself(0), ::testing::ExitedWithCode(4), "Division by zero");
    runtime::set_message_box_handler(nullptr);
}

TEST(Arithmetic, NothingNewIsRaisedWhileAnErrorIsPending) {
    runtime::run_state_reset();
    run_state.error_code = 9;
    // Division by zero would end the process; with an error waiting it does nothing.
    EXPECT_EQ(values::divide(1, 0), 0);
    EXPECT_EQ(values::int_divide_int16(1, 0), 0);
    EXPECT_EQ(values::divided_by_itself(-0.0), 0);
    EXPECT_EQ(run_state.error_code, 9);
}

}  // namespace
