// The error paths of BASIC arithmetic, and the operations with more than one way to fail.
#include "values/arithmetic.h"

#include "runtime/errors.h"

namespace values {

namespace {

constexpr int32_t IllegalFunctionCall = 5;
constexpr int32_t Overflow = 6;
constexpr int32_t DivisionByZero = 11;

}  // namespace

int16_t overflow_int16() {
    runtime::error_raise(Overflow);
    return 0;
}

int32_t overflow_int32() {
    runtime::error_raise(Overflow);
    return 0;
}

float overflow_single() {
    runtime::error_raise(Overflow);
    return 0;
}

double overflow_double() {
    runtime::error_raise(Overflow);
    return 0;
}

long double division_by_zero() {
    // Division by zero ends the process at once; while another error waits for its dialog
    // the statement does nothing, this division included.
    if (!error_is_pending()) runtime::error_raise(DivisionByZero);
    return 0;
}

namespace {

template <typename T>
T power_in(long double x_wide, long double y, T (*round)(long double), T (*overflow)()) {
    if (error_is_pending()) return 0;
    const T x = round(x_wide);
    if (error_is_pending()) return 0;  // the base is beyond the type
    // A whole exponent within LONG's range, tested through double and SSE conversions: the
    // extended trunc and conversion to an integer change the x87 rounding mode, which costs
    // more than the whole power of a small exponent.
    const double y_double = double(y);
    const bool whole_long = y_double == y && y_double >= INT32_MIN && y_double <= INT32_MAX &&
                            y_double == double(int32_t(y_double));
    if (whole_long) return power_whole(x, int32_t(y_double), overflow);
    if (x == 0 && y < 0) return T(division_by_zero());
    if (x < 0 && y != std::trunc(y)) {
        runtime::error_raise(IllegalFunctionCall);
        return 0;
    }
    // A whole exponent beyond LONG's range goes to pow as a fractional one does: there
    // only a base within a hair of 1 or -1 gives a result other than 0 or an overflow.
    return round(std::pow((long double)x, y));
}

}  // namespace

float power_single(long double x, long double y) {
    return power_in<float>(x, y, to_single, overflow_single);
}

double power_double(long double x, long double y) {
    return power_in<double>(x, y, to_double, overflow_double);
}

}  // namespace values
