// INPUT's field rules, type by type, and the keystroke-by-keystroke behaviour they give.
#include "console/input_fields.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <string_view>

#include "tests/console/typed_line.h"

namespace {

using console::FieldValue;
using console::validate_field;
using console_test::type_keys;

// One row of an integer table: the field as typed, whether validate_field must take it, and the
// number the target must hold afterwards; the number is not read for rows that must be refused.
struct IntegerCase {
    const char* field;
    bool valid;
    int64_t value;
};

// Each field is validated with -1 as the length, so no fixed length applies. For a field that is
// taken, the value is stored into an 8-byte buffer and read back at the target's own width and
// signedness, so the table gives the number a program would see. For example, &HFFFF for a 16-bit
// signed type stores two 0xFF bytes, which read back as an int16_t give -1.
void check_integer_table(uint32_t type, std::initializer_list<IntegerCase> cases) {
    for (const IntegerCase& c : cases) {
        const FieldValue v = validate_field(c.field, type, -1);
        EXPECT_EQ(v.valid, c.valid) << "type " << type << " field '" << c.field << "'";
        // A validity mismatch has already been reported, and there is no stored value to compare
        // when either side refuses.
        if (!v.valid || !c.valid) continue;
        ASSERT_EQ(v.kind, FieldValue::Kind::Integer);
        const size_t bytes = console::numeric_storage_bytes(type);
        int64_t stored = 0;
        // Every byte starts as 0xAA, so a store that writes more than numeric_storage_bytes bytes
        // changes a byte the loop below expects unchanged.
        uint8_t storage[8] = {0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA};
        console::store_number(storage, type, v);
        for (size_t i = bytes; i < 8; ++i) EXPECT_EQ(storage[i], 0xAA) << "wrote past the target";
        // Read back as the target's own type.
        switch (bytes) {
            case 1:
                // The int8_t conversion sign-extends, so a stored 0xFF reads as -1 for a signed
                // byte and as 255 when InputUnsigned is set.
                stored = (type & console::InputUnsigned) ? int64_t(storage[0]) : int8_t(storage[0]);
                break;
            case 2: {
                int16_t s;
                uint16_t u;
                // The same bytes are copied into a signed and an unsigned variable, in host byte
                // order, and the InputUnsigned bit chooses which one counts.
                std::memcpy(&s, storage, 2);
                std::memcpy(&u, storage, 2);
                stored = (type & console::InputUnsigned) ? int64_t(u) : int64_t(s);
                break;
            }
            case 4: {
                int32_t s;
                uint32_t u;
                std::memcpy(&s, storage, 4);
                std::memcpy(&u, storage, 4);
                stored = (type & console::InputUnsigned) ? int64_t(u) : int64_t(s);
                break;
            }
            // The 64-bit case always reads as int64_t, so an unsigned 64-bit all-ones value comes
            // back as -1, which is why the unsigned 64-bit table below expects -1.
            case 8:
                std::memcpy(&stored, storage, 8);
                break;
        }
        EXPECT_EQ(stored, c.value) << "type " << type << " field '" << c.field << "'";
    }
}

// An empty field and a lone minus both store 0. Leading zeros, a plus sign, spaces, a point and an
// exponent are all refused. &H and &O give a bit pattern, so &HFFFF is -1, but &H0FFFF is refused
// because it has more digits than the width needs, even though its value fits.
TEST(InputFieldInteger, SixteenBitSigned) {
    check_integer_table(console::InputInteger, {
                                                   {"", true, 0},
                                                   {"-", true, 0},
                                                   {"0", true, 0},
                                                   {"-0", true, 0},
                                                   {"1", true, 1},
                                                   {"32767", true, 32767},
                                                   {"32768", false, 0},
                                                   {"-32768", true, -32768},
                                                   {"-32769", false, 0},
                                                   {"05", false, 0},
                                                   {"-05", false, 0},
                                                   {"+5", false, 0},
                                                   {"5 ", false, 0},
                                                   {"1.5", false, 0},
                                                   {"1E3", false, 0},
                                                   {"--1", false, 0},
                                                   {"1-", false, 0},
                                                   {"99999999999999999999999", false, 0},
                                                   {"&HFFFF", true, -1},
                                                   {"&hffff", true, -1},
                                                   {"&H7FFF", true, 32767},
                                                   {"&H10000", false, 0},
                                                   {"&H0FFFF", false, 0},
                                                   {"&O177777", true, -1},
                                                   {"&o77777", true, 32767},
                                                   {"&O200000", false, 0},
                                                   {"&", true, 0},
                                                   {"&H", true, 0},
                                                   {"&X1", false, 0},
                                                   {"&HG", false, 0},
                                                   {"-&H1", false, 0},
                                               });
}

// The plain width 8, with the unsigned bit clear, acts as a signed byte. For 32 bits, 11 octal
// digits are allowed and the first may be at most 3, so &O40000000000, which is 2^32, is refused.
TEST(InputFieldInteger, ThirtyTwoBitAndEightBit) {
    check_integer_table(console::InputLong, {
                                                {"2147483647", true, 2147483647},
                                                {"2147483648", false, 0},
                                                {"-2147483648", true, -2147483648LL},
                                                {"-2147483649", false, 0},
                                                {"&HFFFFFFFF", true, -1},
                                                {"&H100000000", false, 0},
                                                {"&O37777777777", true, -1},
                                                {"&O40000000000", false, 0},
                                            });
    check_integer_table(8, {{"127", true, 127},
                            {"128", false, 0},
                            {"-128", true, -128},
                            {"&HFF", true, -1},
                            {"&H0FF", false, 0}});
}

// An unsigned type refuses a minus sign even when it stands alone or comes before 0, while an
// empty field still stores 0.
TEST(InputFieldInteger, UnsignedTypesRefuseAMinus) {
    const uint32_t u16 = console::InputUnsigned | 16;
    const uint32_t u32 = console::InputUnsigned | 32;
    check_integer_table(u16, {{"65535", true, 65535},
                              {"65536", false, 0},
                              {"-", false, 0},
                              {"-1", false, 0},
                              {"&HFFFF", true, 65535},
                              {"", true, 0}});
    check_integer_table(
        u32, {{"4294967295", true, 4294967295LL}, {"4294967296", false, 0}, {"-0", false, 0}});
}

// Here the limits sit at the edges of int64_t itself. For the unsigned type, 18446744073709551615
// is taken and reads back as -1 through the 8-byte read above. For octal, 22 digits are allowed,
// and the first can carry only one bit, so a leading 2 is refused.
TEST(InputFieldInteger, SixtyFourBitLimitsOnTheDigitString) {
    const uint32_t u64 = console::InputUnsigned | 64;
    check_integer_table(console::InputInteger64,
                        {
                            {"9223372036854775807", true, std::numeric_limits<int64_t>::max()},
                            {"9223372036854775808", false, 0},
                            {"-9223372036854775808", true, std::numeric_limits<int64_t>::min()},
                            {"-9223372036854775809", false, 0},
                            {"10000000000000000000", false, 0},
                            {"-", true, 0},
                            {"", true, 0},
                            {"012", false, 0},
                            {"12a", false, 0},
                            {"&HFFFFFFFFFFFFFFFF", true, -1},
                            {"&H1FFFFFFFFFFFFFFFF", false, 0},
                            {"&O1777777777777777777777", true, -1},
                            {"&O2777777777777777777777", false, 0},
                        });
    check_integer_table(u64, {
                                 {"18446744073709551615", true, -1},
                                 {"18446744073709551616", false, 0},
                                 {"99999999999999999999", false, 0},
                                 {"-1", false, 0},
                                 {"-", false, 0},
                             });
}

// Every integer width against the two's complement rule: a signed w-bit field holds
// -2^(w-1) to 2^(w-1) - 1, an unsigned one 0 to 2^w - 1, in decimal and in &H notation.
// The small values matter most for narrow widths, where a limit below 9 is reached by one digit.
TEST(InputFieldInteger, EveryWidthFromOneToSixtyFourKeepsItsRange) {
    using Wide = __int128;
    // Writes v in base 10 or 16 with uppercase digits. A negative v is written from its 128-bit
    // magnitude with the minus before the &H; for example, text(-5, 10) is "-5" and text(255, 16)
    // is "&HFF".
    auto text = [](Wide v, int base) {
        const bool negative = v < 0;
        unsigned __int128 magnitude = negative ? (unsigned __int128)(-v) : (unsigned __int128)v;
        std::string digits;
        do {
            digits.insert(digits.begin(), "0123456789ABCDEF"[int(magnitude % unsigned(base))]);
            magnitude /= unsigned(base);
        } while (magnitude != 0);
        return (negative ? "-" : "") + std::string(base == 16 ? "&H" : "") + digits;
    };
    // span is 2^width held in __int128, so even width 64 does not overflow. For example, width 3
    // signed gives span 8, a low limit of -4 and a high limit of 3.
    for (uint32_t width = 1; width <= 64; ++width)
        for (const bool is_unsigned : {false, true}) {
            const uint32_t type = width | (is_unsigned ? console::InputUnsigned : 0);
            const Wide span = Wide(1) << width;
            const Wide low = is_unsigned ? 0 : -(span / 2);
            const Wide high = is_unsigned ? span - 1 : span / 2 - 1;
            // Values just outside and just inside each limit, plus every value from -10 to 10. For
            // narrow widths the second list goes past both limits on its own.
            std::vector<Wide> values = {low - 1, low, low + 1, high - 1, high, high + 1};
            for (Wide v = -10; v <= 10; ++v) values.push_back(v);
            for (const Wide v : values) {
                const std::string field = text(v, 10);
                const FieldValue got = validate_field(field, type, -1);
                const bool in_range = v >= low && v <= high;
                EXPECT_EQ(got.valid, in_range)
                    << "width " << width << (is_unsigned ? " unsigned" : " signed") << " field "
                    << field;
                // The mask keeps the low width bits of both sides. Shifting a 64-bit one by 64 is
                // undefined, so width 64 takes all ones directly. For example, width 3 and v = -4
                // compare as uint64_t(-4) & 7, which is 4.
                const uint64_t mask = width == 64 ? ~uint64_t(0) : (uint64_t(1) << width) - 1;
                if (got.valid && in_range) {
                    EXPECT_EQ(got.integer & mask, uint64_t(v) & mask)
                        << "width " << width << " field " << field;
                }
            }
            // &H writes the bit pattern: up to all ones of the width, never one more.
            const unsigned __int128 all_ones = (unsigned __int128)span - 1;
            // For example, width 5 gives all ones 31, so "&H1F" must be taken and "&H20" refused.
            EXPECT_TRUE(validate_field(text(Wide(all_ones), 16), type, -1).valid)
                << "width " << width << " " << text(Wide(all_ones), 16);
            EXPECT_FALSE(validate_field(text(Wide(all_ones) + 1, 16), type, -1).valid)
                << "width " << width << " " << text(Wide(all_ones) + 1, 16);
        }
}

// parse_radix_prefix gives notation 1 for &H, 2 for &O, and 0 with value 0 when the field is not a
// complete radix form. That covers a plain number, an unknown letter, a digit outside the base and
// too many digits. A bare & counts as hex with value 0.
TEST(InputFieldRadix, PrefixesAndDigitLimits) {
    struct Case {
        const char* field;
        int32_t notation;
        uint64_t value;
    } cases[] = {
        {"12", 0, 0},
        {"&", 1, 0},
        {"&H", 1, 0},
        {"&h1aF", 1, 0x1AF},
        {"&O17", 2, 15},
        {"&o", 2, 0},
        {"&Q1", 0, 0},
        {"&H1G", 0, 0},
        {"&O8", 0, 0},
        {"&HFFFFFFFFFFFFFFFF", 1, UINT64_MAX},
        {"&H10000000000000000", 0, 0},
        {"&O1777777777777777777777", 2, UINT64_MAX},
        {"&O2000000000000000000000", 0, 0},
        {"&O00000000000000000000001", 0, 0},
    };
    for (const Case& c : cases) {
        const console::RadixPrefix p = console::parse_radix_prefix(c.field);
        EXPECT_EQ(p.notation, c.notation) << c.field;
        EXPECT_EQ(p.value, c.value) << c.field;
    }
}

// One row of a SINGLE or DOUBLE table: the field, whether it must be taken, and its value as a
// double literal.
struct FloatCase {
    const char* field;
    bool valid;
    double value;
};

// For SINGLE, the expected double is rounded to float before the exact comparison, and the kind
// must be Single. Every other type compares v.dbl exactly with the literal.
void check_float_table(uint32_t type, std::initializer_list<FloatCase> cases) {
    for (const FloatCase& c : cases) {
        const FieldValue v = validate_field(c.field, type, -1);
        EXPECT_EQ(v.valid, c.valid) << "type " << type << " field '" << c.field << "'";
        if (!v.valid || !c.valid) continue;
        if (type == console::InputSingle) {
            EXPECT_EQ(v.kind, FieldValue::Kind::Single);
            EXPECT_EQ(v.single, float(c.value)) << c.field;
        } else {
            EXPECT_EQ(v.dbl, c.value) << c.field;
        }
    }
}

// The exponent digits follow the same no-leading-zero rule as the mantissa, so "1E05" is refused,
// while a missing exponent counts as 0 and "1E" is 1. A field with a point may hold at most 8
// significant digits, so "1234567.8" is taken and "1234567.89" refused; a field without a point
// has no such limit.
TEST(InputFieldSingle, FormsAndLimits) {
    check_float_table(console::InputSingle,
                      {
                          {"", true, 0},
                          {"-", true, 0},
                          {".", true, 0},
                          {"-.", true, 0},
                          {"5.", true, 5},
                          {"0", true, 0},
                          {"0.", true, 0},
                          {"0.5", true, 0.5},
                          {"05", false, 0},
                          {"00", false, 0},
                          {"+5", false, 0},
                          {" 5", false, 0},
                          {"5 ", false, 0},
                          {"1.2.", false, 0},
                          {"1a", false, 0},
                          {"1D3", false, 0},
                          {"1E", true, 1},
                          {"1E-", true, 1},
                          {"1E+", true, 1},
                          {"1e3", true, 1000},
                          {"1E38", true, 1e38},
                          {"1E39", false, 0},
                          {"1E40", false, 0},
                          {"3E38", true, 3e38},
                          {"4E38", false, 0},
                          {"3.4E38", true, 3.4e38},
                          {"3.5E38", false, 0},
                          {"E5", false, 0},
                          // The exponent letter needs a mantissa digit before it; a sign is none.
                          {"-E5", false, 0},
                          {"-E", false, 0},
                          {".E5", false, 0},
                          {"5.E5", false, 0},
                          // A lone 0 is a mantissa: its exponent is allowed and the value 0.
                          {"0E5", true, 0},
                          {"-0E", true, 0},
                          {"0E-99", true, 0},
                          {"0E05", false, 0},
                          {"0.0E5", false, 0},
                          {"0.01E5", true, 1000},
                          {"1.0E5", true, 1e5},
                          {"1E05", false, 0},
                          {"1E0", true, 1},
                          {"1E+-3", false, 0},
                          {"1E3.", false, 0},
                          {"1234567.8", true, 1234567.8},
                          {"1234567.89", false, 0},
                          {"123456789", true, 123456789},
                          {"0.12345678", true, 0.12345678},
                          {"0.123456789", false, 0},
                          {"1E-45", true, 1e-45},
                          {"1E-46", false, 0},
                          {"13E-46", false, 0},
                          {"14E-46", true, 1.4e-45},
                          {"0.0000000000000000000000000000000000000000001", true, 1e-43},
                          {"0.00000000000000000000000000000000000000000000", false, 0},
                          {"&H10", true, 16},
                          {"&", true, 0},
                          // Every digit passes the digit-count checks, but the value rounds past
                          // the largest finite SINGLE.
                          {"340282356779733661637539395458142568448", false, 0},
                          {"340282346638528859811704183484516925440", true, 3.4028234663852886e38},
                      });
}

// D and d are exponent letters here as well. The 309-digit strings differ only in their last two
// non-zero digits: the ...59 one rounds to infinity and is refused, while the ...57 one is the
// largest finite DOUBLE.
TEST(InputFieldDouble, FormsAndLimits) {
    check_float_table(
        console::InputDouble,
        {
            {"1D3", true, 1000},
            {"1d-3", true, 0.001},
            {"1E308", true, 1e308},
            {"1E309", false, 0},
            {"1.7976931E308", true, 1.7976931e308},
            {"1.8E308", false, 0},
            {"1234567890123456", true, 1234567890123456.0},
            {"123456789012345.6", true, 123456789012345.6},
            {"123456789012345.67", false, 0},
            {"4.9E-324", true, 4.9e-324},
            {"4.8E-324", false, 0},
            {"1E-324", false, 0},
            {"0.5", true, 0.5},
            {"05", false, 0},
            {"0D5", true, 0},
            // Passes the digit checks, but rounds past
            // the largest finite DOUBLE.
            {("17976931348623159" + std::string(292, '0')).c_str(), false, 0},
            {("17976931348623157" + std::string(292, '0')).c_str(), true, 1.7976931348623157e308},
        });
}

// BASIC has no negative zero: a typed minus zero stores the zero that a plain 0 stores, bit
// for bit (RANDOMIZE, for one, seeds from the bits of the value).
TEST(InputFieldFloat, MinusZeroStoresPlusZero) {
    // Each minus-zero spelling is stored into a buffer of 0xAA bytes, and every stored byte must
    // then be 0. Only the first ten bytes are checked, so bytes past the tenth, such as those of a
    // wider long double, may stay 0xAA.
    for (const char* field : {"-0", "-0.", "-0.0", "-.0", "-0.000"})
        for (uint32_t type : {console::InputSingle, console::InputDouble, console::InputExtended}) {
            const FieldValue v = validate_field(field, type, -1);
            ASSERT_TRUE(v.valid) << field << " type " << type;
            unsigned char stored[sizeof(long double)];
            std::memset(stored, 0xAA, sizeof stored);
            console::store_number(stored, type, v);
            const size_t bytes = console::numeric_storage_bytes(type);
            for (size_t i = 0; i < std::min(bytes, size_t(10)); ++i)
                EXPECT_EQ(stored[i], 0) << field << " type " << type << " byte " << i;
        }
}

// The extended type has no digit-count limit, so 20 fraction digits pass, but text that is not a
// number and a value that becomes infinite are still refused.
TEST(InputFieldExtended, ReadsADoubleWithoutRangeChecks) {
    const FieldValue v = validate_field("1.25D2", console::InputExtended, -1);
    ASSERT_TRUE(v.valid);
    EXPECT_EQ(v.kind, FieldValue::Kind::Extended);
    EXPECT_EQ(v.extended, 125.0L);
    EXPECT_TRUE(validate_field("0.12345678901234567890", console::InputExtended, -1).valid);
    EXPECT_FALSE(validate_field("1x", console::InputExtended, -1).valid);
    EXPECT_FALSE(validate_field("1E400", console::InputExtended, -1).valid);  // infinite
    long double stored = -1;
    console::store_number(&stored, console::InputExtended, v);
    EXPECT_EQ(stored, 125.0L);
}

// A length of -1 means the string has no fixed length. With length 4, a fifth character is refused
// both by validation and while typing, where the line stops at "abcd".
TEST(InputFieldString, FixedLengthLimit) {
    EXPECT_TRUE(validate_field("anything, at all", console::InputString, -1).valid);
    EXPECT_TRUE(validate_field("abcd", console::InputString, 4).valid);
    EXPECT_FALSE(validate_field("abcde", console::InputString, 4).valid);
    EXPECT_EQ(type_keys("abcdef", console::InputString, 4), "abcd");
    EXPECT_TRUE(validate_field("", console::InputString, 0).valid);
}

// count is the number of variables the line feeds. A trailing comma gives an empty second field
// when two are wanted, but with one variable it is refused. The opening quote is not part of the
// field, an unclosed quote runs to the end of the line, and after a closing quote only a comma or
// the end may follow. A quote inside an unquoted field and spaces after a comma are kept as they
// are.
TEST(InputFieldSplit, CommasAndQuotes) {
    struct Case {
        const char* line;
        int32_t count;
        bool line_mode;
        bool valid;
        std::vector<std::string> fields;
    } cases[] = {
        {"", 1, false, true, {""}},
        {"1,2", 2, false, true, {"1", "2"}},
        {"1,", 2, false, true, {"1", ""}},
        {"1,", 1, false, false, {}},
        {"\"12\"", 1, false, true, {"12"}},
        {"\"12", 1, false, true, {"12"}},
        {"\"1,2\",3", 2, false, true, {"1,2", "3"}},
        {"\"12\"x", 1, false, false, {}},
        {"\"12\"\"", 1, false, false, {}},
        {"a\"b", 1, false, true, {"a\"b"}},
        {"\"\"", 1, false, true, {""}},
        {"a,\"b\",c", 3, false, true, {"a", "b", "c"}},
        {"a, b", 2, false, true, {"a", " b"}},
        {"a,\"b\",c", 1, true, true, {"a,\"b\",c"}},
    };
    for (const Case& c : cases) {
        const console::FieldSplit split = console::split_fields(c.line, c.count, c.line_mode);
        EXPECT_EQ(split.valid, c.valid) << c.line;
        if (c.valid) {
            EXPECT_EQ(split.fields, c.fields) << c.line;
        }
    }
}

// Each key is kept only if the line stays valid. In "1.2.3" the second point is refused, giving
// "1.23". In "1E40" the 0 is refused because 1E40 is out of range for SINGLE, giving "1E4". After
// a closing quote, the 3 is refused.
TEST(InputFieldTyping, KeystrokesIntoASingle) {
    struct Case {
        const char* keys;
        const char* accepted;
    } cases[] = {
        {"123", "123"},
        {"1a2", "12"},
        {"+1", "1"},
        {" 1", "1"},
        {"1.2.3", "1.23"},
        {"05", "0"},
        {"0.5", "0.5"},
        {"1234567.89", "1234567.8"},
        {"123456789", "123456789"},
        {"1E40", "1E4"},
        {"1E38", "1E38"},
        {"1,2", "12"},
        {"\"12\"", "\"12\""},
        {"\"12\"3", "\"12\""},
        {"-", "-"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(type_keys(c.keys, console::InputSingle), c.accepted) << c.keys;
}

// Line mode returns the whole line as one field, quotes and spaces included, and InputLineMode
// validation takes it.
TEST(InputFieldTyping, LineModeKeepsCommasAndQuotes) {
    const console::FieldSplit split = console::split_fields("a, \"b\" ,c", 1, true);
    ASSERT_TRUE(split.valid);
    ASSERT_EQ(split.fields.size(), 1u);
    EXPECT_EQ(split.fields[0], "a, \"b\" ,c");
    EXPECT_TRUE(validate_field(split.fields[0], console::InputLineMode, -1).valid);
}

// An independent statement of the field rules for one variable of a checked numeric type,
// written from the rules as a user would put them: the forms as regular expressions, the
// limits as arithmetic on the decimal digits. The random-keystroke test holds every
// keystroke's acceptance against it.
namespace field_model {

// The field of a one-variable line: an opening quote is no part of it, a closing one ends it
// and nothing may follow; a comma outside quotes would start a second variable.
std::optional<std::string> only_field(const std::string& line) {
    // For example, "\"12\"x" finds the closing quote before the x and is refused, while "\"12\""
    // and "\"12" both give 12.
    if (!line.empty() && line[0] == '"') {
        const size_t close = line.find('"', 1);
        if (close == std::string::npos) return line.substr(1);
        if (close + 1 != line.size()) return std::nullopt;
        return line.substr(1, close - 1);
    }
    // Without an opening quote, any comma means a second field, which a one-variable line refuses.
    if (line.find(',') != std::string::npos) return std::nullopt;
    return line;
}

// Reads a field from left to right, one pattern at a time.
struct Reader {
    std::string_view text;
    size_t at = 0;

    bool end() const { return at == text.size(); }
    // The next character when it is one of `set` (then taken), else 0.
    char take(std::string_view set) {
        // 0 stands for "not taken", so a set must never contain the zero character.
        if (at == text.size() || set.find(text[at]) == std::string_view::npos) return 0;
        return text[at++];
    }
    // All the characters of `set` that follow.
    std::string run_of(std::string_view set) {
        const size_t from = at;
        // Takes greedily until the next character is outside the set or the text ends.
        while (take(set) != 0) {
        }
        return std::string(text.substr(from, at - from));
    }
    // A lone 0, or digits that do not begin with 0, or nothing.
    std::string number() {
        // After a taken 0, any following digits are left unread, so a caller that then checks
        // end() refuses "05".
        if (take("0") != 0) return "0";
        if (at == text.size() || text[at] < '1' || text[at] > '9') return "";
        return run_of("0123456789");
    }
};

constexpr std::string_view Digits = "0123456789";

// &, &H... or &O...: the digits and their base; nullopt for any other field.
struct Radix {
    unsigned base;
    std::string digits;
};
// After &, H or O is optional. A bare & gives base 16 with no digits, matching parse_radix_prefix.
// Any other character leaves text unread, so "&X1" and "&12" give nullopt.
std::optional<Radix> radix_form(const std::string& field) {
    Reader r{field};
    if (r.take("&") == 0) return std::nullopt;
    Radix radix{16, ""};
    if (r.take("Hh") != 0)
        radix.digits = r.run_of("0123456789ABCDEFabcdef");
    else if (r.take("Oo") != 0)
        radix = {8, r.run_of("01234567")};
    if (!r.end()) return std::nullopt;
    return radix;
}

// Each digit is read in base 16, which gives the right value for octal digits as well. The value
// is built in 128 bits.
unsigned __int128 digits_value(const std::string& digits, unsigned base) {
    unsigned __int128 value = 0;
    for (const char c : digits)
        value = value * base + unsigned(std::stoi(std::string(1, c), nullptr, 16));
    return value;
}

// Enough to hold any 64-bit value and to know a longer digit string is out of range.
__int128 decimal_value(const std::string& digits) {
    // Every string of more than 30 digits is past every 64-bit limit, and 30 digits stay under
    // 10^30, which fits in __int128.
    if (digits.size() > 30) return std::numeric_limits<__int128>::max();
    __int128 value = 0;
    for (const char c : digits) value = value * 10 + (c - '0');
    return value;
}

bool integer_accepts(const std::string& field, uint32_t width, bool is_unsigned) {
    // all_ones here holds 2^width, not a pattern of ones.
    const unsigned __int128 all_ones = (unsigned __int128)1 << width;
    if (const auto radix = radix_form(field)) {
        // As many digits as writing the width's all-ones pattern takes, and no bigger value.
        const size_t room = radix->base == 16 ? (width + 3) / 4 : (width + 2) / 3;
        return radix->digits.size() <= room && digits_value(radix->digits, radix->base) < all_ones;
    }
    Reader r{field};
    const bool minus = r.take("-") != 0;
    const std::string digits = r.number();
    if (!r.end() || (minus && is_unsigned)) return false;
    const __int128 magnitude = decimal_value(digits);
    // For example, width 16 signed "-32768" has magnitude 32768, which equals its limit, so it is
    // taken; "32768" without the minus is refused.
    const __int128 most = is_unsigned ? __int128(all_ones) - 1
                          : minus     ? __int128(all_ones / 2)
                                      : __int128(all_ones / 2) - 1;
    return magnitude <= most;
}

// m is the exponent of the value written as 0.ddd x 10^m. most_opening_zeros limits the zeros
// right after the point before the first non-zero digit. most_digits_with_fraction limits the
// digits counted in a field that has fraction digits.
struct FloatRules {
    bool d_exponent;  // D and d are exponent letters too
    size_t most_opening_zeros;
    int top_m;
    std::string top_digits;  // at m = top_m the leading digits may not exceed these
    size_t most_digits_with_fraction;
    int bottom_m;
    std::string bottom_digits;  // at m = bottom_m the leading digits may not be below these
};
const FloatRules SingleRules{false, 43, 39, "3402823", 8, -44, "1401298"};
const FloatRules DoubleRules{true, 322, 309, "17976931", 16, -323, "4940656"};

// The leading digits of `significant` against `limit`, compared over the shorter length.
int compare_leading(const std::string& significant, const std::string& limit) {
    // Only the shorter length is compared, so "34" compares equal to "3402823" and a short field
    // at the limit exponent passes.
    const size_t n = std::min(significant.size(), limit.size());
    return significant.compare(0, n, limit, 0, n);
}

bool float_accepts(const std::string& field, const FloatRules& rules) {
    if (const auto radix = radix_form(field)) {
        const std::string& d = radix->digits;
        // The radix forms get digit-count limits only: at most 16 hex digits, or fewer than 22
        // octal digits, or exactly 22 with a first digit of at most 1.
        return radix->base == 16 ? d.size() <= 16
                                 : d.size() < 22 || (d.size() == 22 && d[0] <= '1');
    }
    // -?(0|[1-9][0-9]*)?(.[0-9]*)?(E[+-]?(0|[1-9][0-9]*)?)?, D as well as E for DOUBLE
    Reader r{field};
    // The sign is taken but not kept, because the limits are the same on both sides of zero.
    r.take("-");
    const std::string integer = r.number();
    const bool point = r.take(".") != 0;
    const std::string fraction = point ? r.run_of(Digits) : "";
    const bool exponent_letter = r.take(rules.d_exponent ? "EeDd" : "Ee") != 0;
    // A plus after the exponent letter is taken but only a minus negates the exponent.
    const bool exponent_minus = exponent_letter && r.take("+-") == '-';
    const std::string exponent_digits = exponent_letter ? r.number() : "";
    if (!r.end()) return false;

    const std::string mantissa = integer + fraction;
    const bool nonzero_digit = mantissa.find_first_not_of('0') != std::string::npos;
    // The exponent letter follows a mantissa digit, not the point, and after a point waits
    // for a digit other than 0.
    if (exponent_letter &&
        (mantissa.empty() || (point && fraction.empty()) || (point && !nonzero_digit)))
        return false;

    // A lone integer 0 counts as no integer digits. For example, "0.5" is judged by its fraction
    // alone.
    const size_t integer_digits = integer == "0" ? 0 : integer.size();
    size_t opening_zeros = fraction.find_first_not_of('0');
    if (opening_zeros == std::string::npos) opening_zeros = fraction.size();
    // For example, "0.0012" has 2 opening zeros, while a fraction of just "0" counts as none.
    if (fraction == "0") opening_zeros = 0;
    if (opening_zeros > rules.most_opening_zeros) return false;
    // With integer digits, every digit counts, zeros included; without them, the opening zeros are
    // skipped. For example, "1234567.89" counts 7 + 2 = 9 and is refused for SINGLE, while
    // "0.12345678" counts 8 and is taken.
    if (!fraction.empty()) {
        const size_t digits = integer_digits == 0 ? fraction.size() - opening_zeros
                                                  : integer_digits + fraction.size();
        if (digits > rules.most_digits_with_fraction) return false;
    }
    if (nonzero_digit) {
        // The value is 0.ddd x 10^m, ddd its significant digits.
        const std::string significant = mantissa.substr(mantissa.find_first_not_of('0'));
        // An exponent of more than 9 digits becomes 10^9, so stoll cannot overflow and the value
        // still falls outside either limit.
        long long exponent = exponent_digits.size() > 9 ? 1000000000LL
                             : exponent_digits.empty()  ? 0
                                                        : std::stoll(exponent_digits);
        if (exponent_minus) exponent = -exponent;
        // For example, "0.01E5" gives m = -1 + 5 = 4 with significant digits "1", which is 0.1 x
        // 10^4 = 1000. For "14E-46", m = 2 - 46 = -44; its leading "14" equals the bottom digits
        // over two characters, so it is taken, while "13E-46" compares below them and is refused.
        const long long m_value =
            (integer_digits > 0 ? (long long)integer_digits : -(long long)opening_zeros) + exponent;
        if (m_value > rules.top_m) return false;
        // For example, "3.5E38" has m = 39, and "35" compares above the top digits' "34", so it is
        // refused.
        if (m_value == rules.top_m && compare_leading(significant, rules.top_digits) > 0)
            return false;
        if (m_value < rules.bottom_m) return false;
        if (m_value == rules.bottom_m && compare_leading(significant, rules.bottom_digits) < 0)
            return false;
    }
    // Digits that pass the checks may still round past the largest finite value.
    std::string text = field;
    // strtod and strtof do not read D as an exponent letter, so D and d become E before the
    // finiteness check.
    std::replace(text.begin(), text.end(), 'D', 'E');
    std::replace(text.begin(), text.end(), 'd', 'E');
    // This catches fields such as the 39-digit SINGLE row whose leading seven digits equal the top
    // digits exactly but whose value rounds to infinity. An empty field, or one that ends in an
    // unfinished exponent, reads as the number before it and stays finite.
    return rules.d_exponent ? std::isfinite(std::strtod(text.c_str(), nullptr))
                            : std::isfinite(std::strtof(text.c_str(), nullptr));
}

// An integer type's width comes from its InputSizeMask bits and its signedness from the
// InputUnsigned bit.
bool accepts(const std::string& line, uint32_t type) {
    const auto field = only_field(line);
    if (!field) return false;
    if (type == console::InputSingle) return float_accepts(*field, SingleRules);
    if (type == console::InputDouble) return float_accepts(*field, DoubleRules);
    return integer_accepts(*field, type & console::InputSizeMask,
                           (type & console::InputUnsigned) != 0);
}

}  // namespace field_model

// Random keystrokes into each checked numeric type: every key is accepted or refused as the
// rules say, and the accepted line always stores a finite value in range that equals an
// independent reading of it.
TEST(InputFieldTyping, RandomKeystrokesAlwaysStoreTheAcceptedLine) {
    // The second alphabet is mostly digits, to reach the long numbers near the limits.
    const std::string alphabets[] = {"0123456789012345678900000-+..EeDd,\"xA &HO\b",
                                     "1234567893456789012340E-.9\b"};
    // A fixed seed makes every run type the same keys.
    std::mt19937 rng(20261213);
    // The type 3 is a signed width of 3 bits, whose limits, -4 and 3, are reached in a single
    // digit.
    const uint32_t types[] = {console::InputSingle,        console::InputDouble,
                              console::InputInteger,       console::InputLong,
                              console::InputUnsigned | 16, 3};
    for (const std::string& alphabet : alphabets)
        for (uint32_t type : types) {
            for (int round = 0; round < 400; ++round) {
                std::string accepted;
                // Each round types between 1 and 60 keys from the alphabet.
                const int length = 1 + int(rng() % 60);
                for (int k = 0; k < length; ++k) {
                    const char key = alphabet[rng() % alphabet.size()];
                    // A backspace drops the last accepted character, which always gives back a
                    // line that was accepted earlier.
                    if (key == '\b') {
                        if (!accepted.empty()) accepted.pop_back();
                    } else {
                        // A key is taken when the line with it still splits into one field and
                        // that field validates; the model must agree on every key, whether it is
                        // taken or refused.
                        const std::string candidate = accepted + key;
                        const auto split = console::split_fields(candidate, 1, false);
                        const bool taken =
                            split.valid && validate_field(split.fields.back(), type, -1).valid;
                        ASSERT_EQ(taken, field_model::accepts(candidate, type))
                            << "type " << type << " line '" << candidate << "'";
                        if (taken) accepted = candidate;
                    }
                    // Whatever the last key did, the current line must still split and validate.
                    const auto split = console::split_fields(accepted, 1, false);
                    ASSERT_TRUE(split.valid) << accepted;
                    const FieldValue v = validate_field(split.fields.back(), type, -1);
                    ASSERT_TRUE(v.valid) << accepted;
                    // Independent reading: the quotes stripped, D as E, unfinished tails read as
                    // the number before them.
                    std::string text = split.fields.back();
                    for (char& c : text)
                        if (c == 'D' || c == 'd') c = 'E';
                    // A line beginning with & is skipped here, since the radix forms are held
                    // against the tables above.
                    if (text.rfind("&", 0) == 0) continue;  // radix forms are covered by the tables
                    if (type & console::InputFloat) {
                        char* end = nullptr;
                        if (type == console::InputSingle) {
                            // When strtof reads nothing, as for "-" or ".", end equals the start
                            // and the expected value becomes 0. An unfinished tail such as "1E"
                            // reads as the number before it.
                            float expected = text.empty() ? 0.0f : std::strtof(text.c_str(), &end);
                            if (end == text.c_str()) expected = 0;
                            ASSERT_TRUE(std::isfinite(v.single)) << accepted;
                            ASSERT_EQ(v.single, expected) << accepted;
                        } else {
                            double expected = text.empty() ? 0.0 : std::strtod(text.c_str(), &end);
                            if (end == text.c_str()) expected = 0;
                            ASSERT_TRUE(std::isfinite(v.dbl)) << accepted;
                            ASSERT_EQ(v.dbl, expected) << accepted;
                        }
                    } else {
                        const uint32_t width = type & console::InputSizeMask;
                        // stoll would throw on an empty field or a lone minus, so both are taken
                        // as 0. Then the range and the low width bits are compared, as in the
                        // width test; for example, width 3 must lie between -4 and 3.
                        const long long expected =
                            text.empty() || text == "-" ? 0 : std::stoll(text);
                        const long long span = 1LL << width;
                        const bool is_unsigned = (type & console::InputUnsigned) != 0;
                        ASSERT_GE(expected, is_unsigned ? 0 : -span / 2) << accepted;
                        ASSERT_LE(expected, is_unsigned ? span - 1 : span / 2 - 1) << accepted;
                        ASSERT_EQ(v.integer & uint64_t(span - 1),
                                  uint64_t(expected) & uint64_t(span - 1))
                            << accepted;
                    }
                }
            }
        }
}

}  // namespace
