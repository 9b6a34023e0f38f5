// SQR, SIN, COS, TAN, ATN, LOG and EXP in both result types: values against constants
// worked out by hand (the nearest SINGLE or DOUBLE of the true value), and the errors.
#include "values/math_functions.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "runtime/errors.h"
#include "runtime/run_state.h"

namespace {

using runtime::run_state;

class MathFunctions : public ::testing::Test {
protected:
    void SetUp() override { runtime::run_state_reset(); }
    int32_t take_error() {
        const int32_t code = run_state.error_code;
        run_state.error_code = 0;
        return code;
    }
};

struct SingleCase {
    const char* name;
    float (*function)(float);
    float argument;
    float result;
    int32_t error;
};

struct DoubleCase {
    const char* name;
    double (*function)(double);
    double argument;
    double result;
    int32_t error;
};

TEST_F(MathFunctions, SingleTable) {
    const SingleCase cases[] = {
        {"SQR", values::sqr_single, 4.0f, 2.0f, 0},
        {"SQR", values::sqr_single, 2.0f, 1.41421354f, 0},
        {"SQR", values::sqr_single, 0.0f, 0.0f, 0},
        {"SQR", values::sqr_single, -1.0f, 0.0f, 5},
        {"SIN", values::sin_single, 0.0f, 0.0f, 0},
        {"SIN", values::sin_single, 1.0f, 0.841470957f, 0},
        {"COS", values::cos_single, 0.0f, 1.0f, 0},
        {"COS", values::cos_single, 1.0f, 0.540302277f, 0},
        {"TAN", values::tan_single, 1.0f, 1.55740774f, 0},
        {"ATN", values::atn_single, 1.0f, 0.785398185f, 0},
        {"LOG", values::log_single, 1.0f, 0.0f, 0},
        {"LOG", values::log_single, 10.0f, 2.30258512f, 0},
        {"LOG", values::log_single, 0.0f, 0.0f, 5},
        {"LOG", values::log_single, -2.0f, 0.0f, 5},
        {"EXP", values::exp_single, 1.0f, 2.71828175f, 0},
        {"EXP", values::exp_single, 0.0f, 1.0f, 0},
        {"EXP", values::exp_single, -200.0f, 0.0f, 0},  // underflow is no error
        {"EXP", values::exp_single, 88.0f, 1.65163627e38f, 0},
        {"EXP", values::exp_single, 89.0f, 0.0f, 6},
    };
    for (const SingleCase& c : cases) {
        EXPECT_EQ(c.function(c.argument), c.result) << c.name << "(" << c.argument << ")";
        EXPECT_EQ(take_error(), c.error) << c.name << "(" << c.argument << ")";
    }
}

TEST_F(MathFunctions, DoubleTable) {
    const DoubleCase cases[] = {
        {"SQR", values::sqr_double, 2.0, 1.4142135623730951, 0},
        {"SQR", values::sqr_double, -0.5, 0.0, 5},
        {"SIN", values::sin_double, 1.0, 0.8414709848078965, 0},
        {"COS", values::cos_double, 1.0, 0.5403023058681398, 0},
        {"TAN", values::tan_double, 1.0, 1.5574077246549023, 0},
        {"ATN", values::atn_double, 1.0, 0.7853981633974483, 0},
        {"LOG", values::log_double, 10.0, 2.302585092994046, 0},
        {"LOG", values::log_double, 0.0, 0.0, 5},
        {"EXP", values::exp_double, 1.0, 2.718281828459045, 0},
        {"EXP", values::exp_double, 89.0, 4.4896128191743455e38, 0},  // beyond SINGLE only
        {"EXP", values::exp_double, 710.0, 0.0, 6},
    };
    for (const DoubleCase& c : cases) {
        EXPECT_EQ(c.function(c.argument), c.result) << c.name << "(" << c.argument << ")";
        EXPECT_EQ(take_error(), c.error) << c.name << "(" << c.argument << ")";
    }
}

// The SINGLE forms take a double-precision road where it gives the same SINGLE; the rule
// they must keep is the extended value rounded once. Checked over arguments spread across
// every exponent, near EXP's overflow and underflow, and at an argument where rounding the
// double logarithm to SINGLE gives one unit more than rounding the extended one.
TEST_F(MathFunctions, SingleFormsAreTheExtendedValueRoundedOnce) {
    struct Function {
        const char* name;
        float (*single)(float);
        long double (*extended)(long double);
        bool positive_only;
    };
    const Function functions[] = {
        {"SQR", values::sqr_single, sqrtl, true},  {"SIN", values::sin_single, sinl, false},
        {"COS", values::cos_single, cosl, false},  {"TAN", values::tan_single, tanl, false},
        {"ATN", values::atn_single, atanl, false}, {"LOG", values::log_single, logl, true},
        {"EXP", values::exp_single, expl, false},
    };
    std::vector<float> arguments = {9.47263622f, 88.7f,    88.72283f,      88.7228394f,
                                    -87.3f,      -103.0f,  -104.0f,        1e-30f,
                                    3.4e38f,     -3.4e38f, 1.17549435e-38f};
    std::mt19937 random(20261214);
    for (int k = 0; k < 100000; ++k) {
        // A random sign, exponent and mantissa, of every size SINGLE has (no infinities).
        uint32_t bits = random() & 0xFFFFFFFFu;
        if ((bits & 0x7F800000u) == 0x7F800000u) bits &= 0xBFFFFFFFu;
        arguments.push_back(std::bit_cast<float>(bits));
        // And arguments of the everyday range, 1/64 to 1024.
        arguments.push_back(
            std::ldexp(float(random() & 0xFFFFFF) / 16777216.0f + 1.0f, int(random() % 16) - 6));
    }
    for (const Function& f : functions) {
        int64_t differing = 0;
        for (const float x : arguments) {
            if (f.positive_only && !(x > 0)) continue;
            const float expected = float(f.extended(x));
            const float got = f.single(x);
            const int32_t error = take_error();
            if (std::isinf(expected)) {
                EXPECT_EQ(error, 6) << f.name << "(" << x << ")";
                continue;
            }
            EXPECT_EQ(error, 0) << f.name << "(" << x << ")";
            if (std::bit_cast<uint32_t>(got) != std::bit_cast<uint32_t>(expected) &&
                ++differing < 5)
                ADD_FAILURE() << f.name << "(" << std::hexfloat << x << ") gives " << got
                              << ", the extended value rounded once " << expected;
        }
        EXPECT_EQ(differing, 0) << f.name;
    }
}

TEST_F(MathFunctions, APendingErrorGivesZeroAndStays) {
    runtime::error_raise(13);
    EXPECT_EQ(values::sqr_single(4.0f), 0.0f);
    EXPECT_EQ(values::log_double(-1.0), 0.0);  // no second error
    EXPECT_EQ(run_state.error_code, 13);
}

}  // namespace
