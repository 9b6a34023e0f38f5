// BASIC arithmetic of translated programs: conversions that round half to even, integer
// operations that overflow, integer division and MOD, powers.
#include "values/arithmetic.h"

#include <gtest/gtest.h>

#include <cmath>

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

TEST(Arithmetic, PowersRaiseTheirErrors) {
    runtime::run_state_reset();
    EXPECT_EQ(values::power(2, 10), 1024);
    EXPECT_EQ(values::power(2, -1), 0.5L);
    EXPECT_EQ(values::power(0, 0), 1);
    EXPECT_EQ(values::power(-2, 3), -8);
    EXPECT_EQ(take_error(), 0);
    EXPECT_EQ(values::power(-8, 1.0L / 3), 0);
    EXPECT_EQ(take_error(), 5);
    EXPECT_EQ(values::power(10, 5000), 0);
    EXPECT_EQ(take_error(), 6);
}

TEST(Arithmetic, NothingNewIsRaisedWhileAnErrorIsPending) {
    runtime::run_state_reset();
    run_state.error_code = 9;
    // Division by zero would end the process; with an error waiting it does nothing.
    EXPECT_EQ(values::divide(1, 0), 0);
    EXPECT_EQ(values::int_divide_int16(1, 0), 0);
    EXPECT_EQ(run_state.error_code, 9);
}

}  // namespace
