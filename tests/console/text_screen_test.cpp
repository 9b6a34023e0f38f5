// CLS, LOCATE, COLOR, WIDTH, CSRLIN, POS, SCREEN(row, column) and BEEP on the start-up text screen:
// a table of cases per statement, read back from the cells and the dest's fields, and each
// error with the screen left as it was.
#include "console/text_screen.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "console/print.h"
#include "drawing/drawing.h"
#include "runtime/errors.h"
#include "runtime/run_state.h"
#include "screen/display_sync.h"
#include "screen/fonts.h"
#include "screen/image_store.h"
#include "screen/screen_mode.h"
#include "tests/support/screen_startup.h"
#include "values/string_ops.h"

namespace {

using runtime::run_state;
using screen::ImageRecord;

// Each bell pause the console asks for is recorded here, in milliseconds, by the hook that SetUp
// installs instead of a real wait. It is global and outlives each test, so SetUp empties it every
// time.
std::vector<int32_t> bell_pauses;

// Every test starts from the start-up text screen with the print state reset and the bell pause
// captured. Cell helpers read the dest image's bytes directly rather than going through the
// statements under test.
class TextScreen : public ::testing::Test {
protected:
    // The order matters: the screen is built first, then print state is reset on it, then the
    // global record is cleared before the new hook can add to it.
    void SetUp() override {
        test_support::start_screen();
        console::print_reset();
        bell_pauses.clear();
        // A capture-less lambda can still reach the global vector. Recording instead of sleeping
        // lets bell tests run without a quarter-second wait.
        console::set_bell_pause([](int32_t ms) { bell_pauses.push_back(ms); });
    }

