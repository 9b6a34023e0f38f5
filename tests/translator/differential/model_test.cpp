// The exact model against values worked out by hand (or from the IEEE bit patterns): a
// fault in the model would otherwise pass as a fault of the translator, or hide one.
#include <gtest/gtest.h>

#include "tests/translator/differential/classic_number_text.h"
#include "tests/translator/differential/evaluator.h"

namespace differential {
namespace {

// Builds m × 2^e, the form every expected value in these tests takes: fraction(5, -1) is 2.5 and
// fraction(1, 24) is 16777216.
Exact fraction(int64_t mantissa, int exponent) {
    return Exact(BigInt(mantissa), exponent);
}

// Checks division and printing on numbers wider than one 64-bit word, and the signs of the
// results. -7 / 2 gives -3 remainder -1, so the quotient rounds toward zero and the remainder
// keeps the dividend's sign.
TEST(BigInt, DividesAndPrintsLongNumbers) {
    const BigInt ten30 = BigInt::power(10, 30);
    EXPECT_EQ(ten30.to_decimal(), "1000000000000000000000000000000");
    BigInt q, r;
    BigInt::divide(ten30, BigInt(7), q, r);
    EXPECT_EQ(q.to_decimal(), "142857142857142857142857142857");
    EXPECT_EQ(r.to_decimal(), "1");
    // Several limbs in the divisor: (2^100 + 12345) / (2^64 + 1).
    BigInt::divide(BigInt::power_of_two(100) + BigInt(12345), BigInt::power_of_two(64) + BigInt(1),
                   q, r);
    EXPECT_EQ(q.to_decimal(), "68719476735");           // 2^36 - 1
    EXPECT_EQ(r.to_decimal(), "18446744004990087226");  // 2^64 + 1 - 2^36 + 12345 - 1
    BigInt::divide(BigInt(-7), BigInt(2), q, r);
    EXPECT_EQ(q.to_decimal(), "-3");
    EXPECT_EQ(r.to_decimal(), "-1");
    // The right shift also rounds toward zero: -5 >> 1 is -2, where a floor would give -3.
    EXPECT_EQ((BigInt(-5) >> 1).to_decimal(), "-2");
    // INT64_MIN is the one int64 whose magnitude has no positive int64, so it tests the edge of
    // the round trip through to_int64.
    EXPECT_EQ(BigInt(INT64_MIN).to_int64(), INT64_MIN);
}

// round_to_format(n, d, e, format) rounds n / d × 2^e to the format's nearest value. At 2^24
// SINGLE's values are 2 apart: 16777217, halfway between 16777216 and 16777218, goes down to
// 16777216. 16777219, halfway between 16777218 and 16777220, goes up, since 16777218 / 2 = 8388609
// is odd.
TEST(ExactRounding, RoundsToTheFormatsNearestTiesToEven) {
    struct Row {
        int64_t numerator, denominator;
        const BinaryFormat* format;
        Exact expected;
    };
    const Row rows[] = {
        {1, 3, &SingleFormat, fraction(11184811, -25)},           // 0x3EAAAAAB
        {1, 10, &DoubleFormat, fraction(3602879701896397, -55)},  // 0x3FB999999999999A
        {16777217, 1, &SingleFormat, fraction(1, 24)},            // tie, to even
        {16777219, 1, &SingleFormat, fraction(4194305, 2)},       // tie, to even (up)
        {-5, 2, &SingleFormat, fraction(-5, -1)},                 // exact
        {1, int64_t(1) << 62, &SingleFormat, fraction(1, -62)},
    };
    for (const Row& r : rows)
        EXPECT_EQ(round_to_format(BigInt(r.numerator), BigInt(r.denominator), 0, *r.format),
                  r.expected)
            << r.numerator << "/" << r.denominator;
    // The smallest SINGLE subnormal is 2^-149; half of it rounds to 0 (even), more to 2^-149.
    EXPECT_EQ(round_to_format(BigInt(1), BigInt(1), -150, SingleFormat), Exact(0));
    EXPECT_EQ(round_to_format(BigInt(3), BigInt(1), -151, SingleFormat), fraction(1, -149));
    // FLT_MAX is (2^24 - 1) x 2^104; what rounds above it overflows.
    EXPECT_EQ(decimal_to_format("3.4028235E38", SingleFormat), fraction(16777215, 104));
    // decimal_to_format gives an empty result when the numeral rounds past the format's largest
    // value.
    EXPECT_FALSE(decimal_to_format("3.4028236E38", SingleFormat));
    EXPECT_EQ(decimal_to_format("0.1", DoubleFormat), fraction(3602879701896397, -55));
}

// round_to_integer breaks ties to even (2.5 to 2, 3.5 to 4, -2.5 to -2), floor_to_integer goes
// down, and truncate_to_integer goes toward zero, so -2.5 gives two different answers across the
// three.
TEST(ExactRounding, IntegersAndDecimalDigits) {
    EXPECT_EQ(round_to_integer(fraction(5, -1)).to_decimal(), "2");    // 2.5
    EXPECT_EQ(round_to_integer(fraction(7, -1)).to_decimal(), "4");    // 3.5
    EXPECT_EQ(round_to_integer(fraction(-5, -1)).to_decimal(), "-2");  // -2.5
    EXPECT_EQ(floor_to_integer(fraction(-5, -1)).to_decimal(), "-3");
    EXPECT_EQ(truncate_to_integer(fraction(-5, -1)).to_decimal(), "-2");
    // decimal_digits(v, n) gives v's first n significant digits, rounded, with the decimal
    // exponent of the first one: 0.015625 is 1.5625E-02, so "156" and -2.
    const DecimalDigits d = decimal_digits(fraction(1, -6), 3);  // 0.015625
    EXPECT_EQ(d.digits, "156");                                  // 156.25 rounds down
    EXPECT_EQ(d.exponent, -2);
    // 99999996 is 9.9999996E+07. Rounding to seven digits carries through every nine, so the
    // digits become 1000000 and the exponent rises from 7 to 8.
    const DecimalDigits nines = decimal_digits(Exact(99999996), 7);
    EXPECT_EQ(nines.digits, "1000000");
    EXPECT_EQ(nines.exponent, 8);
}

// The texts follow STR$: a space before a value that is not negative, no zero before the point, at
// most seven digits for SINGLE, trailing zeros dropped, and E notation where the plain form will
// not do. The rows mark where that switch happens: 1000000 is still plain but 10000000 is 1E+07,
// and .000015 is plain but 1.5E-07 is not.
TEST(ClassicNumberText, WorkedExamples) {
    struct Row {
        const char* numeral;
        const char* single_text;
    };
    // SINGLE values from their decimal numerals, and the texts BASIC prints for them.
    const Row singles[] = {
        {"0", " 0"},
        {"10", " 10"},
        {"-32768", "-32768"},
        {"600.5", " 600.5"},
        {"645.2345", " 645.2345"},
        {"649.99", " 649.99"},
        {"0.5", " .5"},
        {"-0.5", "-.5"},
        {"1234567.5", " 1234568"},
        {"1000000", " 1000000"},
        {"10000000", " 1E+07"},
        {"12345678", " 1.234568E+07"},
        {"0.000015", " .000015"},
        {"0.00000015", " 1.5E-07"},
        {"0.1234567", " .1234567"},
        {"0.01234567", " 1.234567E-02"},
        {"3486784401", " 3.486785E+09"},  // 3 ^ 20 as the nearest SINGLE, 3486784512
        {"1E-40", " 9.999946E-41"},       // a subnormal SINGLE: 71362 x 2^-149
        {"3.4028235E38", " 3.402823E+38"},
    };
    for (const Row& r : singles) {
        const bool negative = r.numeral[0] == '-';
        // The numeral goes to decimal_to_format without its sign, and the rounded value is
        // negated. Rounding to nearest is symmetric in sign, so this is the value of the signed
        // numeral.
        Exact v = *decimal_to_format(r.numeral + (negative ? 1 : 0), SingleFormat);
        if (negative) v = -v;
        EXPECT_EQ(single_text(v), r.single_text) << r.numeral;
    }
    // DOUBLE texts use D for the exponent and up to sixteen digits, as 1.234567890123457D+17
    // shows.
    const Row doubles[] = {
        {"10000000", " 10000000"},
        {"3.4E38", " 3.4D+38"},
        {"1E16", " 1D+16"},
        {"1E-40", " 1D-40"},  // its 16-digit form ends in 9
        {"0.1", " .1"},
        {"123456789012345678", " 1.234567890123457D+17"},
        {"0.3333333333333333", " .3333333333333333"},
        {"2.5", " 2.5"},
    };
    for (const Row& r : doubles)
        EXPECT_EQ(double_text(*decimal_to_format(r.numeral, DoubleFormat)), r.single_text)
            << r.numeral;
    // Whole numbers print by the same rule: a leading space unless negative.
    EXPECT_EQ(integer_text(BigInt(-32768)), "-32768");
    EXPECT_EQ(integer_text(BigInt(7)), " 7");
}

// read_numeral gives both the value and the type BASIC assigns. A whole number is INTEGER within
// -32768..32767, LONG beyond that and DOUBLE past LONG. More digits than SINGLE holds, a D
// exponent, or an E exponent beyond SINGLE's range makes a DOUBLE. &H numerals up to four hex
// digits are INTEGER with the top bit as sign (&HFFFF is -1), unless & asks for LONG. A ! suffix
// rounds to SINGLE, so 16777217! is 16777216.
TEST(Numerals, TypesAndValues) {
    struct Row {
        const char* text;
        NumType type;
        Exact value;
    };
    const Row rows[] = {
        {"32767", NumType::Integer, Exact(32767)},
        {"32768", NumType::Long, Exact(32768)},
        {"-32768", NumType::Integer, Exact(-32768)},
        {"2147483648", NumType::Double, Exact(BigInt(2147483648LL))},
        {"1.5", NumType::Single, fraction(3, -1)},
        {"1.234567", NumType::Single, *decimal_to_format("1.234567", SingleFormat)},
        {"12345678.9", NumType::Double, *decimal_to_format("12345678.9", DoubleFormat)},
        {"0.00001234567", NumType::Single, *decimal_to_format("0.00001234567", SingleFormat)},
        {"1D3", NumType::Double, Exact(1000)},
        {"1E39", NumType::Double, *decimal_to_format("1E39", DoubleFormat)},
        {"&HFFFF", NumType::Integer, Exact(-1)},
        {"&H8000", NumType::Integer, Exact(-32768)},
        {"&H10000", NumType::Long, Exact(65536)},
        {"&HFFFF&", NumType::Long, Exact(65535)},
        {"5%", NumType::Integer, Exact(5)},
        {"5!", NumType::Single, Exact(5)},
        {"16777217!", NumType::Single, Exact(16777216)},
        {"2.5#", NumType::Double, fraction(5, -1)},
    };
    for (const Row& r : rows) {
        const std::optional<Numeral> n = read_numeral(r.text);
        ASSERT_TRUE(n) << r.text;
        EXPECT_EQ(n->type, r.type) << r.text;
        EXPECT_EQ(n->value, r.value) << r.text;
    }
    // A suffix the value cannot carry is refused: a fraction marked INTEGER, or 40000 beyond
    // INTEGER's range.
    EXPECT_FALSE(read_numeral("2.5%"));
    EXPECT_FALSE(read_numeral("40000%"));
}

// Dereferences the read without a check, so it is meant only for numerals read_numeral accepts.
// The literal keeps its text as written, which is what to_basic prints, as in (-2) ^ 2.
NodePtr num(const char* text) {
    const std::optional<Numeral> n = read_numeral(text);
    return make_literal(text, n->type, n->value);
}

TEST(ExpressionText, ParenthesesOnlyWhereTheTreeNeedsThem) {
    const NodePtr a = make_variable("a%", NumType::Integer);
    const NodePtr b = make_variable("b!", NumType::Single);
    const NodePtr c = make_variable("c#", NumType::Double);
    struct Row {
        NodePtr tree;
        const char* text;
    };
    const Row rows[] = {
        {make_binary(Op::Power, make_unary(Op::Negate, a), num("2")), "(-a%) ^ 2"},
        {make_unary(Op::Negate, make_binary(Op::Power, a, num("2"))), "-a% ^ 2"},
        {make_binary(Op::Power, num("-2"), num("2")), "(-2) ^ 2"},
        {make_binary(Op::Multiply, a, make_unary(Op::Negate, b)), "a% * -b!"},
        {make_binary(Op::Power, a, make_unary(Op::Negate, b)), "a% ^ (-b!)"},
        {make_binary(Op::Subtract, a, make_binary(Op::Subtract, b, c)), "a% - (b! - c#)"},
        {make_binary(Op::Subtract, make_binary(Op::Subtract, a, b), c), "a% - b! - c#"},
        {make_unary(Op::Not, make_binary(Op::Equal, a, b)), "NOT a% = b!"},
        {make_binary(Op::Equal, make_unary(Op::Not, a), b), "(NOT a%) = b!"},
        {make_binary(Op::Add, a, make_unary(Op::Not, b)), "a% + (NOT b!)"},
        {make_binary(Op::And, make_unary(Op::Not, a), b), "NOT a% AND b!"},
        {make_binary(Op::Or, a, make_unary(Op::Not, make_binary(Op::And, b, c))),
         "a% OR NOT (b! AND c#)"},
        {make_binary(Op::Mod, make_binary(Op::IntDivide, a, b), c), "a% \\ b! MOD c#"},
        {make_binary(Op::IntDivide, make_binary(Op::Mod, a, b), c), "(a% MOD b!) \\ c#"},
        {make_call(Function::Cint, make_binary(Op::Add, a, b)), "CINT(a% + b!)"},
    };
    for (const Row& r : rows) EXPECT_EQ(to_basic(*r.tree), r.text);
}

// Each expression's outcome as BASIC gives it, worked out by hand.
TEST(Evaluator, HandWorkedExpressions) {
    // The variables sit at edges: i% at INTEGER's lowest value, where negation and ABS overflow;
    // s! on a rounding tie; and x! at 2^24, the last point where SINGLE holds every integer.
    Variables v;
    v["i%"] = Variable{NumType::Integer, Exact(-32768)};
    v["s!"] = Variable{NumType::Single, fraction(5, -1)};  // 2.5
    v["x!"] = Variable{NumType::Single, fraction(1, 24)};  // 16777216
    const NodePtr i = make_variable("i%", NumType::Integer);
    const NodePtr s = make_variable("s!", NumType::Single);
    const NodePtr x = make_variable("x!", NumType::Single);
    struct Row {
        NodePtr tree;
        int error;
        const char* text;
    };
    const Row rows[] = {
        // 81 x 43046720 (3 ^ 16 rounded to SINGLE) is 3486784320, rounded 3486784256.
        {make_binary(Op::Power, num("3"), num("20")), 0, " 3.486784E+09"},
        {make_binary(Op::Power, num("3"), num("-1")), 0, " .3333333"},
        {make_binary(Op::Power, num("2"), num("128")), Overflow, ""},
        {make_binary(Op::Power, num("2"), num("-150")), 0, " 0"},         // 1 / infinity
        {make_binary(Op::Power, num("0.5"), num("-150")), Overflow, ""},  // 1 / 0
        // The SINGLE power overflows before the division could bring it back.
        {make_binary(Op::Divide, make_binary(Op::Power, num("1E+20"), num("2")), num("1E+20")),
         Overflow, ""},
        // The base is rounded to SINGLE first: 16777217 becomes 16777216.
        {make_binary(Op::Subtract,
                     make_binary(Op::Power, make_binary(Op::Add, x, num("1")), num("1")), x),
         0, " 0"},
        {make_binary(Op::IntDivide, i, num("-1")), Overflow, ""},
        {make_binary(Op::Mod, i, num("-1")), 0, " 0"},
        {make_unary(Op::Negate, i), Overflow, ""},
        {make_binary(Op::Add, num("32767"), num("1")), Overflow, ""},
        {make_binary(Op::Multiply, num("40000"), num("2")), 0, " 80000"},
        {make_binary(Op::IntDivide, num("7.5"), num("2")), 0, " 4"},  // 8 \ 2
        {make_binary(Op::Mod, num("10"), num("2.5")), 0, " 0"},       // 10 MOD 2
        {make_binary(Op::IntDivide, num("1"), num("0.4")), DivisionByZero, ""},
        {make_binary(Op::Divide, num("1"), num("3")), 0, " .3333333"},
        {make_binary(Op::Divide, num("1"), num("3#")), 0, " .3333333333333333"},
        {make_binary(Op::Power, num("-8"), num("0.5")), IllegalFunctionCall, ""},
        {make_binary(Op::Power, num("0"), num("-1")), DivisionByZero, ""},
        {make_binary(Op::Power, num("2"), num("-2")), 0, " .25"},
        {make_binary(Op::Power, num("2.25"), num("0.5")), 0, " 1.5"},
        {make_binary(Op::And, num("12"), num("10")), 0, " 8"},
        {make_binary(Op::Imp, num("0"), num("0")), 0, "-1"},
        {make_binary(Op::Eqv, num("5"), num("5")), 0, "-1"},
        {make_binary(Op::Xor, num("40000"), num("1")), 0, " 40001"},
        {make_binary(Op::Or, num("40000.5"), num("1")), Overflow, ""},  // INTEGER operands
        {make_unary(Op::Not, s), 0, "-3"},                              // NOT 2 (2.5 to even)
        {make_binary(Op::Less, num("5"), num("3")), 0, " 0"},
        {make_call(Function::Int, num("-2.5")), 0, "-3"},
        {make_call(Function::Fix, num("-2.5")), 0, "-2"},
        {make_call(Function::Cint, num("4.5")), 0, " 4"},
        {make_call(Function::Clng, num("-0.5")), 0, " 0"},
        {make_call(Function::Sgn, num("-0.1")), 0, "-1"},
        {make_call(Function::Abs, i), Overflow, ""},
        {make_call(Function::Cint, num("32767.5")), Overflow, ""},
        {make_call(Function::Csng, num("1D+39")), Overflow, ""},
        // 16777216 + 1 is exact in the extended intermediate; STR$ rounds it to even.
        {make_binary(Op::Subtract, make_binary(Op::Add, x, num("1")), x), 0, " 1"},
        // The sum is held as a SINGLE (16777216) while ABS runs: the 1 is lost.
        {make_binary(Op::Subtract, make_binary(Op::Add, x, num("1")), make_call(Function::Abs, x)),
         0, " 0"},
        // CLNG receives its argument as a SINGLE: 16777217 becomes 16777216 first.
        {make_call(Function::Clng, make_binary(Op::Add, x, num("1"))), 0, " 16777216"},
        // INT and FIX receive it as a DOUBLE: 16777217 stays, and only STR$ rounds the
        // SINGLE result to 16777216; 16 - 3.62124E-7 is not yet 16.
        {make_binary(Op::Subtract, make_call(Function::Int, make_binary(Op::Add, x, num("1"))), x),
         0, " 1"},
        {make_call(Function::Fix, make_binary(Op::Subtract, num("3.62124E-7"), num("16"))), 0,
         "-15"},
        {make_binary(Op::Multiply, num("1D+300"), num("1D+300")), Overflow, ""},  // at STR$
    };
    for (const Row& r : rows) {
        const Outcome o = evaluate(*r.tree, v);
        // Every row must be one the model can decide; an unsupported outcome stops the test rather
        // than being compared.
        ASSERT_FALSE(o.unsupported) << to_basic(*r.tree);
        Outcome placed = o;
        // The value is placed in the tree's type as STR$ receives it, and that conversion can
        // raise its own error. For example, 1D+300 * 1D+300 gets its overflow only from this step.
        // The text is compared only when neither step failed.
        if (!o.error) placed = convert(o.value, r.tree->type);
        EXPECT_EQ(placed.error, r.error) << to_basic(*r.tree);
        if (!r.error && !placed.error) {
            EXPECT_EQ(str_text(placed.value, r.tree->type), r.text) << to_basic(*r.tree);
        }
    }
}

// Three flags let the generator drop cases. unsupported is set when the result rests on a C
// library pow that is not exact. order_dependent is set when two operands raise different errors,
// so the reported one depends on which is evaluated first. divides_by_zero is set when a division
// by zero happens anywhere in the tree.
TEST(Evaluator, FlagsWhatItCannotModelAndWhatDependsOnOrder) {
    const Variables none;
    // pow of 1.1 ^ 0.5 is not exact: the C library may round it either way.
    EXPECT_TRUE(evaluate(*make_binary(Op::Power, num("1.1"), num("0.5")), none).unsupported);
    // The left sum overflows (6) and the right power is an illegal function call (5). The model
    // reports the left one's 6 and flags the order.
    const Outcome both =
        evaluate(*make_binary(Op::Add, make_binary(Op::Add, num("32767"), num("1")),
                              make_binary(Op::Power, num("-2"), num("0.5"))),
                 none);
    EXPECT_EQ(both.error, Overflow);
    EXPECT_TRUE(both.order_dependent);
    // 40000.5 becomes an INTEGER for AND (error 6) while the other operand raises 5.
    const Outcome converted = evaluate(
        *make_binary(Op::And, num("40000.5"), make_binary(Op::Power, num("-2"), num("0.5"))), none);
    EXPECT_EQ(converted.error, IllegalFunctionCall);
    EXPECT_TRUE(converted.order_dependent);
    // A 1 / 0 inside a sum sets divides_by_zero alongside error 11; judge and the case drawers use
    // that flag to sort such cases out.
    const Outcome zero = evaluate(
        *make_binary(Op::Add, num("1"), make_binary(Op::Divide, num("1"), num("0"))), none);
    EXPECT_EQ(zero.error, DivisionByZero);
    EXPECT_TRUE(zero.divides_by_zero);
}

}  // namespace
}  // namespace differential
