// ASC, CHR$, INSTR, UCASE$, LCASE$, SPACE$, STRING$, HEX$, OCT$, the MID$ statement and
// LEFT$, RIGHT$ and MID$ read in place:
// a table of cases per function, each error it raises, and what happens to temporaries.
#include "values/string_functions.h"

#include <cstring>
#include <optional>
#include <string>

#include "runtime/errors.h"
#include "string_test_support.h"
#include "values/string_compare.h"

namespace {

using namespace string_test;
using runtime::run_state;
using values::BasicString;

using StringFunctions = StringStoreTest;

// Passes string_from_literal the std::string's own size as the length.
BasicString* literal(const std::string& text) {
    return values::string_from_literal(text.data(), int32_t(text.size()));
}

TEST_F(StringFunctions, AscAndChr) {
    EXPECT_EQ(values::string_asc(literal("A")), 65);
    // ASC reads the first byte as unsigned, so "\xFF" gives 255, not -1.
    EXPECT_EQ(values::string_asc(literal("\xFFz")), 255);
    // An empty string has no first byte, so ASC returns 0 and raises error 5.
    EXPECT_EQ(values::string_asc(literal("")), 0);
    EXPECT_EQ(take_error(), 5);

    // CHR$ accepts 0 through 255. The values just outside that range, -1 and 256, give an empty
    // string and error 5.
    for (int32_t code : {0, 65, 255}) {
        EXPECT_EQ(text_of(values::string_chr(code)), std::string(1, char(code)));
        EXPECT_EQ(take_error(), 0);
    }
    for (int32_t code : {-1, 256}) {
        EXPECT_EQ(text_of(values::string_chr(code)), "");
        EXPECT_EQ(take_error(), 5) << code;
    }
}

// Start positions count from 1, and matching is case-sensitive. An empty needle returns start
// while start lies within the haystack (3 gives 3, 6 over "hello" gives 0). An empty haystack
// gives 0 even with an empty needle. A start of 0 or below raises error 5, while 99 simply finds
// nothing.
TEST_F(StringFunctions, InstrTable) {
    struct Case {
        int32_t start;
        const char* haystack;
        const char* needle;
        int32_t position;
        int32_t error;
    };
    const Case cases[] = {
        {1, "hello", "l", 3, 0},  {4, "hello", "l", 4, 0}, {5, "hello", "l", 0, 0},
        {1, "hello", "lo", 4, 0}, {1, "hello", "L", 0, 0}, {2, "aaa", "aa", 2, 0},
        {1, "abc", "abcd", 0, 0}, {1, "hello", "", 1, 0},  {3, "hello", "", 3, 0},
        {6, "hello", "", 0, 0},   {1, "", "", 0, 0},       {1, "", "a", 0, 0},
        {99, "hello", "h", 0, 0}, {0, "hello", "h", 0, 5}, {-3, "hello", "h", 0, 5},
    };
    // take_error clears the code after each case, so every case is judged on its own error.
    for (const Case& c : cases) {
        EXPECT_EQ(values::string_instr(c.start, literal(c.haystack), literal(c.needle)), c.position)
            << c.start << " '" << c.haystack << "' '" << c.needle << "'";
        EXPECT_EQ(take_error(), c.error) << c.start << " '" << c.haystack << "'";
    }
}

// Only A–Z and a–z change case. @, [, ` and { are the bytes just outside the letter ranges and
// must stay unchanged.
TEST_F(StringFunctions, CaseChangesLettersOnly) {
    // Code page 437's accented letters (0x81 is a u with diaeresis) are not ASCII letters.
    EXPECT_EQ(text_of(values::string_ucase(literal("Hello, World 1 \x81z"))),
              "HELLO, WORLD 1 \x81Z");
    EXPECT_EQ(text_of(values::string_lcase(literal("Hello, World 1 \x81Z"))),
              "hello, world 1 \x81z");
    EXPECT_EQ(text_of(values::string_ucase(literal(""))), "");
    EXPECT_EQ(text_of(values::string_lcase(literal("@[`{"))), "@[`{");  // next to the letters
}

// A temporary argument is rewritten in place and returned as itself. A permanent one is copied
// into a new temporary, so the variable's text stays as it was, even after the temporaries are
// released.
TEST_F(StringFunctions, CaseChangeRewritesATemporaryAndLeavesAVariableAlone) {
    const int32_t mark = values::temp_count();
    BasicString* t = temporary("mixed Case");
    EXPECT_EQ(values::string_ucase(t), t);  // rewritten in place
    EXPECT_EQ(text_of(t), "MIXED CASE");

    BasicString* variable = permanent("mixed Case");
    BasicString* upper = values::string_ucase(variable);
    EXPECT_NE(upper, variable);
    EXPECT_TRUE(upper->temporary);
    EXPECT_EQ(text_of(upper), "MIXED CASE");
    EXPECT_EQ(text_of(variable), "mixed Case");
    values::string_release_temps(mark, 0);
    EXPECT_EQ(text_of(variable), "mixed Case");
    EXPECT_TRUE(store_consistent());
}

TEST_F(StringFunctions, SpaceAndStringTable) {
    struct Case {
        // Captureless lambdas convert to plain function pointers, so each string is made only when
        // its own case runs and its error is taken before the next case.
        BasicString* (*make)();
        const char* text;
        int32_t error;
    };
    // Negative counts and codes outside 0..255 raise error 5, while counts above 32767 raise error
    // 14, even 2147483647. STRING$ with a text repeats only its first character ("xyz" gives
    // "xx"), and an empty text raises error 5.
    const Case cases[] = {
        {[] { return values::string_space(3); }, "   ", 0},
        {[] { return values::string_space(0); }, "", 0},
        {[] { return values::string_space(-1); }, "", 5},
        // 32767 characters is the longest string: one more is out of string space.
        {[] { return values::string_space(32768); }, "", 14},
        {[] { return values::string_space(40000); }, "", 14},
        {[] { return values::string_repeat_code(3, 65); }, "AAA", 0},
        {[] { return values::string_repeat_code(0, 65); }, "", 0},
        {[] { return values::string_repeat_code(2, 256); }, "", 5},
        {[] { return values::string_repeat_code(2, -1); }, "", 5},
        {[] { return values::string_repeat_code(-1, 65); }, "", 5},
        {[] { return values::string_repeat_text(2, literal("xyz")); }, "xx", 0},
        {[] { return values::string_repeat_text(2, literal("")); }, "", 5},
        {[] { return values::string_repeat_text(32768, literal("x")); }, "", 14},
        {[] { return values::string_repeat_code(2147483647, 65); }, "", 14},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(text_of(c.make()), c.text);
        EXPECT_EQ(take_error(), c.error) << "'" << c.text << "'";
    }
    // 32767, the longest string allowed, must succeed in both forms.
    EXPECT_EQ(values::string_space(32767)->length, 32767);
    EXPECT_EQ(values::string_repeat_code(32767, 65)->length, 32767);
    EXPECT_EQ(take_error(), 0);
}

TEST_F(StringFunctions, StringOfATemporaryTextConsumesIt) {
    const int32_t mark = values::temp_count();
    BasicString* text = temporary("q");
    BasicString* r = values::string_repeat_text(4, text);
    EXPECT_EQ(text_of(r), "qqqq");
    // The operand is gone: the result is the only temporary left.
    EXPECT_EQ(values::temp_count(), mark + 1);
    // The result sits at index mark, the first slot after the temporaries that existed before the
    // test.
    EXPECT_EQ(values::string_store.temps.entries[mark], r);
    values::string_release_temps(mark, 0);
    EXPECT_EQ(values::temp_count(), mark);
    EXPECT_TRUE(store_consistent());
}

// The integer forms read the value as 16-bit two's complement (-1 is FFFF, -32768 is 8000, octal
// -1 is 177777). The long forms read it as 32 bits. No form prints leading zeros, and 0 prints as
// "0".
TEST_F(StringFunctions, HexAndOctTable) {
    struct Case {
        BasicString* (*make)();
        const char* text;
    };
    const Case cases[] = {
        {[] { return values::hex_of_integer(0); }, "0"},
        {[] { return values::hex_of_integer(255); }, "FF"},
        {[] { return values::hex_of_integer(-1); }, "FFFF"},
        {[] { return values::hex_of_integer(-32768); }, "8000"},
        {[] { return values::hex_of_long(-1); }, "FFFFFFFF"},
        {[] { return values::hex_of_long(65535); }, "FFFF"},
        {[] { return values::hex_of_long(2147483647); }, "7FFFFFFF"},
        {[] { return values::hex_of_long(48879); }, "BEEF"},
        {[] { return values::oct_of_integer(0); }, "0"},
        {[] { return values::oct_of_integer(8); }, "10"},
        {[] { return values::oct_of_integer(-1); }, "177777"},
        {[] { return values::oct_of_long(-1); }, "37777777777"},
        {[] { return values::oct_of_long(511); }, "777"},
    };
    for (const Case& c : cases) EXPECT_EQ(text_of(c.make()), c.text);
}

TEST_F(StringFunctions, MidStatementTable) {
    struct Case {
        int32_t start;
        std::optional<int32_t> count;
        const char* source;
        const char* result;
        int32_t error;
    };
    // The MID$ statement overwrites in place and never changes the length. Starting at 4 leaves
    // room for only "XY", and a count limits how many characters are copied. A start past the end
    // raises error 5 unless the count is 0, and a count of 0 or an empty source leaves the text
    // unchanged.
    const Case cases[] = {
        {2, {}, "XY", "hXYlo", 0}, {4, {}, "XYZ", "helXY", 0}, {1, 2, "XYZ", "XYllo", 0},
        {1, 9, "XY", "XYllo", 0},  {5, {}, "XYZ", "hellX", 0}, {3, 0, "XYZ", "hello", 0},
        {2, {}, "", "hello", 0},   {6, 0, "X", "hello", 0},    {6, {}, "X", "hello", 5},
        {6, 1, "X", "hello", 5},   {0, {}, "X", "hello", 5},   {1, -1, "X", "hello", 5},
    };
    for (const Case& c : cases) {
        // A fresh target for each case, since the statement modifies its target.
        BasicString* target = permanent("hello");
        // Passing value_or(0) together with has_value keeps an omitted count apart from an
        // explicit 0.
        values::string_mid_assign(target, c.start, c.count.value_or(0), c.count.has_value(),
                                  literal(c.source));
        EXPECT_EQ(text_of(target), c.result) << c.start << " '" << c.source << "'";
        EXPECT_EQ(take_error(), c.error) << c.start << " '" << c.source << "'";
    }
}

TEST_F(StringFunctions, MidStatementOverItselfAndOnAFixedLengthString) {
    BasicString* a = permanent("hello");
    // Copying "hell" over positions 2 to 5 gives "hhell", not "hhhhh", so the overlap is copied as
    // if from the source's text before any write.
    values::string_mid_assign(a, 2, 0, 0, a);  // the source overlaps the target
    EXPECT_EQ(text_of(a), "hhell");

    uint8_t storage[6] = {'a', 'b', 'c', 'd', 'e', 'f'};
    // A six-byte fixed-length string over storage. Starting at 5 leaves room for two characters,
    // so "XYZ" writes "XY" and the length stays 6.
    BasicString* fixed = values::string_over_buffer(storage, 6, 0);
    const int32_t mark = values::temp_count();
    values::string_mid_assign(fixed, 5, 0, 0, temporary("XYZ"));
    EXPECT_EQ(text_of(fixed), "abcdXY");
    EXPECT_EQ(values::temp_count(), mark);  // the temporary source was consumed
}

// LEFT$, RIGHT$ and MID$ read in place take the characters the functions copy, raise the
// same errors, and make no string.
TEST_F(StringFunctions, SubstringViewsTable) {
    enum Function { Left, Right, Mid };
    struct Case {
        Function function;
        const char* text;
        int32_t start_or_count;
        std::optional<int32_t> count;  // MID$'s
        const char* result;
        int32_t error;
    };
    // On an error, the view is the whole text ("hello"), not an empty one. A start and count both
    // at 2147483647 give an empty view with no error.
    const Case cases[] = {
        {Left, "hello", 2, {}, "he", 0},
        {Left, "hello", 9, {}, "hello", 0},
        {Left, "hello", 0, {}, "", 0},
        {Left, "", 3, {}, "", 0},
        {Left, "hello", -1, {}, "hello", 5},
        {Right, "hello", 2, {}, "lo", 0},
        {Right, "hello", 9, {}, "hello", 0},
        {Right, "hello", -1, {}, "hello", 5},
        {Mid, "hello", 2, 3, "ell", 0},
        {Mid, "hello", 5, 1, "o", 0},
        {Mid, "hello", 6, 1, "", 0},
        {Mid, "hello", 99, {}, "", 0},
        {Mid, "hello", 4, 99, "lo", 0},
        {Mid, "hello", 2, {}, "ello", 0},
        {Mid, "hello", 1, 0, "", 0},
        {Mid, "", 1, 1, "", 0},
        {Mid, "hello", 0, 1, "hello", 5},
        {Mid, "hello", 1, -1, "hello", 5},
        {Mid, "hello", 2147483647, 2147483647, "", 0},
    };
    for (const Case& c : cases) {
        // literal_view makes no string; the temporary count recorded next shows that none of the
        // view functions adds one.
        const values::StringView whole = values::literal_view(c.text, int32_t(strlen(c.text)));
        const int32_t temps = values::temp_count();
        values::StringView v{};
        switch (c.function) {
            case Left:
                v = values::left_view(whole, c.start_or_count);
                break;
            case Right:
                v = values::right_view(whole, c.start_or_count);
                break;
            case Mid:
                // value_or(0) with has_value tells an omitted MID$ count apart from an explicit 0.
                v = values::mid_view(whole, c.start_or_count, c.count.value_or(0),
                                     c.count.has_value());
                break;
        }
        // A view is only a text pointer and a length, so the result is built from both.
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(v.text), size_t(v.length)), c.result)
            << c.function << " '" << c.text << "' " << c.start_or_count;
        EXPECT_EQ(take_error(), c.error) << c.function << " '" << c.text << "'";
        EXPECT_EQ(values::temp_count(), temps);
    }
}