    // Always the current dest record, so after SCREEN or WIDTH rebuild it the helpers follow the
    // new image.
    ImageRecord& dest() { return *screen::dest_image(); }
    // A text cell is two bytes, character then attribute, at ((row - 1) * width + column - 1) * 2.
    // For example, row 2, column 3 on an 80-column screen is byte (80 + 2) * 2 = 164. The result
    // is attribute << 8 | character, so 0x0761 is 'a' in colour 7 on 0.
    uint16_t cell(int32_t row, int32_t column) {
        const uint8_t* p = dest().pixels + ((row - 1) * dest().width + column - 1) * 2;
        return uint16_t(p[0] | p[1] << 8);
    }
    // newline is passed straight to print_string: 0 leaves the cursor after the text, 1 moves it
    // to column 1 of the next row, as PrintGoesWhereLocatePuts checks.
    void print(const char* text, int32_t newline = 0) {
        console::print_string(values::string_from_terminated_literal(text), newline);
    }
    // Row r holds the letter 'a' + r - 1 in every column, in colour 7 on 0.
    void fill_rows() {
        // The stride is a fixed 80, not dest().width, so this helper assumes the 80 x 25 start-up
        // layout. It writes bytes only and never moves the cursor.
        for (int32_t r = 1; r <= 25; ++r)
            for (int32_t c = 1; c <= 80; ++c) {
                uint8_t* p = dest().pixels + ((r - 1) * 80 + c - 1) * 2;
                p[0] = uint8_t('a' + r - 1);
                p[1] = 0x07;
            }
    }
    // Which rows are blank: a string of 25 characters, '.' for blank and 'x' for written.
    std::string blank_rows() {
        std::string s;
        // Only column 1 is inspected. fill_rows puts a letter there and a cleared row holds a
        // space, so one cell is enough to tell the two apart.
        for (int32_t r = 1; r <= 25; ++r) s += (cell(r, 1) & 0xFF) == ' ' ? '.' : 'x';
        return s;
    }
    // Clearing error_code and attention matters because any pending error turns the console
    // statements into no-ops, as the last test shows. Without this reset, one failing case in a
    // table would silence every case after it.
    int32_t take_error() {
        const int32_t code = run_state.error_code;
        run_state.error_code = 0;
        run_state.attention = 0;
        return code;
    }
    void expect_cursor(int32_t row, int32_t column) {
        EXPECT_EQ(dest().cursor_row, row);
        EXPECT_EQ(dest().cursor_column, column);
    }
};

// 24 rows of window then the bottom row, as the letters '.' (cleared) and 'x' (kept).
const std::string AllBlank(25, '.');

// area and given are passed to cls as they stand. With a window of rows 5 to 10 set, a plain CLS
// clears the window and the bottom row, CLS 0 clears all 25 rows, and CLS 2 clears the window
// alone. The cursor always ends at column 1 of the window's top row.
TEST_F(TextScreen, ClsTable) {
    struct Case {
        int32_t area;
        bool given;
        bool view_5_to_10;
        std::string rows;
    };
    // Rows 1 to 4 and 11 to 25 keep their letters; rows 5 to 10 are cleared.
    const std::string window_5_to_10 = "xxxx......xxxxxxxxxxxxxxx";
    const Case cases[] = {
        {0, false, false, AllBlank},
        {0, true, false, AllBlank},
        {1, true, false, AllBlank},
        {2, true, false, std::string(24, '.') + "x"},
        {0, false, true, "xxxx......xxxxxxxxxxxxxx."},
        {0, true, true, AllBlank},
        {2, true, true, window_5_to_10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.area << " given " << c.given << " view " << c.view_5_to_10);
        // The view is set in every case because a window set by the previous case would otherwise
        // carry over. Rows 1 to 24 give the full window.
        console::view_print(c.view_5_to_10 ? 5 : 1, c.view_5_to_10 ? 10 : 24, 1);
        fill_rows();
        // Cursor and pending wrap are set away from their reset values so the checks below prove
        // that cls moved and cleared them.
        dest().cursor_row = 12, dest().cursor_column = 30, dest().wrap_pending = 1;
        console::cls(c.area, c.given);
        EXPECT_EQ(take_error(), 0);
        EXPECT_EQ(blank_rows(), c.rows);
        expect_cursor(c.view_5_to_10 ? 5 : 1, 1);
        EXPECT_EQ(dest().wrap_pending, 0);
    }
}

// 0x1E20 is a space with foreground 14 on background 1, so CLS fills cells with the current
// colours. The loop then shows that an area outside 0 to 2 raises error 5 before any row or the
// cursor changes.
TEST_F(TextScreen, ClsUsesTheBackgroundAndRefusesOtherAreas) {
    console::color(14, 9, 0, console::ColorForeground | console::ColorBackground);
    console::cls(0, 0);
    EXPECT_EQ(cell(1, 1), 0x1E20);  // background 9 shows as 1
    EXPECT_EQ(cell(25, 80), 0x1E20);

    for (int32_t area : {-1, 3, 255}) {
        fill_rows();
        dest().cursor_row = 12, dest().cursor_column = 30;
        console::cls(area, 1);
        EXPECT_EQ(take_error(), 5) << area;
        EXPECT_EQ(blank_rows(), std::string(25, 'x'));
        expect_cursor(12, 30);
    }
}

// present is a bit mask of the arguments that were given; an absent row or column keeps the
// cursor's value. An error in either argument leaves both unchanged. Row 25 is accepted even when
// it lies outside the 5-to-10 window, while rows 4 and 11 are refused there.
TEST_F(TextScreen, LocateTable) {
    using namespace console;
    struct Case {
        int32_t row, column, present;
        bool view_5_to_10;
        int32_t error;
        int32_t expected_row, expected_column;  // from the cursor at (12, 30), or (7, 30)
    };
    const Case cases[] = {
        {5, 10, LocateRow | LocateColumn, false, 0, 5, 10},
        {5, 0, LocateRow, false, 0, 5, 30},
        {0, 10, LocateColumn, false, 0, 12, 10},
        {24, 80, LocateRow | LocateColumn, false, 0, 24, 80},
        {25, 1, LocateRow | LocateColumn, false, 0, 25, 1},  // the bottom row, by positioning
        {0, 1, LocateRow, false, 5, 12, 30},
        {26, 1, LocateRow, false, 5, 12, 30},
        {1, 81, LocateRow | LocateColumn, false, 5, 12, 30},  // nothing moves, not even the row
        {1, 0, LocateColumn, false, 5, 12, 30},
        {10, 3, LocateRow | LocateColumn, true, 0, 10, 3},
        {4, 3, LocateRow | LocateColumn, true, 5, 7, 30},
        {11, 3, LocateRow | LocateColumn, true, 5, 7, 30},
        {25, 3, LocateRow | LocateColumn, true, 0, 25, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.row << "," << c.column << " present " << c.present);
        console::view_print(c.view_5_to_10 ? 5 : 1, c.view_5_to_10 ? 10 : 24, 1);
        // The start row, 7, lies inside the 5-to-10 window, so a refused LOCATE leaves a position
        // the window allows.
        dest().cursor_row = c.view_5_to_10 ? 7 : 12, dest().cursor_column = 30;
        console::locate(c.row, c.column, 0, 0, 0, c.present);
        EXPECT_EQ(take_error(), c.error);
        expect_cursor(c.expected_row, c.expected_column);
    }
}

// Visibility accepts only 0 or 1, and start and stop accept 0 to 31. The last case shows that a
// bad stop also blocks the valid visibility given beside it: all three fields stay as they were.
TEST_F(TextScreen, LocateCursorVisibilityAndShape) {
    using namespace console;
    struct Case {
        int32_t cursor, start, stop, present;
        int32_t error;
        int32_t visible, expected_start, expected_stop;  // from visible 0, start 4, stop 4
    };
    const Case cases[] = {
        {1, 0, 0, LocateCursor, 0, 1, 4, 4},
        {0, 0, 0, LocateCursor, 0, 0, 4, 4},
        {2, 0, 0, LocateCursor, 5, 0, 4, 4},
        {-1, 0, 0, LocateCursor, 5, 0, 4, 4},
        {1, 0, 7, LocateCursor | LocateStart | LocateStop, 0, 1, 0, 7},
        {0, 6, 0, LocateStart, 0, 0, 6, 4},
        {0, 0, 31, LocateStop, 0, 0, 4, 31},
        {0, 32, 0, LocateStart, 5, 0, 4, 4},
        {1, 0, 32, LocateCursor | LocateStop, 5, 0, 4, 4},  // the cursor stays hidden too
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.cursor << "," << c.start << "," << c.stop);
        dest().cursor_visible = 0, dest().cursor_start = 4, dest().cursor_stop = 4;
        // The flag is set to 1 first so the check below can see whether locate cleared it.
        screen::display_sync.frame_compare_valid = 1;
        console::locate(0, 0, c.cursor, c.start, c.stop, c.present);
        EXPECT_EQ(take_error(), c.error);
        EXPECT_EQ(dest().cursor_visible, c.visible);
        EXPECT_EQ(dest().cursor_start, c.expected_start);
        EXPECT_EQ(dest().cursor_stop, c.expected_stop);
        // A changed cursor makes the next frame a full one.
        const bool changed = c.visible != 0 || c.expected_start != 4 || c.expected_stop != 4;
        EXPECT_EQ(screen::display_sync.frame_compare_valid == 0, changed);
    }
}

