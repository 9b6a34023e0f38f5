// PRINT USING: a table of formats and items with the text they print, read back from the
// screen, covering every field kind, overflow and rounding; then the reuse of the format,
// the end of the statement and the errors.
#include "console/print_using.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "console/print.h"
#include "console/text_screen.h"
#include "runtime/errors.h"
#include "runtime/run_state.h"
#include "screen/image_store.h"
#include "tests/support/dest_row.h"
#include "tests/support/screen_startup.h"
#include "values/string_ops.h"

namespace {

using runtime::run_state;
using test_support::dest_row_text;

// An item: a SINGLE, a DOUBLE, or a string.
struct Double {
    double value;
};
using Item = std::variant<float, Double, std::string>;

struct Case {
    std::string format;
    std::vector<Item> items;
    std::string printed;  // row 1, trailing spaces cut (so a trailing space shows as "|")
    int32_t error = 0;
};

// Trailing spaces matter in some cases: the statement is followed by a "|" on the same row.
const Case cases[] = {
    // Digits, point, leading zero, rounding half away from zero on the decimal digits.
    {"##.##", {3.14159f}, " 3.14|"},
    {"##.##", {-3.14159f}, "-3.14|"},
    {"###.##", {123.456f}, "123.46|"},
    {"#.##", {2.675f}, "2.68|"},  // the SINGLE's 7 digits are 2.675000
    {"#.##", {Double{2.675}}, "2.68|"},
    {"##", {2.5f}, " 3|"},
    {"##", {-2.5f}, "-3|"},
    {"##.##", {0.5f}, " 0.50|"},
    {"#.##", {0.5f}, "0.50|"},
    {"#.##", {-0.5f}, "-.50|"},
    {".##", {0.5f}, ".50|"},
    {"###", {0.0f}, "  0|"},
    {"#", {0.4f}, "0|"},
    {"#.#", {-0.04f}, "0.0|"},  // rounds to zero: no minus
    {"##.", {5.0f}, " 5.|"},
    {"#########", {123456789.0f}, "123456800|"},  // a SINGLE holds 7 digits
    {"################", {Double{1234567890123456.0}}, "1234567890123456|"},
    // Overflow: the whole number after a %.
    {"##", {123.0f}, "%123|"},
    {"##.##", {123.456f}, "%123.46|"},
    {".##", {0.999f}, "%1.00|"},  // rounding makes it not fit
    {".##", {-0.5f}, "%-.50|"},
    {"#", {-5.0f}, "%-5|"},
    // Signs.
    {"+##.##", {12.5f}, "+12.50|"},
    {"+##.##", {-12.5f}, "-12.50|"},
    {"+###", {5.0f}, "  +5|"},
    {"##.##-", {-12.5f}, "12.50-|"},
    {"##.##-", {12.5f}, "12.50 |"},
    {"##.##+", {12.5f}, "12.50+|"},
    {"##.##+", {-12.5f}, "12.50-|"},
    {"-##", {5.0f}, "- 5|"},  // a minus before the field is literal text
    // Asterisk fill and dollar signs.
    {"**##.##", {12.5f}, "**12.50|"},
    {"**##.##", {-1.5f}, "**-1.50|"},
    {"$$##.##", {12.5f}, " $12.50|"},
    {"$$##.##", {-12.5f}, "-$12.50|"},
    {"$$#.##", {0.5f}, " $0.50|"},
    {"**$##.##", {12.5f}, "**$12.50|"},
    {"**$#", {1234.0f}, "%$1234|"},
    // Thousands.
    {"#,###.##", {1234.5f}, "1,234.50|"},
    {"##,###", {1234.0f}, " 1,234|"},
    {"#,###", {1234567.0f}, "%1,234,567|"},
    {"##.##,", {1.0f}, " 1.00,|"},  // a comma after the point is literal text
    // Exponent form.
    {"##.##^^^^", {234.56f}, " 2.35E+02|"},
    {"##.##^^^^", {-234.56f}, "-2.35E+02|"},
    {"###.##^^^^", {234.56f}, " 23.46E+01|"},
    {".####^^^^", {888888.0f}, ".8889E+06|"},
    {"+.##^^^^", {123.0f}, "+.12E+03|"},
    {"##.##^^^^", {0.0f}, " 0.00E+00|"},
    {"##.##^^^^", {0.000123f}, " 1.23E-04|"},
    {"#.#^^^^", {9.96f}, " .1E+02|"},  // 9.96 rounds up to 10, the exponent follows
    {"##.##^^^^^", {1.5f}, " 1.50E+000|"},
    {"##.##^^^^", {Double{1e100}}, "% 1.00E+100|"},
    {"#.##^^^^-", {-5.0f}, "5.00E+00-|"},
    {"##^^^^", {5.0f}, " 5E+00|"},
    // Strings.
    {"!", {std::string("hello")}, "h|"},
    {"!", {std::string("")}, " |"},
    {"\\  \\", {std::string("hello")}, "hell|"},
    {"\\  \\", {std::string("hi")}, "hi  |"},
    {"\\\\", {std::string("hello")}, "he|"},
    {"&", {std::string("hello")}, "hello|"},
    {"[&]", {std::string("")}, "[]|"},
    // Literal text, _, and the format used again for further items.
    {"Total: ###", {42.0f}, "Total:  42|"},
    {"_##", {5.0f}, "#5|"},
    {"__#", {5.0f}, "_5|"},
    {"a\\b ##", {5.0f}, "a\\b  5|"},  // a backslash without its partner is text
    {"## ", {1.0f, 2.0f, 3.0f}, " 1  2  3 |"},
    {"(##)", {1.0f, Double{22}}, "( 1)(22)|"},
    {"A ## B ## C", {1.0f}, "A  1 B |"},  // ends before the next field
    {"A ## B ## C", {1.0f, 2.0f}, "A  1 B  2 C|"},
    {"& is ##", {std::string("x"), 3.0f, std::string("y"), 4.0f}, "x is  3y is  4|"},
    // Errors: the text before the failing field stays.
    {"abc", {1.0f}, "|", 5},
    {"a_!b", {std::string("x")}, "|", 5},
    {"x ###", {std::string("s")}, "x |", 13},
    {"y &", {1.0f}, "y |", 13},
    {"## &", {1.0f, 2.0f}, " 1 |", 13},
    {"#########################", {1.0f}, "|", 5},  // 25 characters
    {"$$", {1.0f}, "|", 5},                         // no # at all
};

class PrintUsing : public ::testing::Test {
protected:
    void SetUp() override { test_support::start_screen(); }
};

void print_item(const Item& item) {
    if (const float* f = std::get_if<float>(&item)) {
        console::print_using_single(*f);
    } else if (const Double* d = std::get_if<Double>(&item)) {
        console::print_using_double(d->value);
    } else {
        const std::string& s = std::get<std::string>(item);
        console::print_using_string(values::string_from_literal(s.data(), int32_t(s.size())));
    }
}

TEST_F(PrintUsing, FormatTable) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        console::cls(0, 1);
        console::print_using_begin(
            values::string_from_literal(c.format.data(), int32_t(c.format.size())));
        for (const Item& item : c.items) print_item(item);
        console::print_using_end(0);
        EXPECT_EQ(run_state.error_code, c.error);
        run_state.error_code = 0;
        console::print_string(values::string_from_terminated_literal("|"), 0);
        EXPECT_EQ(dest_row_text(1), c.printed);
    }
}

