// The transcendental functions: one rule per function (its domain and its formula), applied
// to both result types.
#include "values/math_functions.h"

#include <bit>
#include <cmath>
#include <cstdint>

#include "runtime/errors.h"
#include "values/arithmetic.h"

namespace values {

namespace {

// The domain a function accepts; outside it, error 5.
enum class Domain { All, NotNegative, Positive };

template <typename T>
T evaluate(T x, Domain domain, long double (*formula)(long double)) {
    if (error_is_pending()) return 0;
    if ((domain == Domain::NotNegative && x < 0) || (domain == Domain::Positive && !(x > 0))) {
        runtime::error_raise(5);
        return 0;
    }
    const T r = T(formula(x));
    if (std::isinf(r)) {
        runtime::error_raise(6);
        return 0;
    }
    return r;
}

// The SINGLE forms first try the function in double precision, much faster than extended.
// The C library's double functions are within a few units in the last place (2^-52
// relative) of the exact value, and its extended ones within 2^-63; a value farther than
// that from the middle between two adjacent SINGLE values rounds to the same SINGLE from
// either. So a double result that keeps 2^12 units clear of every such middle, in SINGLE's
// normal range, is the SINGLE the extended computation gives; any other is computed again in
// extended precision (about one argument in 65536).
bool rounds_as_extended(double d) {
    const uint64_t bits = std::bit_cast<uint64_t>(d);
    const uint32_t exponent = uint32_t(bits >> 52) & 0x7FF;
    // Zero, subnormal SINGLE results and results beyond SINGLE (infinity and NaN too): the
    // extended path decides them.
    if (exponent < 1023 - 126 || exponent > 1023 + 127) return false;
    // The 29 bits that SINGLE drops from DOUBLE's 52; the middle is the top one alone.
    constexpr uint64_t Dropped = (uint64_t(1) << 29) - 1, Middle = uint64_t(1) << 28;
    constexpr uint64_t Margin = uint64_t(1) << 12;
    return (bits & Dropped) - (Middle - Margin) > 2 * Margin;
}

struct Formula {
    long double (*extended)(long double);
    double (*fast)(double);
};

float evaluate_single(float x, Domain domain, Formula formula) {
    if (!error_is_pending() && (domain == Domain::All || x > 0)) {
        const double d = formula.fast(x);
        // A value that rounds up to infinity overflows: the extended path raises 6.
        if (rounds_as_extended(d) && std::isfinite(float(d))) return float(d);
    }
    return evaluate(x, domain, formula.extended);
}

long double square_root(long double x) {
    return std::sqrt(x);
}
long double sine(long double x) {
    return std::sin(x);
}
long double cosine(long double x) {
    return std::cos(x);
}
long double tangent(long double x) {
    return std::tan(x);
}
long double arc_tangent(long double x) {
    return std::atan(x);
}
long double logarithm(long double x) {
    return std::log(x);
}
long double exponential(long double x) {
    return std::exp(x);
}

double fast_sine(double x) {
    return std::sin(x);
}
double fast_cosine(double x) {
    return std::cos(x);
}
double fast_tangent(double x) {
    return std::tan(x);
}
double fast_arc_tangent(double x) {
    return std::atan(x);
}
double fast_logarithm(double x) {
    return std::log(x);
}
double fast_exponential(double x) {
    return std::exp(x);
}

}  // namespace

// A square root rounded to extended precision and then to SINGLE is the square root rounded
// to SINGLE once (the extended format has more than twice SINGLE's digits and two more), so
// SINGLE's own square root is the same, exactly.
float sqr_single(float x) {
    if (x >= 0 && !error_is_pending()) return std::sqrt(x);
    return evaluate(x, Domain::NotNegative, square_root);
}
double sqr_double(double x) {
    return evaluate(x, Domain::NotNegative, square_root);
}
float sin_single(float x) {
    return evaluate_single(x, Domain::All, {sine, fast_sine});
}
double sin_double(double x) {
    return evaluate(x, Domain::All, sine);
}
float cos_single(float x) {
    return evaluate_single(x, Domain::All, {cosine, fast_cosine});
}
double cos_double(double x) {
    return evaluate(x, Domain::All, cosine);
}
float tan_single(float x) {
    return evaluate_single(x, Domain::All, {tangent, fast_tangent});
}
double tan_double(double x) {
    return evaluate(x, Domain::All, tangent);
}
float atn_single(float x) {
    return evaluate_single(x, Domain::All, {arc_tangent, fast_arc_tangent});
}
double atn_double(double x) {
    return evaluate(x, Domain::All, arc_tangent);
}
float log_single(float x) {
    return evaluate_single(x, Domain::Positive, {logarithm, fast_logarithm});
}
double log_double(double x) {
    return evaluate(x, Domain::Positive, logarithm);
}
float exp_single(float x) {
    return evaluate_single(x, Domain::All, {exponential, fast_exponential});
}
double exp_double(double x) {
    return evaluate(x, Domain::All, exponential);
}

}  // namespace values