TEST_F(TextScreen, LocateAndThePendingWrap) {
    // Eighty characters fill row 1 exactly, leaving the cursor at column 80 with wrap_pending 1,
    // which the ASSERT relies on.
    print(std::string(80, 'x').c_str());
    ASSERT_EQ(dest().wrap_pending, 1);
    console::locate(0, 0, 1, 0, 0, console::LocateCursor);  // no position: shown on the next row
    // Showing the cursor with no position given raises the pending wrap from 1 to 2 and leaves the
    // cursor at (1, 80). Giving a row then drops the pending wrap to 0 while the column stays at
    // 80.
    EXPECT_EQ(dest().wrap_pending, 2);
    expect_cursor(1, 80);
    console::locate(3, 0, 0, 0, 0, console::LocateRow);
    EXPECT_EQ(dest().wrap_pending, 0);
    expect_cursor(3, 80);
    print("y");  // a located print overwrites in place, with no new line first
    EXPECT_EQ(cell(3, 80) & 0xFF, 'y');
}

// print_row and print_column report the cursor that LOCATE set. Printing "abc" from column 12
// fills columns 12 to 14 and leaves column 15. 0x0761 and 0x0763 are 'a' and 'c' in the start-up
// colour 7.
TEST_F(TextScreen, PrintGoesWhereLocatePuts) {
    console::locate(7, 12, 0, 0, 0, console::LocateRow | console::LocateColumn);
    EXPECT_EQ(console::print_row(), 7);
    EXPECT_EQ(console::print_column(), 12);
    print("abc");
    EXPECT_EQ(cell(7, 12), 0x0761);
    EXPECT_EQ(cell(7, 14), 0x0763);
    EXPECT_EQ(console::print_row(), 7);
    EXPECT_EQ(console::print_column(), 15);
    print("", 1);
    EXPECT_EQ(console::print_row(), 8);
    EXPECT_EQ(console::print_column(), 1);
}

