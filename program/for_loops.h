// FOR ... NEXT as translated programs run it. Start, limit and step are taken once, as
// doubles; on every pass the control variable is assigned from the counter and the counter
// is compared with the limit, so a loop already past its limit makes no pass; NEXT adds the
// step to the variable read afresh, so the body may change it.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "values/arithmetic.h"
#include "values/store.h"

namespace program {

// One per FOR statement: a local of the routine or procedure that holds the loop.
struct ForControl {
    double counter;
    double end;
    double step;
    // The value the last pass gave the variable. While the variable still holds it, NEXT
    // adds the step to this copy, so the loop's arithmetic does not wait for the variable's
    // store and load; the result is the same.
    double held;
    uint8_t negative_step;
    // An error was pending when the FOR began: the first pass goes straight to the body
    // without assigning or testing the variable.
    uint8_t skip_test;
    // The step is a whole number: an INTEGER or LONG variable plus the step is exact in
    // double arithmetic, which NEXT then uses instead of the slower extended one.
    uint8_t whole_step;
    // Start and step are whole and start, limit and step below 2^30 in size, so every
    // counter of the loop is a whole number below 2^31 in size, while the body leaves the
    // variable alone (NEXT clears it otherwise): the double sum is exact, and converting a
    // counter to SINGLE cannot overflow.
    uint8_t whole_counts;
};

inline void for_start(ForControl& c, long double first, long double last, long double step) {
    c.counter = double(first);
    c.end = double(last);
    c.step = double(step);
    c.held = 0;
    c.negative_step = c.step < 0;
    c.skip_test = values::error_is_pending();
    c.whole_step = c.step >= INT32_MIN && c.step <= INT32_MAX && c.step == double(int32_t(c.step));
    constexpr double Small = 1073741824.0;  // 2^30
    c.whole_counts = c.whole_step && std::fabs(c.counter) < Small && std::fabs(c.end) < Small &&
                     std::fabs(c.step) < Small && c.counter == double(int32_t(c.counter));
}

// The variable's type decides the conversion of the counter.
// No error is pending when a pass begins (the statement tests of the body saw to that):
// false when the counter does not fit the variable, which is then left unchanged with
// error 6 raised. A whole counter in an INTEGER's or LONG's range needs no rounding. `held`
// receives the value given.
inline bool for_assign(int16_t& v, double counter, double& held) {
    if (counter >= INT16_MIN && counter <= INT16_MAX && counter == double(int16_t(counter))) {
        v = int16_t(counter);
        held = counter;
        return true;
    }
    values::store(v, values::to_int16(counter));
    held = v;
    return !values::error_is_pending();
}
inline bool for_assign(int32_t& v, double counter, double& held) {
    if (counter >= INT32_MIN && counter <= INT32_MAX && counter == double(int32_t(counter))) {
        v = int32_t(counter);
        held = counter;
        return true;
    }
    values::store(v, values::to_int32(counter));
    held = v;
    return !values::error_is_pending();
}
inline bool for_assign(float& v, double counter, double& held) {
    const float x = values::to_single(counter);
    if (values::error_is_pending()) return false;
    v = x;
    held = x;
    return true;
}
inline bool for_assign(double& v, double counter, double& held) {
    v = counter;
    held = counter;
    return true;
}

// The head of every pass: true to run the body, false to leave the loop. A counter the
// variable cannot hold leaves the loop with error 6 pending, for the statement test after it.
template <typename T>
inline bool for_pass(ForControl& c, T& variable) {
    if (c.skip_test) {
        c.skip_test = 0;
        c.held = double(variable);
        return true;
    }
    if constexpr (std::is_same_v<T, float>) {
        if (c.whole_counts) {
            variable = float(c.counter);
            c.held = variable;
        } else if (!for_assign(variable, c.counter, c.held)) {
            return false;
        }
    } else if (!for_assign(variable, c.counter, c.held)) {
        return false;
    }
    return c.negative_step ? !(c.end > c.counter) : !(c.counter > c.end);
}

// The counter after `value` (the variable's value) plus the step, in extended precision.
template <typename T>
inline double next_counter(const ForControl& c, T value) {
    return double(static_cast<long double>(value) + c.step);
}
// An INTEGER or LONG value and a whole step: the double sum is the same, exactly.
inline double next_counter(const ForControl& c, int16_t value) {
    return c.whole_step ? double(value) + c.step : double(static_cast<long double>(value) + c.step);
}
inline double next_counter(const ForControl& c, int32_t value) {
    return c.whole_step ? double(value) + c.step : double(static_cast<long double>(value) + c.step);
}
// A SINGLE or DOUBLE value holding a whole number below 2^31 in size, and a whole step: the
// sum is a whole number below 2^32, exact in double arithmetic as in extended.
template <typename T>
inline double next_floating_counter(const ForControl& c, T value) {
    const bool whole =
        value >= T(-2147483648.0) && value < T(2147483648.0) && value == T(int32_t(value));
    return c.whole_step && whole ? double(value) + c.step
                                 : double(static_cast<long double>(value) + c.step);
}
inline double next_counter(const ForControl& c, float value) {
    return next_floating_counter(c, value);
}
inline double next_counter(const ForControl& c, double value) {
    return next_floating_counter(c, value);
}

// Whether the variable still holds what the pass gave it, bit for bit (so -0 is not 0).
template <typename T>
inline bool still_held(const ForControl& c, const T& variable) {
    const T held = T(c.held);
    return std::memcmp(&held, &variable, sizeof(T)) == 0;
}

// NEXT: the counter becomes the variable plus the step. While the variable holds the
// counter itself, bit for bit (a whole counter in an INTEGER's or LONG's range, one a SINGLE
// holds exactly, any DOUBLE), the sum starts from the counter: the same value, but the
// loop's arithmetic then runs from counter to counter without the conversions to the
// variable's type and back.
template <typename T>
inline void for_next(ForControl& c, const T& variable) {
    if (!still_held(c, variable)) [[unlikely]] {
        c.whole_counts = 0;
        c.counter = next_counter(c, variable);
    } else if (std::bit_cast<uint64_t>(c.held) == std::bit_cast<uint64_t>(c.counter)) {
        c.counter = c.whole_counts ? c.counter + c.step : next_counter(c, c.counter);
    } else {
        c.counter = next_counter(c, T(c.held));
    }
}

}  // namespace program
