// Number-to-text: the worked SINGLE and DOUBLE texts, the integer forms, and a sample of
// the production form against the printf-based reference.
#include "values/number_text.h"

#include <cstdio>
#include <random>

#include "string_test_support.h"
#include "tools/number_text_patterns.h"
#include "values/number_text_reference.h"

namespace {

using namespace string_test;

using NumberTextStrings = StringStoreTest;

// Each helper formats into a stack buffer of NumberTextMax bytes and builds the string from the
// length the formatter returns, so no terminator is read.
std::string single_text(float x) {
    char out[values::NumberTextMax];
    return std::string(out, values::format_single(x, out));
}
std::string single_reference(float x) {
    char out[values::NumberTextMax];
    return std::string(out, values::format_single_reference(x, out));
}
std::string double_text(double x) {
    char out[values::NumberTextMax];
    return std::string(out, values::format_double(x, out));
}
std::string double_reference(double x) {
    char out[values::NumberTextMax];
    return std::string(out, values::format_double_reference(x, out));
}

// Nonnegative values carry a leading space, and -0.0 loses its sign. Values below one drop the
// leading zero (" .5"). 1234567.5 is exact in SINGLE and rounds to " 1234568", while 10000000
// needs eight digits and switches to " 1E+07".
TEST(NumberTextSingle, WorkedExamples) {
    struct Case {
        float x;
        const char* text;
    } cases[] = {
        {0.0f, " 0"},
        {-0.0f, " 0"},
        {10.0f, " 10"},
        {50.0f, " 50"},
        {-32768.0f, "-32768"},
        {600.5f, " 600.5"},
        {645.2345f, " 645.2345"},
        {649.99f, " 649.99"},
        {0.5f, " .5"},
        {-0.5f, "-.5"},
        {1234567.5f, " 1234568"},
        {10000000.0f, " 1E+07"},
        {12345678.0f, " 1.234568E+07"},
        {0.000015f, " .000015"},
        {0.00000015f, " 1.5E-07"},
        {0.01234567f, " 1.234567E-02"},
        {1000000.0f, " 1000000"},
        {0.1234567f, " .1234567"},
        {712.3456f, " 712.3456"},
        {3.4e38f, " 3.4E+38"},
        {1e-45f, " 1.401298E-45"},
    };
    // Production and reference must both give each worked text, so the reference used by the
    // sampling test is itself pinned to these examples.
    for (const Case& c : cases) {
        EXPECT_EQ(single_text(c.x), c.text) << c.x;
        EXPECT_EQ(single_reference(c.x), c.text) << c.x;
    }
}

// DOUBLE shows up to sixteen digits and uses D for its exponent. 1234567890123459 stays in plain
// form, but 1e16 becomes " 1D+16", and 1/3 prints sixteen threes after the point.
TEST(NumberTextDouble, WorkedExamples) {
    struct Case {
        double x;
        const char* text;
    } cases[] = {
        {10000000.0, " 10000000"},
        {3.4e38, " 3.4D+38"},
        {1e16, " 1D+16"},
        {1e-40, " 1D-40"},
        {0.3, " .3"},
        {-2.5, "-2.5"},
        {1e300, " 1D+300"},
        {1234567890123459.0, " 1234567890123459"},
        {0.1, " .1"},
        {1.0 / 3, " .3333333333333333"},
        {0.0, " 0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(double_text(c.x), c.text) << c.x;
        EXPECT_EQ(double_reference(c.x), c.text) << c.x;
    }
}

// Infinities and NaNs have no digits to count: their text is the one printf's scientific
// conversion with a space flag gives, taken here from the C library itself.
TEST(NumberText, NonFiniteValuesKeepPrintfsText) {
    // snprintf returns the length of the text it wrote, and 64 bytes leave ample room for any
    // non-finite text.
    auto printf_text = [](const char* format, double x) {
        char text[64];
        return std::string(text, size_t(std::snprintf(text, sizeof text, format, x)));
    };
    // Both signs of NaN are included, so whatever sign printf prints for a NaN must come through
    // unchanged.
    for (const double x : {double(INFINITY), -double(INFINITY), double(NAN), -double(NAN)}) {
        // SINGLE is compared with printf's "% .6E" and DOUBLE with "% .15E".
        EXPECT_EQ(single_text(float(x)), printf_text("% .6E", x)) << x;
        EXPECT_EQ(double_text(x), printf_text("% .15E", x)) << x;
    }
}

TEST(NumberText, ProductionMatchesTheReferenceOnASample) {
    // The full proof is tools/number-text-diff (every SINGLE pattern, 10^8 DOUBLEs).
    std::mt19937_64 rng(20261213);
    // Raw 32-bit patterns reach every kind of float, including subnormals, infinities and NaNs.
    // ASSERT stops at the first mismatch instead of reporting thousands.
    for (int i = 0; i < 200000; ++i) {
        const uint32_t bits = uint32_t(rng());
        float x;
        // memcpy turns the bit pattern into a float without breaking aliasing rules.
        std::memcpy(&x, &bits, sizeof x);
        ASSERT_EQ(single_text(x), single_reference(x)) << std::hex << bits;
    }
    for (int i = 0; i < 200000; ++i) {
        // DOUBLEs come from number_text_patterns::weighted_double driven by the same seeded
        // generator, so each run draws the same sample.
        const double x = number_text_patterns::weighted_double(rng);
        ASSERT_EQ(double_text(x), double_reference(x)) << x;
    }
}

TEST_F(NumberTextStrings, ResultsAreTemporaryStrings) {
    // The temporary count is recorded here. Releasing back to it and finding it again shows that
    // each of the three results was registered as a temporary.
    const int32_t mark = values::temp_count();
    BasicString* s = values::number_to_text_single(20.0f);
    EXPECT_EQ(text_of(s), " 20");
    EXPECT_TRUE(s->temporary);
    EXPECT_EQ(text_of(values::number_to_text_double(0.25)), " .25");
    // number_to_text_float takes a long double and prints it in the DOUBLE style, with a D
    // exponent.
    EXPECT_EQ(text_of(values::number_to_text_float(1e16L)), " 1D+16");
    values::string_release_temps(mark, 0);
    EXPECT_EQ(values::temp_count(), mark);
}

TEST_F(NumberTextStrings, ALabelJoinedWithAWholeNumber) {
    // The leading space of a nonnegative number's text is what separates the label from the digits
    // in the joined result.
    BasicString* label = values::string_concat(values::string_from_literal("10:", 3),
                                               values::number_to_text_single(0.0f));
    EXPECT_EQ(text_of(label), "10: 0");
    label = values::string_concat(values::string_from_literal("10:", 3),
                                  values::number_to_text_single(20.0f));
    EXPECT_EQ(text_of(label), "10: 20");
}

// The signed forms print a space before zero or a positive value and a minus sign before a
// negative one. The unsigned forms always print a space. INT32_MIN, INT64_MIN and UINT64_MAX check
// the extremes of each width.
TEST_F(NumberTextStrings, IntegerFormsSignedWithSpaceOrMinusUnsignedAlwaysSpace) {
    struct Case {
        BasicString* s;
        const char* text;
    } cases[] = {
        {values::number_to_text_int8(-128), "-128"},
        {values::number_to_text_int8(7), " 7"},
        {values::number_to_text_int16(-32768), "-32768"},
        {values::number_to_text_int32(0), " 0"},
        {values::number_to_text_int32(INT32_MIN), "-2147483648"},
        {values::number_to_text_int64(INT64_MIN), "-9223372036854775808"},
        {values::number_to_text_int64(INT64_MAX), " 9223372036854775807"},
        {values::number_to_text_uint8(255), " 255"},
        {values::number_to_text_uint16(65535), " 65535"},
        {values::number_to_text_uint32(0), " 0"},
        {values::number_to_text_uint64(UINT64_MAX), " 18446744073709551615"},
    };
    // All results are made when cases is initialised, before any of them is compared.
    for (const Case& c : cases) EXPECT_EQ(text_of(c.s), c.text);
}

}  // namespace
