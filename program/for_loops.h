// FOR ... NEXT as translated programs run it. Start, limit and step are taken once, as
// doubles; on every pass the control variable is assigned from the counter and the counter
// is compared with the limit, so a loop already past its limit makes no pass; NEXT adds the
// step to the variable read afresh, so the body may change it.
#pragma once

#include <cstdint>

#include "values/arithmetic.h"
#include "values/store.h"

namespace program {

// One per FOR statement, outside the program data block.
struct ForControl {
    double counter;
    double end;
    double step;
    uint8_t negative_step;
    // An error was pending when the FOR began: the first pass goes straight to the body
    // without assigning or testing the variable.
    uint8_t skip_test;
    // The step is a whole number: an INTEGER or LONG variable plus the step is exact in
    // double arithmetic, which NEXT then uses instead of the slower extended one.
    uint8_t whole_step;
};

inline void for_start(ForControl& c, long double first, long double last, long double step) {
    c.counter = double(first);
    c.end = double(last);
    c.step = double(step);
    c.negative_step = c.step < 0;
    c.skip_test = values::error_is_pending();
    c.whole_step = c.step >= INT32_MIN && c.step <= INT32_MAX && c.step == double(int32_t(c.step));
}

// The variable's type decides the conversion of the counter.
// No error is pending when a pass begins (the statement tests of the body saw to that):
// false when the counter does not fit the variable, which is then left unchanged with
// error 6 raised. A whole counter in an INTEGER's or LONG's range needs no rounding.
inline bool for_assign(int16_t& v, double counter) {
    if (counter >= INT16_MIN && counter <= INT16_MAX && counter == double(int16_t(counter))) {
        v = int16_t(counter);
        return true;
    }
    values::store(v, values::to_int16(counter));
    return !values::error_is_pending();
}
inline bool for_assign(int32_t& v, double counter) {
    if (counter >= INT32_MIN && counter <= INT32_MAX && counter == double(int32_t(counter))) {
        v = int32_t(counter);
        return true;
    }
    values::store(v, values::to_int32(counter));
    return !values::error_is_pending();
}
inline bool for_assign(float& v, double counter) {
    values::store(v, values::to_single(counter));
    return !values::error_is_pending();
}
inline bool for_assign(double& v, double counter) {
    v = counter;
    return true;
}

// The head of every pass: true to run the body, false to leave the loop. A counter the
// variable cannot hold leaves the loop with error 6 pending, for the statement test after it.
template <typename T>
inline bool for_pass(ForControl& c, T& variable) {
    if (c.skip_test) {
        c.skip_test = 0;
        return true;
    }
    if (!for_assign(variable, c.counter)) return false;
    return c.negative_step ? !(c.end > c.counter) : !(c.counter > c.end);
}

// NEXT: the counter becomes the variable plus the step, in extended precision.
template <typename T>
inline void for_next(ForControl& c, const T& variable) {
    c.counter = double(static_cast<long double>(variable) + c.step);
}
// An INTEGER or LONG variable and a whole step: the double sum is the same, exactly.
inline void for_next(ForControl& c, const int16_t& variable) {
    c.counter = c.whole_step ? double(variable) + c.step
                             : double(static_cast<long double>(variable) + c.step);
}
inline void for_next(ForControl& c, const int32_t& variable) {
    c.counter = c.whole_step ? double(variable) + c.step
                             : double(static_cast<long double>(variable) + c.step);
}

}  // namespace program