// Comparisons, INSTR and ASC of characters read in place agree with those of strings.
TEST_F(StringFunctions, ViewsCompareAndSearchAsStrings) {
    const auto view = [](const char* text) {
        return values::literal_view(text, int32_t(strlen(text)));
    };
    // The comparison returns -1, 0 or 1. A shorter prefix sorts first, and bytes compare unsigned,
    // so "\xFF" sorts above "a".
    EXPECT_EQ(values::string_compare(view("abc"), view("abd")), -1);
    EXPECT_EQ(values::string_compare(view("ab"), view("abc")), -1);
    EXPECT_EQ(values::string_compare(view("\xFF"), view("a")), 1);
    EXPECT_EQ(values::string_compare(view(""), view("")), 0);
    // A start of 3 skips the "bc" at 2 and finds the one at 5.
    EXPECT_EQ(values::string_instr(3, view("abcabc"), view("bc")), 5);
    EXPECT_EQ(values::string_asc(view("\xE9")), 0xE9);
    EXPECT_EQ(values::string_asc(view("")), 0);
    // Only the empty ASC raised an error; the earlier calls left the code at 0.
    EXPECT_EQ(take_error(), 5);
}

TEST_F(StringFunctions, NothingHappensWhileAnErrorIsPending) {
    // With error 13 pending, every call below returns an empty string, 0, or an unchanged target,
    // and the first error code stays as it was.
    runtime::error_raise(13);
    BasicString* target = permanent("hello");
    values::string_mid_assign(target, 1, 0, 0, literal("XY"));
    EXPECT_EQ(text_of(target), "hello");
    EXPECT_EQ(values::string_instr(1, literal("abc"), literal("b")), 0);
    EXPECT_EQ(values::string_asc(literal("")), 0);
    const values::StringView hello = values::literal_view("hello", 5);
    // A start of 0 would raise error 5, but with an error already pending, the view is simply the
    // whole five characters.
    EXPECT_EQ(values::mid_view(hello, 0, 1, 1).length, 5);  // no error 5 over the first
    EXPECT_EQ(text_of(values::string_chr(300)), "");
    EXPECT_EQ(text_of(values::string_ucase(literal("abc"))), "");
    EXPECT_EQ(text_of(values::hex_of_integer(255)), "");
    EXPECT_EQ(run_state.error_code, 13);  // the first error stays
}

}  // namespace