// The attribute is background << 4 | foreground for foregrounds 0 to 15. Foregrounds 16 to 31 add
// 0x80, so 31 gives 0x8F and 16 gives 0x80. Backgrounds 8 to 15 keep only their low three bits, so
// 9 gives 0x17. An out-of-range value in any argument leaves both colours untouched.
TEST_F(TextScreen, ColorTable) {
    using namespace console;
    struct Case {
        int32_t foreground, background, border, present;
        int32_t error;
        uint8_t attribute;  // of a character printed afterwards; from colour 7 on 0
    };
    const Case cases[] = {
        {14, 1, 0, ColorForeground | ColorBackground, 0, 0x1E},
        {31, 0, 0, ColorForeground, 0, 0x8F},  // 16 to 31 blink
        {16, 0, 0, ColorForeground, 0, 0x80},
        {0, 7, 0, ColorForeground | ColorBackground, 0, 0x70},
        {0, 9, 0, ColorBackground, 0, 0x17},  // 8 to 15 show as 0 to 7
        {0, 15, 0, ColorBackground, 0, 0x77},
        {0, 0, 3, ColorBorder, 0, 0x07},  // accepted, nothing to see
        {32, 0, 0, ColorForeground, 5, 0x07},
        {-1, 0, 0, ColorForeground, 5, 0x07},
        {4, 16, 0, ColorForeground | ColorBackground, 5, 0x07},  // nothing changes
        {4, 1, 16, ColorForeground | ColorBackground | ColorBorder, 5, 0x07},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.foreground << "," << c.background << "," << c.border);
        // Colours persist across calls, so each case resets them to 7 on 0, the start that the
        // attribute column assumes.
        dest().foreground = 7, dest().background = 0;
        console::color(c.foreground, c.background, c.border, c.present);
        EXPECT_EQ(take_error(), c.error);
        // Every case prints into the same cell, (2, 1), so the read-back never mixes cases.
        console::locate(2, 1, 0, 0, 0, LocateRow | LocateColumn);
        print("A");
        EXPECT_EQ(cell(2, 1), c.attribute << 8 | 'A');
    }
}

