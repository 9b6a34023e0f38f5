// Round to nearest, ties to even, with the BASIC convention that a value outside the
// target range becomes the most negative value of that range.
#include <cmath>
#include <limits>

#include "values/clock.h"

namespace values {

// The rounding helpers rely on the default floating-point rounding mode (to nearest, ties
// to even), which the run time never changes.
int32_t round_single_to_int32(float x) {
    float r = std::nearbyint(x);
    if (!(r >= -2147483648.0f && r < 2147483648.0f)) return std::numeric_limits<int32_t>::min();
    return int32_t(r);
}

int32_t round_double_to_int32(double x) {
    double r = std::nearbyint(x);
    if (!(r >= -2147483648.0 && r < 2147483648.0)) return std::numeric_limits<int32_t>::min();
    return int32_t(r);
}

int64_t round_extended_to_int64(long double x) {
    long double r = std::nearbyint(x);
    if (!(r >= -9223372036854775808.0L && r < 9223372036854775808.0L))
        return std::numeric_limits<int64_t>::min();
    return int64_t(r);
}

}  // namespace values
