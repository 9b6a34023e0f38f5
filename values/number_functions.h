// The numeric functions of translated programs that are more than a conversion: INT, FIX,
// ABS, SGN and TIMER. (CINT, CLNG, CSNG and CDBL are the conversions of arithmetic.h.)
#pragma once

#include <cmath>
#include <cstdint>

#include "values/arithmetic.h"
#include "values/random.h"

namespace values {

// INT and FIX of a SINGLE or DOUBLE argument take and give a double; an INTEGER or LONG
// argument is its own result.
inline double int_function(double x) {
    return std::floor(x);
}
inline double fix_function(double x) {
    return std::trunc(x);
}

// ABS keeps the argument's type: -32768 has no INTEGER magnitude (error 6).
inline int16_t abs_int16(int16_t x) {
    return x < 0 ? neg_int16(x) : x;
}
inline int32_t abs_int32(int32_t x) {
    return x < 0 ? neg_int32(x) : x;
}
inline long double abs_float(long double x) {
    return std::fabs(x);
}

// SGN: -1, 0 or 1 as an INTEGER.
inline int16_t sgn_function(long double x) {
    return x > 0 ? 1 : x < 0 ? -1 : 0;
}

// TIMER without an accuracy: seconds since midnight in SINGLE steps of 1/18.2 second.
inline float timer_function() {
    return float(timer_seconds(0, false));
}

}  // namespace values
