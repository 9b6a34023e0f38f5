// examples/times_table.bas: the table's numbers in their places and in their colours.
#include <gtest/gtest.h>

#include <string>

#include "tests/integration/headless_program.h"

// Each example program is reached through its own function, which never returns; HeadlessProgram
// is handed it and runs it as a program.
[[noreturn]] void example_times_table();

namespace {

using integration::HeadlessProgram;

// The screen attributes the tests expect: grey on black for plain text, white and light cyan for
// highlighted cells, and yellow on blue for the title.
constexpr int Grey = 0x07, White = 0x0F, LightCyan = 0x0B, YellowOnBlue = 0x1E;

// Rows 3 to 14 as the program must lay them out: the headings, then one row per factor with
// each product right-aligned in a field of four whose last place is column 12, 18, ... 66.
constexpr const char* Table[] = {
    "   x       1     2     3     4     5     6     7     8     9    10",
    "",
    "   1       1     2     3     4     5     6     7     8     9    10",
    "   2       2     4     6     8    10    12    14    16    18    20",
    "   3       3     6     9    12    15    18    21    24    27    30",
    "   4       4     8    12    16    20    24    28    32    36    40",
    "   5       5    10    15    20    25    30    35    40    45    50",
    "   6       6    12    18    24    30    36    42    48    54    60",
    "   7       7    14    21    28    35    42    49    56    63    70",
    "   8       8    16    24    32    40    48    56    64    72    80",
    "   9       9    18    27    36    45    54    63    72    81    90",
    "  10      10    20    30    40    50    60    70    80    90   100",
};

// Each screen row reads back as 80 characters, so the expected text is filled out with blanks to
// that width.
std::string padded(std::string text) {
    text.resize(80, ' ');
    return text;
}

TEST(TimesTableExample, LaysOutTheTableWithItsTitleAndWaitsAtEnd) {
    HeadlessProgram program(example_times_table);
    ASSERT_TRUE(program.wait_for_row(25, "Press any key to continue"));

    // Thirty blanks put the 17-character title, blanks included, in columns 31 to 47, the same
    // span the colour test checks.
    EXPECT_EQ(program.row(1), padded(std::string(30, ' ') + " The times table "));
    EXPECT_EQ(program.row(2), padded(""));
    for (int i = 0; i < 12; ++i) EXPECT_EQ(program.row(3 + i), padded(Table[i])) << "row " << 3 + i;
    // Nothing is printed below the table, apart from END's prompt on row 25.
    for (int r = 15; r <= 24; ++r) EXPECT_EQ(program.row(r), padded("")) << "row " << r;

    EXPECT_EQ(program.press_key_until_exit(), 0);
}

TEST(TimesTableExample, TitleHeadingsProductsAndSquaresHaveTheirColours) {
    HeadlessProgram program(example_times_table);
    ASSERT_TRUE(program.wait_for_row(25, "Press any key to continue"));

    // The title's blanks on both sides share its colour; every other cell of row 1 stays grey.
    for (int column = 1; column <= 80; ++column)
        EXPECT_EQ(program.attribute(1, column), column >= 31 && column <= 47 ? YellowOnBlue : Grey)
            << "title row, column " << column;
    EXPECT_EQ(program.attribute(3, 4), LightCyan);  // the x in the corner
    for (int n = 1; n <= 10; ++n) {
        // Heading n ends at column 6 + 6n, so its last two places are checked. For example, n = 10
        // gives columns 65 and 66, which hold "10".
        for (int column : {5 + n * 6, 6 + n * 6})
            EXPECT_EQ(program.attribute(3, column), LightCyan) << "heading " << n;
        // Row n of the table is screen row 4 + n, and its factor sits in columns 3 and 4.
        for (int column : {3, 4}) EXPECT_EQ(program.attribute(4 + n, column), LightCyan) << n;
    }
    // Product (row, column) fills columns 3 + 6 × column to 6 + 6 × column. For example, 3 × 3
    // covers columns 21 to 24 of screen row 7, and only squares are white.
    for (int row = 1; row <= 10; ++row)
        for (int column = 1; column <= 10; ++column)
            for (int cell = 3 + column * 6; cell <= 6 + column * 6; ++cell)
                EXPECT_EQ(program.attribute(4 + row, cell), row == column ? White : Grey)
                    << row << " x " << column;
    // Row 25 holds END's prompt, which is printed in plain grey.
    EXPECT_EQ(program.attribute(25, 1), Grey);

    EXPECT_EQ(program.press_key_until_exit(), 0);
}

}  // namespace
