// Numeric literals: the type each gets and the C++ that holds its value.
#include "translator/literals.h"

#include <gtest/gtest.h>

namespace basc {
namespace {

// analyze_number is given a literal's text and returns either its BASIC type with a C++ spelling
// of its value, or Type::None with a problem message. The first test fixes the type boundaries.
// Values up to 32767 are INTEGER. -2147483648 is spelled (-2147483647 - 1), which avoids a
// positive literal 2147483648. Seven significant digits stay SINGLE and eight become DOUBLE. 1E39
// is too large for SINGLE and becomes DOUBLE, while 1E-50 becomes 0.0f. Hex and octal fill 16 bits
// as INTEGER, so &HFFFF is -1 unless a & suffix keeps it LONG as 65535.
TEST(Literals, TypeAndSpellingFollowTheClassicRules) {
    const struct {
        const char* text;
        Type type;
        const char* cpp;
    } cases[] = {
        {"7", Type::Integer, "7"},
        {"32767", Type::Integer, "32767"},
        {"32768", Type::Long, "32768"},
        {"-32768", Type::Integer, "-32768"},
        {"2147483647", Type::Long, "2147483647"},
        {"-2147483648", Type::Long, "(-2147483647 - 1)"},
        {"2147483648", Type::Double, "2147483648.0"},
        {"1.5", Type::Single, "1.5f"},
        {".5", Type::Single, "0.5f"},
        {"3.", Type::Single, "3.0f"},
        {"1E3", Type::Single, "1.0e3f"},
        {"1D3", Type::Double, "1.0e3"},
        {"2#", Type::Double, "2.0"},
        {"2!", Type::Single, "2.0f"},
        {"5%", Type::Integer, "5"},
        {"5&", Type::Long, "5"},
        {"1.234567", Type::Single, "1.234567f"},
        {"1.2345678", Type::Double, "1.2345678"},
        {"0.0000001", Type::Single, "0.0000001f"},
        {"1E39", Type::Double, "1.0e39"},
        {"1E-50", Type::Single, "0.0f"},
        {"&HFF", Type::Integer, "255"},
        {"&HFFFF", Type::Integer, "-1"},
        {"&H10000", Type::Long, "65536"},
        {"&HFFFF&", Type::Long, "65535"},
        {"&O17", Type::Integer, "15"},
        {"&17", Type::Integer, "15"},
    };
    for (const auto& c : cases) {
        // The text is passed without any leading minus sign except in the two negative cases,
        // which are given whole.
        const NumberLiteral n = analyze_number(c.text);
        EXPECT_EQ(n.type, c.type) << c.text;
        EXPECT_EQ(n.cpp, c.cpp) << c.text;
    }
}

// Each refused literal names its type by suffix or exponent letter, or is a hex or octal form that
// cannot fit. For example, 32768 alone becomes LONG, but 32768% must be INTEGER and so fails. &O8
// fails because 8 is not an octal digit.
TEST(Literals, ValuesOutsideTheirTypeAreRefused) {
    const struct {
        const char* text;
        const char* problem;
    } cases[] = {
        {"32768%", "number too large for an INTEGER"},
        {"1.5%", "1.5% is not a whole number"},
        {"2147483648&", "number too large for a LONG"},
        {"1E39!", "number too large for a SINGLE"},
        {"1D400", "number too large for a DOUBLE"},
        {"&H100000000", "number too large for a LONG"},
        {"&O8", "'8' is not a digit of this number"},
    };
    for (const auto& c : cases) {
        const NumberLiteral n = analyze_number(c.text);
        // A refused literal has no type, so callers can test for Type::None instead of checking
        // the message.
        EXPECT_EQ(n.type, Type::None) << c.text;
        EXPECT_EQ(n.problem, c.problem) << c.text;
    }
}

}  // namespace
}  // namespace basc
