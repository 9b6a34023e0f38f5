// BASIC arithmetic as translated programs do it: integer operations checked against their
// type's range, division and powers with their errors, and the conversions that happen where
// a value is stored or passed. Intermediate floating-point results are long double (the x87
// extended format, 64-bit mantissa); they are rounded to SINGLE or DOUBLE only by to_single
// and to_double.
//
// The hot paths are inline, so a translated loop pays a compare per operation; raising the
// error is out of line. An operation that overflows raises error 6 and gives 0.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>

#include "runtime/run_state.h"

namespace values {

// Raise error 6 (Overflow) and give 0; error 11 (Division by zero, a critical error) unless an
// error is pending already, and give 0.
[[gnu::cold]] int16_t overflow_int16();
[[gnu::cold]] int32_t overflow_int32();
float overflow_single();
double overflow_double();
[[gnu::cold]] long double division_by_zero();

// Program thread only: written by error_raise, cleared by the error dialog.
inline bool error_is_pending() {
    return runtime::run_state.error_code.load(std::memory_order_relaxed) != 0;
}

// The exact result of an INTEGER or LONG operation, checked against the type's range.
inline int16_t int16_result(int32_t exact) {
    return exact < INT16_MIN || exact > INT16_MAX ? overflow_int16() : int16_t(exact);
}
inline int32_t int32_result(int64_t exact) {
    return exact < INT32_MIN || exact > INT32_MAX ? overflow_int32() : int32_t(exact);
}

// The sum, difference or product and its overflow in one flag test: the operation in the
// type's own width sets the processor's overflow flag exactly when the exact result is out of
// range.
inline int16_t add_int16(int16_t a, int16_t b) {
    int16_t r;
    return __builtin_add_overflow(a, b, &r) ? overflow_int16() : r;
}
inline int16_t sub_int16(int16_t a, int16_t b) {
    int16_t r;
    return __builtin_sub_overflow(a, b, &r) ? overflow_int16() : r;
}
inline int16_t mul_int16(int16_t a, int16_t b) {
    int16_t r;
    return __builtin_mul_overflow(a, b, &r) ? overflow_int16() : r;
}
inline int16_t neg_int16(int16_t a) {
    return int16_result(-int32_t(a));
}
inline int32_t add_int32(int32_t a, int32_t b) {
    int32_t r;
    return __builtin_add_overflow(a, b, &r) ? overflow_int32() : r;
}
inline int32_t sub_int32(int32_t a, int32_t b) {
    int32_t r;
    return __builtin_sub_overflow(a, b, &r) ? overflow_int32() : r;
}
inline int32_t mul_int32(int32_t a, int32_t b) {
    int32_t r;
    return __builtin_mul_overflow(a, b, &r) ? overflow_int32() : r;
}
inline int32_t neg_int32(int32_t a) {
    return int32_result(-int64_t(a));
}

// Conversions where a value is stored or passed. Integers take the nearest value, ties to
// even (the default rounding mode, which the run time never changes); a value outside the
// range, an infinity or a NaN raises error 6. A whole number in range (a FOR counter, most
// subscripts) converts without the rounding call.
inline int16_t to_int16(int32_t x) {
    return int16_result(x);
}
inline int16_t to_int16(double x) {
    if (x >= INT16_MIN && x <= INT16_MAX && x == double(int32_t(x))) return int16_t(x);
    const double r = std::nearbyint(x);
    return r >= INT16_MIN && r <= INT16_MAX ? int16_t(r) : overflow_int16();
}
inline int16_t to_int16(long double x) {
    if (x >= INT16_MIN && x <= INT16_MAX && x == (long double)int32_t(x)) return int16_t(x);
    const long double r = std::nearbyint(x);
    return r >= INT16_MIN && r <= INT16_MAX ? int16_t(r) : overflow_int16();
}
inline int32_t to_int32(double x) {
    if (x >= INT32_MIN && x <= INT32_MAX && x == double(int32_t(x))) return int32_t(x);
    const double r = std::nearbyint(x);
    return r >= INT32_MIN && r <= INT32_MAX ? int32_t(r) : overflow_int32();
}
inline int32_t to_int32(long double x) {
    if (x >= INT32_MIN && x <= INT32_MAX && x == (long double)int32_t(x)) return int32_t(x);
    const long double r = std::nearbyint(x);
    return r >= INT32_MIN && r <= INT32_MAX ? int32_t(r) : overflow_int32();
}
inline float to_single(long double x) {
    const float r = float(x);
    return std::isfinite(r) ? r : overflow_single();
}
inline double to_double(long double x) {
    const double r = double(x);
    return std::isfinite(r) ? r : overflow_double();
}
// A SINGLE result computed in float (or rounded to float from an exact double) where the
// translator has shown that it is the SINGLE to_single would give of the extended result:
// beyond SINGLE's range both are infinite, and raise 6.
inline float single_result(float r) {
    return std::isfinite(r) ? r : overflow_single();
}

// x / y; error 11 for y = 0.
inline long double divide(long double x, long double y) {
    return y == 0 ? division_by_zero() : x / y;
}
// x / y of two SINGLEs rounded to SINGLE once, which is what divide gives rounded to SINGLE
// (the translator's proof): error 11 for y = 0.
inline float divide_single(float x, float y) {
    return y == 0 ? float(division_by_zero()) : x / y;
}

// x / x for a number a variable holds (finite): exactly 1 but for 0, which raises error 11
// and gives 0, as divide(x, x) does.
inline double divided_by_itself(double x) {
    return x == 0 ? double(division_by_zero()) : 1;
}

// 2^n as a float, for -126 <= n <= 127; 2^128 is the infinity.
constexpr float float_power_of_two(int n) {
    return std::bit_cast<float>(uint32_t(n + 127) << 23);
}

// Whether x is 0 or its magnitude lies in [2^low, 2^high), for -126 <= low < high <= 128
// (subnormals, infinities and NaNs are outside). Translated code tests this before computing
// in double where that is exact only within such a range. Two compares where the value is,
// in a float register: a test of its bits would move it to an integer register and back, on
// the critical path of a loop that counts in it.
inline bool single_within(float x, int low, int high) {
    const float a = std::fabs(x);
    return (a >= float_power_of_two(low) && a < float_power_of_two(high)) || a == 0;
}

// x \ y and x MOD y on operands already rounded to the result type: error 11 for y = 0; the
// quotient truncates toward zero and the remainder takes the sign of x.
// Inline, so that a constant divisor becomes a multiplication.
inline int16_t int_divide_int16(int16_t x, int16_t y) {
    if (y == 0) [[unlikely]]
        return int16_t(division_by_zero());
    return int16_result(int32_t(x) / y);  // -32768 \ -1 does not fit
}
inline int32_t int_divide_int32(int32_t x, int32_t y) {
    if (y == 0) [[unlikely]]
        return int32_t(division_by_zero());
    return int32_result(int64_t(x) / y);
}
inline int16_t mod_int16(int16_t x, int16_t y) {
    if (y == 0) [[unlikely]]
        return int16_t(division_by_zero());
    return int16_t(int32_t(x) % y);
}
inline int32_t mod_int32(int32_t x, int32_t y) {
    if (y == 0) [[unlikely]]
        return int32_t(division_by_zero());
    return int32_t(int64_t(x) % y);
}

// x ^ y in SINGLE (`power_single`) or DOUBLE (`power_double`), the type the operator gives.
// The base is first rounded to that type (error 6 beyond it); the exponent is taken as it
// comes. A whole exponent n within LONG's range multiplies right to left, square and
// multiply, rounding every product (the running result and the squared base) to the type,
// as a program multiplying in that type would; the last squaring, which no product uses, is
// not done. A negative n takes the positive power by the same steps, then 1 / it rounded to
// the type (a positive power that overflowed gives 0, one that underflowed to 0 overflows).
// Any other exponent is pow in extended precision, rounded once. So 3 ^ 20 is 3486784256 in
// SINGLE (81 * 43046720, 43046720 being 3^16 rounded), not 3486784512, the SINGLE nearest
// to 3486784401.
// Errors: 0 ^ negative 11, a negative base with a fractional exponent 5, a result beyond the
// type 6. 0 ^ 0 is 1.
float power_single(long double x, long double y);
double power_double(long double x, long double y);

// x ^ n for x already rounded to the power's type and a whole n within LONG's range, by
// the steps above: what power_single and power_double do with such an exponent, inline for
// an exponent the program writes as a literal.
template <typename T>
inline T power_whole(T x, int32_t n, T (*overflow)()) {
    if (x == 0 && n < 0) return T(division_by_zero());
    T positive = 1;
    for (uint64_t m = n < 0 ? uint64_t(-int64_t(n)) : uint64_t(n);; x *= x) {
        if (m & 1) positive *= x;
        m >>= 1;
        if (m == 0) break;
    }
    const T r = n < 0 ? T(1) / positive : positive;
    return std::isfinite(r) ? r : overflow();
}
inline float power_whole(float x, int32_t n) {
    return error_is_pending() ? 0 : power_whole(x, n, overflow_single);
}
inline double power_whole(double x, int32_t n) {
    return error_is_pending() ? 0 : power_whole(x, n, overflow_double);
}

// BASIC truth values.
inline int16_t truth(bool condition) {
    return condition ? -1 : 0;
}

}  // namespace values