// In mode 13 a foreground up to 255 and a background of 17 are accepted as they stand, and
// draw_colour follows the foreground. 256 is refused with error 5, and the earlier 200 is kept.
TEST_F(TextScreen, ColorOnAGraphicsScreenTakesTheImagesColours) {
    screen::screen_set(13, 0, 0, 0, 0, screen::ScreenModeGiven);
    console::color(200, 17, 0, console::ColorForeground | console::ColorBackground);
    EXPECT_EQ(take_error(), 0);
    EXPECT_EQ(dest().foreground, 200u);
    EXPECT_EQ(dest().draw_colour, 200u);
    EXPECT_EQ(dest().background, 17u);
    console::color(256, 0, 0, console::ColorForeground);
    EXPECT_EQ(take_error(), 5);
    EXPECT_EQ(dest().foreground, 200u);
}

// An omitted argument keeps the current columns or rows. Asking for the geometry already in place
// neither clears the screen nor changes the font. Any refused value, such as 60 columns or 24
// rows, raises error 5 and leaves the page as it was built. The expected font value is listed for
// each accepted geometry.
TEST_F(TextScreen, WidthOnTheTextScreenTable) {
    using namespace console;
    struct Geometry {
        int32_t columns, rows, font;
    };
    struct Case {
        Geometry before;  // built first with WIDTH columns, rows
        int32_t columns, rows, present;
        int32_t error;
        Geometry after;
        bool cleared;
    };
    const Case cases[] = {
        {{80, 25, 16}, 40, 0, WidthColumns, 0, {40, 25, 17}, true},
        {{80, 25, 16}, 80, 43, WidthColumns | WidthRows, 0, {80, 43, 14}, true},
        {{80, 25, 16}, 0, 50, WidthRows, 0, {80, 50, 8}, true},
        {{80, 43, 14}, 40, 0, WidthColumns, 0, {40, 43, 15}, true},  // rows kept
        {{40, 25, 17}, 0, 50, WidthRows, 0, {40, 50, 9}, true},      // columns kept
        {{80, 50, 8}, 80, 25, WidthColumns | WidthRows, 0, {80, 25, 16}, true},
        {{80, 25, 16}, 80, 0, WidthColumns, 0, {80, 25, 16}, false},  // already so
        {{40, 43, 15}, 0, 43, WidthRows, 0, {40, 43, 15}, false},
        {{80, 25, 16}, 60, 0, WidthColumns, 5, {80, 25, 16}, false},
        {{80, 25, 16}, 80, 30, WidthColumns | WidthRows, 5, {80, 25, 16}, false},
        {{80, 25, 16}, 40, 24, WidthColumns | WidthRows, 5, {80, 25, 16}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.before.columns << "x" << c.before.rows << " WIDTH "
                                          << c.columns << "," << c.rows);
        // The start geometry is built with both arguments given and must succeed, or the case
        // would test from the wrong start.
        console::width(c.before.columns, c.before.rows, WidthColumns | WidthRows);
        ASSERT_EQ(take_error(), 0);
        // Every successful case, including the ones that leave the geometry as it was, expects
        // untouched_screen to read 0 afterwards.
        screen::screen_state.untouched_screen = 1;
        print("keep");
        console::width(c.columns, c.rows, c.present);
        EXPECT_EQ(take_error(), c.error);
        // WIDTH must leave the dest pointing at page 0's record, whether or not it rebuilt that
        // page.
        const ImageRecord& page0 = *screen::image_at(screen::image_store.pages[0]);
        EXPECT_EQ(&dest(), &page0);
        EXPECT_EQ(page0.width, c.after.columns);
        EXPECT_EQ(page0.height, c.after.rows);
        EXPECT_EQ(page0.font, c.after.font);
        // "keep" put a 'k' in cell (1, 1), so a space there means WIDTH cleared the page.
        EXPECT_EQ((cell(1, 1) & 0xFF) == ' ', c.cleared);
        if (c.error == 0) {
            EXPECT_EQ(screen::screen_state.untouched_screen, 0);
        }
    }
}