TEST_F(PrintUsing, TheStatementEndsTheLineUnlessASeparatorEndsIt) {
    console::print_using_begin(values::string_from_terminated_literal("##"));
    console::print_using_single(7);
    console::print_using_end(1);
    EXPECT_EQ(screen::dest_image()->cursor_row, 2);
    EXPECT_EQ(screen::dest_image()->cursor_column, 1);
    console::print_using_begin(values::string_from_terminated_literal("##"));
    console::print_using_single(8);
    console::print_using_end(0);
    EXPECT_EQ(screen::dest_image()->cursor_row, 2);
    EXPECT_EQ(screen::dest_image()->cursor_column, 3);
    EXPECT_EQ(dest_row_text(1), " 7");
    EXPECT_EQ(dest_row_text(2), " 8");
}

TEST_F(PrintUsing, LongOutputWrapsAsPrintDoes) {
    const std::string long_text(85, 'w');
    console::print_using_begin(values::string_from_terminated_literal("&"));
    console::print_using_string(values::string_from_literal(long_text.data(), 85));
    console::print_using_end(1);
    EXPECT_EQ(dest_row_text(1), std::string(80, 'w'));
    EXPECT_EQ(dest_row_text(2), std::string(5, 'w'));
    EXPECT_EQ(screen::dest_image()->cursor_row, 3);
}

TEST_F(PrintUsing, NothingIsPrintedWhileAnErrorIsPending) {
    runtime::error_raise(13);
    console::print_using_begin(values::string_from_terminated_literal("x ##"));
    console::print_using_single(1);
    console::print_using_end(1);
    EXPECT_EQ(dest_row_text(1), "");
    EXPECT_EQ(screen::dest_image()->cursor_row, 1);
    EXPECT_EQ(run_state.error_code, 13);
}

}  // namespace
