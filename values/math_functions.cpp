// The transcendental functions: one rule per function (its domain and its formula), applied
// to both result types.
#include "values/math_functions.h"

#include <cmath>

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

}  // namespace

float sqr_single(float x) {
    return evaluate(x, Domain::NotNegative, square_root);
}
double sqr_double(double x) {
    return evaluate(x, Domain::NotNegative, square_root);
}
float sin_single(float x) {
    return evaluate(x, Domain::All, sine);
}
double sin_double(double x) {
    return evaluate(x, Domain::All, sine);
}
float cos_single(float x) {
    return evaluate(x, Domain::All, cosine);
}
double cos_double(double x) {
    return evaluate(x, Domain::All, cosine);
}
float tan_single(float x) {
    return evaluate(x, Domain::All, tangent);
}
double tan_double(double x) {
    return evaluate(x, Domain::All, tangent);
}
float atn_single(float x) {
    return evaluate(x, Domain::All, arc_tangent);
}
double atn_double(double x) {
    return evaluate(x, Domain::All, arc_tangent);
}
float log_single(float x) {
    return evaluate(x, Domain::Positive, logarithm);
}
double log_double(double x) {
    return evaluate(x, Domain::Positive, logarithm);
}
float exp_single(float x) {
    return evaluate(x, Domain::All, exponential);
}
double exp_double(double x) {
    return evaluate(x, Domain::All, exponential);
}

}  // namespace values