// On graphics screens WIDTH can change the mode: 80 columns turns mode 1 into 2 and mode 7 into 8,
// and 40 columns turns 2 into 1 and 8 or 9 into 7. A width the mode cannot take, or 43 rows on
// mode 1, raises error 5 and keeps the mode.
TEST_F(TextScreen, WidthOnGraphicsScreensTable) {
    using namespace console;
    struct Case {
        int32_t mode, columns, rows, present;
        int32_t error, after;
    };
    const Case cases[] = {
        {1, 80, 0, WidthColumns, 0, 2},
        {2, 40, 0, WidthColumns, 0, 1},
        {7, 80, 0, WidthColumns, 0, 8},
        {8, 40, 0, WidthColumns, 0, 7},
        {9, 40, 0, WidthColumns, 0, 7},
        {9, 80, 0, WidthColumns, 0, 9},
        {13, 40, 0, WidthColumns, 0, 13},
        {12, 40, 0, WidthColumns, 5, 12},
        {13, 80, 0, WidthColumns, 5, 13},
        {1, 40, 25, WidthColumns | WidthRows, 0, 1},
        {1, 80, 43, WidthColumns | WidthRows, 5, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "SCREEN " << c.mode << ": WIDTH " << c.columns << "," << c.rows);
        screen::screen_set(c.mode, 0, 0, 0, 0, screen::ScreenModeGiven);
        ASSERT_EQ(take_error(), 0);
        console::width(c.columns, c.rows, c.present);
        EXPECT_EQ(take_error(), c.error);
        EXPECT_EQ(dest().mode, c.after);
    }
}

// 'Q' sits at (3, 5) in attribute 0x1E. Any attribute argument from 1 to 255 returns the cell's
// attribute instead of its character. The untouched cell (3, 6) reads as a space in 0x07. A row,
// column or attribute argument out of range returns 0 with error 5.
TEST_F(TextScreen, ScreenFunctionTable) {
    console::color(14, 1, 0, console::ColorForeground | console::ColorBackground);
    console::locate(3, 5, 0, 0, 0, console::LocateRow | console::LocateColumn);
    print("Q");
    struct Case {
        int32_t row, column, attribute;
        int16_t result;
        int32_t error;
    };
    const Case cases[] = {
        {3, 5, 0, 'Q', 0},  {3, 5, 1, 0x1E, 0},  {3, 5, 255, 0x1E, 0}, {3, 6, 0, ' ', 0},
        {3, 6, 1, 0x07, 0}, {25, 80, 0, ' ', 0}, {0, 5, 0, 0, 5},      {26, 5, 0, 0, 5},
        {3, 0, 0, 0, 5},    {3, 81, 0, 0, 5},    {3, 5, 256, 0, 5},    {3, 5, -1, 0, 5},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(console::screen_cell(c.row, c.column, c.attribute), c.result)
            << c.row << "," << c.column << "," << c.attribute;
        EXPECT_EQ(take_error(), c.error) << c.row << "," << c.column << "," << c.attribute;
    }
    // The table above ran with the full window; this narrows it to rows 5 to 10 so that row 3
    // falls outside.
    console::view_print(5, 10, 1);  // rows outside the window, other than the bottom one
    EXPECT_EQ(console::screen_cell(3, 5, 0), 0);
    EXPECT_EQ(take_error(), 5);
}

