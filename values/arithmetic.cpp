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

int16_t int_divide_int16(int16_t x, int16_t y) {
    if (y == 0) return int16_t(division_by_zero());
    return int16_result(int32_t(x) / y);  // -32768 \ -1 does not fit
}

int32_t int_divide_int32(int32_t x, int32_t y) {
    if (y == 0) return int32_t(division_by_zero());
    return int32_result(int64_t(x) / y);
}

int16_t mod_int16(int16_t x, int16_t y) {
    if (y == 0) return int16_t(division_by_zero());
    return int16_t(int32_t(x) % y);
}

int32_t mod_int32(int32_t x, int32_t y) {
    if (y == 0) return int32_t(division_by_zero());
    return int32_t(int64_t(x) % y);
}

long double power(long double x, long double y) {
    if (x == 0 && y < 0) return division_by_zero();
    if (x < 0 && y != std::trunc(y)) {
        runtime::error_raise(IllegalFunctionCall);
        return 0;
    }
    const long double r = std::pow(x, y);
    if (!std::isfinite(r)) {
        runtime::error_raise(Overflow);
        return 0;
    }
    return r;
}

}  // namespace values
