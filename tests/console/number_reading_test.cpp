// VAL and INPUT read numbers alike: one table of texts, each with the value VAL gives and the
// INPUT target types that accept it when typed key by key. Where INPUT accepts a text, the
// variable must hold VAL's value as that type would store it. Texts INPUT refuses show where
// VAL is more lenient (blanks, a plus sign, leading zeros, trailing rubbish).
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "console/input_fields.h"
#include "runtime/errors.h"
#include "runtime/run_state.h"
#include "tests/console/typed_line.h"
#include "tests/values/string_test_support.h"
#include "values/number_scan.h"
#include "values/string_ops.h"
#include "values/string_store.h"

namespace {

using console::InputDouble;
using console::InputInteger;
using console::InputSingle;

constexpr uint32_t S = 1, D = 2, I = 4;  // the INPUT types that accept a text

struct Reading {
    const char* text;
    double val;
    uint32_t accepted_by;
};

const Reading readings[] = {
    {"", 0, S | D | I},
    {"0", 0, S | D | I},
    {"12", 12, S | D | I},
    {"-12", -12, S | D | I},
    {"-0", 0, S | D | I},
    {"-0.0", 0, S | D},
    {"-", 0, S | D | I},
    {"32767", 32767, S | D | I},
    {"-32768", -32768, S | D | I},
    {"32768", 32768, S | D},
    {"1.5", 1.5, S | D},
    {"-3.25", -3.25, S | D},
    {".5", 0.5, S | D},
    {"0.5", 0.5, S | D},
    {"1.", 1, S | D},
    {".", 0, S | D},
    {"1E3", 1000, S | D},
    {"1e-3", 0.001, S | D},
    {"2.5E+2", 250, S | D},
    {"1E", 1, S | D},
    {"1E+", 1, S | D},
    {"1.5D2", 150, D},
    {"123456789", 123456789, S | D},
    {"0.1", 0.1, S | D},
    {"3.402823E38", 3.402823e38, S | D},
    {"1E39", 1e39, D},
    {"&HFF", 255, S | D | I},
    {"&h7fff", 32767, S | D | I},
    {"&O17", 15, S | D | I},
    {"&H", 0, S | D | I},
    {"&", 0, S | D | I},
    // VAL only.
    {" 12", 12, 0},
    {"1 2", 12, 0},
    {"- 5", -5, 0},
    {"1 . 5 E 1", 15, 0},
    {"+5", 5, 0},
    {"007", 7, 0},
    {"12abc", 12, 0},
    {"1,5", 1, 0},
    {"abc", 0, 0},
    {"&H1G", 1, 0},
    {"& 17", 15, 0},
    {"&777", 511, 0},
};

using NumberReading = string_test::StringStoreTest;
using console_test::type_keys;

double val_of(const std::string& text) {
    return values::string_val(values::string_from_literal(text.data(), int32_t(text.size())));
}

// What an INPUT variable of `type` holds after the whole text, read back as a double.
double stored(const std::string& text, uint32_t type) {
    uint8_t storage[16] = {};
    console::store_number(storage, type, console::validate_field(text, type, -1));
    if (type == InputSingle) {
        float f;
        std::memcpy(&f, storage, sizeof f);
        return f;
    }
    if (type == InputDouble) {
        double d;
        std::memcpy(&d, storage, sizeof d);
        return d;
    }
    int16_t i;
    std::memcpy(&i, storage, sizeof i);
    return i;
}

// VAL's value as a variable of `type` stores it: SINGLE rounds to nearest, INTEGER to the
// nearest whole number (halves to even).
double as_type(double v, uint32_t type) {
    if (type == InputSingle) return float(v);
    if (type == InputInteger) return std::nearbyint(v);
    return v;
}

TEST_F(NumberReading, ValAndInputAgree) {
    const struct {
        uint32_t bit;
        uint32_t type;
        const char* name;
    } types[] = {
        {S, InputSingle, "SINGLE"}, {D, InputDouble, "DOUBLE"}, {I, InputInteger, "INTEGER"}};
    for (const Reading& r : readings) {
        const double val = val_of(r.text);
        EXPECT_EQ(val, r.val) << "VAL(\"" << r.text << "\")";
        EXPECT_FALSE(val == 0 && std::signbit(val)) << "VAL(\"" << r.text << "\") is -0";
        EXPECT_EQ(runtime::run_state.error_code, 0) << r.text;
        for (const auto& t : types) {
            const bool accepted = type_keys(r.text, t.type) == r.text;
            EXPECT_EQ(accepted, (r.accepted_by & t.bit) != 0) << t.name << " '" << r.text << "'";
            if (accepted && (r.accepted_by & t.bit)) {
                const double value = stored(r.text, t.type);
                EXPECT_EQ(value, as_type(r.val, t.type)) << t.name << " '" << r.text << "'";
                EXPECT_FALSE(value == 0 && std::signbit(value)) << t.name << " '" << r.text << "'";
            }
        }
    }
}

// &H and &O read as the classic literals in VAL (up to &HFFFF an INTEGER's bits), but as an
// unsigned number into a SINGLE or DOUBLE variable by INPUT: they agree for INTEGER only.
TEST_F(NumberReading, HexadecimalBeyond7FFFDiffersByDesign) {
    EXPECT_EQ(val_of("&HFFFF"), -1);
    EXPECT_EQ(val_of("&H8000"), -32768);
    EXPECT_EQ(val_of("&H10000"), 65536);
    EXPECT_EQ(val_of("&HFFFFFFFF"), -1);
    EXPECT_EQ(stored("&HFFFF", InputInteger), -1);
    EXPECT_EQ(stored("&HFFFF", InputSingle), 65535);
    EXPECT_EQ(stored("&HFFFF", InputDouble), 65535);
}

TEST_F(NumberReading, ValOverflowRaisesSix) {
    for (const char* text : {"&H100000000", "&O40000000000", "1E400", "-2D308"}) {
        runtime::run_state_reset();
        EXPECT_EQ(val_of(text), 0) << text;
        EXPECT_EQ(runtime::run_state.error_code, 6) << text;
    }
    runtime::run_state_reset();
    EXPECT_EQ(val_of("1E-400"), 0);  // too small is just 0
    EXPECT_EQ(runtime::run_state.error_code, 0);
}

TEST_F(NumberReading, ValIsZeroWhileAnErrorIsPending) {
    runtime::error_raise(13);
    EXPECT_EQ(val_of("42"), 0);
    EXPECT_EQ(runtime::run_state.error_code, 13);
}

}  // namespace