// A graphics screen keeps no codes: the character is recognised from the cell's pixels,
// in each mode's font and whatever the colours.
TEST_F(TextScreen, ScreenFunctionReadsCharactersBackFromGraphicsScreens) {
    // Colours are changed only in mode 13, to show that recognition ignores them. Column 41 exists
    // only in modes 12 and 2; in modes 13 and 1 it returns 0 with error 5.
    for (const int32_t mode : {13, 12, 1, 2}) {
        SCOPED_TRACE(mode);
        screen::screen_set(mode, 0, 0, 0, 0, screen::ScreenModeGiven);
        if (mode == 13)
            console::color(40, 9, 0, console::ColorForeground | console::ColorBackground);
        console::cls(0, 1);
        console::locate(3, 5, 0, 0, 0, console::LocateRow | console::LocateColumn);
        print("Hi!");
        EXPECT_EQ(console::screen_cell(3, 5, 0), 'H');
        EXPECT_EQ(console::screen_cell(3, 6, 0), 'i');
        EXPECT_EQ(console::screen_cell(3, 7, 0), '!');
        EXPECT_EQ(console::screen_cell(3, 8, 0), ' ');  // never written
        EXPECT_EQ(console::screen_cell(3, 5, 1), 0);    // no attributes on these screens
        EXPECT_EQ(console::screen_cell(3, 41, 0), mode == 12 || mode == 2 ? ' ' : 0);
        EXPECT_EQ(take_error(), mode == 12 || mode == 2 ? 0 : 5);  // 40 columns of 8 pixels
        // A pixel no glyph of 'H' has: no character draws the cell any more.
        const int32_t cell_top = 2 * screen::font_height(dest().font);
        drawing::pset(32 + 3, cell_top + 1, 1, drawing::ColourGiven);
        EXPECT_EQ(console::screen_cell(3, 5, 0), 0);
    }
}

// BEEP and PRINT CHR$(7) hold the program a quarter of a second and change no cell. Only a
// lower bound is checked: a loaded machine can make the pause longer, never shorter. The
// sound's clock counts whole milliseconds, so the tone can start up to one before this
// test's own clock says it did.
TEST_F(TextScreen, BeepAndTheBellCharacterHoldTheProgramAQuarterSecond) {
    // The unary plus turns each capture-less lambda into a plain function pointer, so both share
    // one type in the braced list.
    console::set_bell_pause(nullptr);  // the real pause
    expect_cursor(1, 1);
    for (auto ring : {+[] { console::beep(); },
                      +[] { console::print_string(values::string_from_literal("\a", 1), 0); }}) {
        const auto start = std::chrono::steady_clock::now();
        ring();
        EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(249));
    }
    // The bell character is sounded, not drawn: cell (1, 1) stays a space and the cursor does not
    // advance.
    EXPECT_EQ(cell(1, 1) & 0xFF, ' ');
    expect_cursor(1, 1);
}

TEST_F(TextScreen, BeepWhileAnErrorIsPendingDoesNotPause) {
    // While an error is pending, beep returns before asking for any pause, so the hook records
    // nothing.
    runtime::error_raise(13);
    console::beep();
    EXPECT_TRUE(bell_pauses.empty());
}

TEST_F(TextScreen, NothingChangesWhileAnErrorIsPending) {
    // Every statement below runs with error 13 pending. Each check confirms the start-up value or
    // the value set here: letters in every row, 80 columns, the cursor at (12, 30) and hidden,
    // foreground 7. print_row and screen_cell return 0, and the code stays 13 because none of the
    // calls replaces it.
    fill_rows();
    dest().cursor_row = 12, dest().cursor_column = 30;
    runtime::error_raise(13);
    console::cls(0, 1);
    console::locate(3, 3, 1, 0, 0,
                    console::LocateRow | console::LocateColumn | console::LocateCursor);
    console::color(1, 2, 0, console::ColorForeground | console::ColorBackground);
    console::width(40, 0, console::WidthColumns);
    EXPECT_EQ(blank_rows(), std::string(25, 'x'));
    EXPECT_EQ(dest().width, 80);
    expect_cursor(12, 30);
    EXPECT_EQ(dest().cursor_visible, 0);
    EXPECT_EQ(dest().foreground, 7u);
    EXPECT_EQ(console::print_row(), 0);
    EXPECT_EQ(console::screen_cell(1, 1, 0), 0);
    EXPECT_EQ(run_state.error_code, 13);
}

}  // namespace
