// PRINT on the 80 x 25 start-up screen, read back from the text cells.
#include "console/print.h"

#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "runtime/run_state.h"
#include "screen/fonts.h"
#include "screen/image_store.h"
#include "tests/support/screen_startup.h"

namespace {

using runtime::run_state;
using screen::ImageRecord;

// Deques keep earlier elements in place on push_back, so the strings' data pointers and the
// records returned by str stay valid for the whole run.
std::deque<std::string> texts;
std::deque<values::BasicString> strings;

// The returned record points into a std::string kept in texts; nothing is freed, so tests may keep
// any number of these pointers.
const values::BasicString* str(const std::string& text) {
    texts.push_back(text);
    values::BasicString s{};
    s.text = reinterpret_cast<uint8_t*>(texts.back().data());
    s.length = int32_t(texts.back().size());
    strings.push_back(s);
    return &strings.back();
}

// Bell pauses are recorded in milliseconds instead of waited out.
std::vector<int32_t> bell_pauses;
void record_bell(int32_t ms) {
    bell_pauses.push_back(ms);
}

class PrintTest : public ::testing::Test {
protected:
    void SetUp() override {
        test_support::start_screen();
        console::print_reset();
        console::set_bell_pause(record_bell);
        bell_pauses.clear();
    }

    ImageRecord& dest() { return *screen::dest_image(); }
    // Reads a 1-based cell on the 80-column screen: the low byte is the character and the high
    // byte the attribute. Row 2, column 1 is bytes 160 and 161, and 0x0761 is 'a' with attribute
    // 7.
    uint16_t cell(int32_t row, int32_t column) {
        const uint8_t* p = dest().pixels + ((row - 1) * 80 + column - 1) * 2;
        return uint16_t(p[0] | p[1] << 8);
    }
    // The characters of a row (80 of them).
    std::string row_text(int32_t row) {
        std::string s;
        for (int32_t c = 1; c <= 80; ++c) s += char(cell(row, c) & 0xFF);
        return s;
    }
    // Writes the cursor fields directly, with no range checks.
    void locate(int32_t row, int32_t column) {
        dest().cursor_row = int16_t(row);
        dest().cursor_column = int16_t(column);
    }
    void expect_cursor(int32_t row, int32_t column) {
        EXPECT_EQ(dest().cursor_row, row);
        EXPECT_EQ(dest().cursor_column, column);
    }
};

// With no newline, the 80th character leaves the cursor on column 80 with a wrap pending. The next
// character goes to row 2, column 1 and clears the pending wrap.
TEST_F(PrintTest, EightyCharactersWithoutNewlineLeaveAPendingWrap) {
    console::print_string(str(std::string(80, 'a')), 0);
    expect_cursor(1, 80);
    EXPECT_EQ(dest().wrap_pending, 1);
    EXPECT_EQ(row_text(1), std::string(80, 'a'));
    EXPECT_EQ(cell(1, 80), 0x0761);
    EXPECT_EQ(cell(2, 1), 0x0720);

    console::print_string(str("b"), 0);
    EXPECT_EQ(cell(2, 1), 0x0762);
    expect_cursor(2, 2);
    EXPECT_EQ(dest().wrap_pending, 0);
}

// The pending wrap and the newline end the line once, so the cursor is at 2,1 and not 3,1.
TEST_F(PrintTest, EightyCharactersWithNewlineEndTheLineOnce) {
    console::print_string(str(std::string(80, 'a')), 1);
    expect_cursor(2, 1);
    EXPECT_EQ(dest().wrap_pending, 0);
    EXPECT_EQ(row_text(2), std::string(80, ' '));
}

TEST_F(PrintTest, PendingWrapAndAnEmptyNewlineGiveOneNewline) {
    console::print_string(str(std::string(80, 'a')), 0);
    console::print_string(str(""), 1);
    expect_cursor(2, 1);
    EXPECT_EQ(dest().wrap_pending, 0);
}

// The 81st character wraps to row 2, and the newline then moves the cursor to row 3.
TEST_F(PrintTest, EightyOneCharactersWrapOntoTheNextRow) {
    console::print_string(str(std::string(80, 'a') + "z"), 1);
    EXPECT_EQ(row_text(1), std::string(80, 'a'));
    EXPECT_EQ(cell(2, 1), 0x077A);
    EXPECT_EQ(cell(2, 2), 0x0720);
    expect_cursor(3, 1);
}

// The eight characters would span columns 73 to 80 from 73, which fits; from 74 they would need
// column 81, so a new line starts. With a wrap pending at column 80 the cursor does not move.
TEST_F(PrintTest, PrintFitStartsANewLineOnlyWhenTheItemWouldNotFit) {
    struct Case {
        int32_t column;
        int32_t expected_row, expected_column;
    };
    for (Case c : {Case{73, 5, 73}, Case{74, 6, 1}, Case{1, 5, 1}}) {
        SCOPED_TRACE(c.column);
        locate(5, c.column);
        console::print_fit(str("12345678"));
        expect_cursor(c.expected_row, c.expected_column);
    }
    locate(5, 80);
    dest().wrap_pending = 1;
    console::print_fit(str("12345678"));
    expect_cursor(5, 80);
}

// Zones start at 15, 29, 43 and 57, and a cursor already on a stop goes on to the next one. From
// column 57 or beyond the cursor goes to 80 with no pending wrap. The padding leaves every cell a
// blank with attribute 7.
TEST_F(PrintTest, CommaPadsToTheNextZone) {
    struct Case {
        int32_t column;
        int32_t expected_column;
    };
    for (Case c : {Case{6, 15}, Case{16, 29}, Case{15, 29}, Case{1, 15}, Case{44, 57}, Case{57, 80},
                   Case{58, 80}, Case{70, 80}}) {
        SCOPED_TRACE(c.column);
        locate(3, c.column);
        console::print_next_zone();
        expect_cursor(3, c.expected_column);
        EXPECT_EQ(dest().wrap_pending, 0);
    }
    for (int32_t col = 1; col <= 80; ++col) EXPECT_EQ(cell(3, col), 0x0720);
}

// A comma with a wrap pending starts the next line instead of padding.
TEST_F(PrintTest, CommaAfterAFullLineStartsTheNextLine) {
    console::print_string(str(std::string(80, 'x')), 0);
    console::print_next_zone();
    expect_cursor(2, 1);
    EXPECT_EQ(dest().wrap_pending, 0);
    EXPECT_EQ(row_text(2), std::string(80, ' '));
}

// Stops are at 9, 17 and so on: column 8 goes to 9, and 9 goes to 17. In "ab\tc" the tab pads
// columns 3 to 8, so c lands on column 9.
TEST_F(PrintTest, TabsStopAfterMultiplesOfEight) {
    struct Case {
        int32_t column, expected_column;
    };
    for (Case c : {Case{1, 9}, Case{9, 17}, Case{8, 9}, Case{2, 9}, Case{16, 17}}) {
        SCOPED_TRACE(c.column);
        locate(4, c.column);
        console::print_string(str("\t"), 0);
        expect_cursor(4, c.expected_column);
    }
    locate(4, 1);
    console::print_string(str("ab\tc"), 0);
    EXPECT_EQ(row_text(4).substr(0, 10), "ab      c ");
}

// Rows 1 to 25 hold A to Y. A newline on row 24 moves rows 1 to 24 up one and blanks row 24, while
// row 25 lies outside the window and keeps Y.
TEST_F(PrintTest, NewlineOnTheLastWindowRowScrollsOnlyTheWindow) {
    for (int32_t row = 1; row <= 25; ++row) {
        locate(row, 1);
        console::print_string(str(std::string(3, char('A' + row - 1))), 0);
    }
    locate(24, 5);
    console::text_newline();
    expect_cursor(24, 1);
    EXPECT_EQ(row_text(1).substr(0, 3), "BBB");
    EXPECT_EQ(row_text(23).substr(0, 3), "XXX");
    for (int32_t col = 1; col <= 80; ++col) EXPECT_EQ(cell(24, col), 0x0720);
    EXPECT_EQ(row_text(25).substr(0, 4), "YYY ");
}

// Five of the six newlines move the cursor from row 5 to row 10, and the sixth scrolls rows 5 to
// 10 up one. Row 5 then shows f, row 10 is blank, and rows 4 and 11 are untouched.
TEST_F(PrintTest, ViewPrintWindowScrollsAlone) {
    for (int32_t row = 1; row <= 25; ++row) {
        locate(row, 1);
        console::print_string(str(std::string(1, char('a' + row - 1))), 0);
    }
    console::view_print(5, 10, 1);
    expect_cursor(5, 1);
    console::print_string(str("\n\n\n\n\n\n"), 0);  // six newlines from row 5: one scroll
    expect_cursor(10, 1);
    EXPECT_EQ(row_text(4)[0], 'd');
    EXPECT_EQ(row_text(5)[0], 'f');
    EXPECT_EQ(row_text(9)[0], 'j');
    EXPECT_EQ(row_text(10)[0], ' ');
    EXPECT_EQ(row_text(11)[0], 'k');
}

// Each bad pair raises 5 and leaves the window at 1 to 24 and the cursor at 7,9. The 0,0,0 call
// sets the window to rows 1 to 25, clears the pending wrap and homes the cursor; 25,25 is then an
// accepted one-row window.
TEST_F(PrintTest, ViewPrintRejectsRowsOutsideTheScreen) {
    struct Case {
        int32_t top, bottom;
    };
    for (Case c : {Case{0, 5}, Case{5, 4}, Case{1, 26}, Case{-1, 3}, Case{26, 26}}) {
        SCOPED_TRACE(c.top);
        locate(7, 9);
        console::view_print(c.top, c.bottom, 1);
        EXPECT_EQ(run_state.error_code, 5);
        run_state.error_code = 0;
        EXPECT_EQ(dest().view_top, 1);
        EXPECT_EQ(dest().view_bottom, 24);
        expect_cursor(7, 9);
    }
    dest().wrap_pending = 1;
    console::view_print(0, 0, 0);
    EXPECT_EQ(dest().view_top, 1);
    EXPECT_EQ(dest().view_bottom, 25);
    EXPECT_EQ(dest().wrap_pending, 0);
    expect_cursor(1, 1);
    console::view_print(25, 25, 1);
    EXPECT_EQ(run_state.error_code, 0);
    expect_cursor(25, 1);
}

// With error_code set, the print, zone and window calls return without writing cells or moving the
// cursor.
TEST_F(PrintTest, NothingChangesWhileAnErrorIsPending) {
    locate(3, 10);
    run_state.error_code = 6;
    console::print_string(str("hello"), 1);
    console::print_next_zone();  // must return, not wait for a cursor that never moves
    console::view_print(2, 3, 1);
    expect_cursor(3, 10);
    EXPECT_EQ(row_text(3), std::string(80, ' '));
    EXPECT_EQ(dest().view_bottom, 24);
}

// 0x1C moves right and wraps from column 80 to the next row, but stops at 24,80. 0x1D moves left
// and back to column 80 of the row above, but not from 1,1 or on row 25. 0x1E moves up and 0x1F
// moves down within rows 1 to 24; 0x0B goes home, and CR starts the next line. None of them writes
// a cell.
TEST_F(PrintTest, CursorControlCharacters) {
    struct Case {
        std::string text;
        int32_t row, column;  // starting position
        int32_t expected_row, expected_column;
    };
    const Case cases[] = {
        {"\x1C", 3, 5, 3, 6},     {"\x1C", 3, 80, 4, 1},  {"\x1C", 24, 80, 24, 80},
        {"\x1C", 24, 79, 24, 80}, {"\x1D", 3, 5, 3, 4},   {"\x1D", 3, 1, 2, 80},
        {"\x1D", 1, 1, 1, 1},     {"\x1D", 25, 1, 25, 1}, {"\x1E", 3, 5, 2, 5},
        {"\x1E", 1, 5, 1, 5},     {"\x1E", 25, 5, 25, 5}, {"\x1F", 3, 5, 4, 5},
        {"\x1F", 24, 5, 24, 5},   {"\x0B", 9, 9, 1, 1},   {"\r", 3, 5, 4, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.text[0]));
        SCOPED_TRACE(c.column);
        locate(c.row, c.column);
        console::print_string(str(c.text), 0);
        expect_cursor(c.expected_row, c.expected_column);
    }
    for (int32_t row = 1; row <= 25; ++row) EXPECT_EQ(row_text(row), std::string(80, ' '));
}

// Background 1 gives attribute 0x17. Form feed blanks window rows 3 to 6 and row 25 in that
// attribute, while rows 2 and 7 keep their q (0x71).
TEST_F(PrintTest, FormFeedClearsTheWindowAndTheBottomRow) {
    dest().background = 1;
    for (int32_t row = 1; row <= 25; ++row) {
        locate(row, 1);
        console::print_string(str("q"), 0);
    }
    console::view_print(3, 6, 1);
    console::print_string(str("\x0C"), 0);
    expect_cursor(3, 1);
    EXPECT_EQ(cell(2, 1), 0x1771);
    EXPECT_EQ(cell(3, 1), 0x1720);
    EXPECT_EQ(cell(6, 80), 0x1720);
    EXPECT_EQ(cell(7, 1), 0x1771);
    EXPECT_EQ(cell(25, 1), 0x1720);
}

// BEL asks for one 250 ms pause and leaves the cursor and cells alone.
TEST_F(PrintTest, BellPausesAndPrintsNothing) {
    locate(2, 2);
    console::print_string(str("\a"), 0);
    EXPECT_EQ(bell_pauses, std::vector<int32_t>{250});
    expect_cursor(2, 2);
    EXPECT_EQ(row_text(2), std::string(80, ' '));
}

// With the switch set, BEL and CR are drawn as glyphs 7 and 13 and advance the cursor, and no
// pause is asked for.
TEST_F(PrintTest, ControlCharactersAsGlyphs) {
    console::print_switches.control_chars_as_glyphs = 1;
    console::print_string(str("\a\r"), 0);
    EXPECT_EQ(cell(1, 1), 0x0707);
    EXPECT_EQ(cell(1, 2), 0x070D);
    expect_cursor(1, 3);
    EXPECT_TRUE(bell_pauses.empty());
}

// Foreground 18 is 16 + 2: the 16 becomes the blink bit 0x80, background 1 goes into bits 4 to 6,
// and colour 2 is the low nibble, giving 0x92.
TEST_F(PrintTest, AttributeCarriesColoursAndBlink) {
    dest().foreground = 18;  // colour 2, blinking
    dest().background = 1;
    console::print_string(str("x"), 0);
    EXPECT_EQ(cell(1, 1), 0x9278);
}

// On a 20 x 5 text image the 21st m wraps to row 2, and the newline moves the cursor to row 3; row
// 2, column 1 is byte (20 + 0) * 2 = 40. The screen's own cursor and cells stay unchanged.
TEST_F(PrintTest, PrintGoesToAnOffScreenDestWithItsOwnPosition) {
    const int32_t h = screen::new_image(20, 5, 0, 1);
    screen::set_dest(h);
    console::print_string(str(std::string(21, 'm')), 1);
    EXPECT_EQ(screen::dest_image()->cursor_row, 3);
    EXPECT_EQ(screen::dest_image()->pixels[40], 'm');  // row 2, column 1
    screen::set_dest(0);
    expect_cursor(1, 1);
    EXPECT_EQ(row_text(1), std::string(80, ' '));
}

// In font 8 the 64 x 32 image holds 8 x 4 cells. The block fills pixels 0 to 7 on rows 0 to 7 and
// leaves pixel 8 alone. Seven spaces reach column 8 with a wrap pending, and pixel 63 on row 0
// takes background colour 1.
TEST_F(PrintTest, GlyphsOnAGraphicsImage) {
    const int32_t h = screen::new_image(64, 32, 13, 1);  // font 8: 8 x 4 cells
    screen::set_dest(h);
    ImageRecord& d = dest();
    d.background = 1;
    console::print_string(str("\xDB"), 0);  // full block
    EXPECT_EQ(d.cursor_column, 2);
    EXPECT_EQ(d.pixels[0], 15);
    EXPECT_EQ(d.pixels[7 * 64 + 7], 15);
    EXPECT_EQ(d.pixels[8], 0);
    console::print_string(str(std::string(7, ' ')), 0);
    EXPECT_EQ(d.cursor_column, 8);
    EXPECT_EQ(d.wrap_pending, 1);
    EXPECT_EQ(d.pixels[63], 1);
}

// Loaded fonts as the font loader would leave them: a narrow "i", a wide "W" and "☺", the
// rest 7 pixels; every code asked about is recorded.
std::vector<uint32_t> measured;
// Records every code measured and gives i 3 pixels, W 9, U+263A 11 and all others 7.
int32_t test_advance(const screen::LoadedFont&, uint32_t code) {
    measured.push_back(code);
    return code == 'i' ? 3 : code == 'W' ? 9 : code == 0x263A ? 11 : 7;
}
screen::LoadedFont test_font{test_advance};

constexpr int32_t Proportional = 32;         // 8 pixels high, glyphs of their own widths
constexpr int32_t ProportionalUnicode = 33;  // the same with 4-byte character codes
constexpr int32_t MonospaceUnicode = 34;     // 8 x 16 cells with 4-byte character codes

// Installs the shared font into slots 32 to 34 of the global table with their heights and flags;
// only the monospace slot gets a width.
void load_test_fonts() {
    using screen::fonts;
    for (const int32_t font : {Proportional, ProportionalUnicode, MonospaceUnicode})
        fonts.object[font] = &test_font;
    fonts.height[Proportional] = fonts.height[ProportionalUnicode] = 8;
    fonts.flags[ProportionalUnicode] = screen::FontUnicode;
    fonts.width[MonospaceUnicode] = 8;
    fonts.height[MonospaceUnicode] = 16;
    fonts.flags[MonospaceUnicode] = screen::FontMonospace | screen::FontUnicode;
}

// Characters as a font with 4-byte codes takes them: little-endian 32-bit values.
std::string wide(std::initializer_list<uint32_t> codes) {
    std::string bytes;
    for (const uint32_t c : codes)
        for (int shift = 0; shift < 32; shift += 8) bytes += char((c >> shift) & 0xFF);
    return bytes;
}

// A 320 x 40 mode 13 image printed in a proportional font: the print column is the pixel
// x + 1. Its pixels start in colour 5; the background colour is 2.
class ProportionalPrint : public PrintTest {
protected:
    // Every pixel starts at 5 and the background is 2, so any area the printer clears reads back
    // as 2.
    void SetUp() override {
        PrintTest::SetUp();
        load_test_fonts();
        measured.clear();
        const int32_t h = screen::new_image(320, 40, 13, 1);
        screen::font_set(Proportional, h, 1);
        screen::set_dest(h);
        std::memset(dest().pixels, 5, 320 * 40);
        dest().background = 2;
    }
    uint8_t pixel(int32_t x, int32_t y) { return dest().pixels[y * 320 + x]; }
};

// The first tab goes from x 0 to x 64 (column 65) and clears x 0 to 63 on the eight pixel rows of
// the text row. From column 300 no stop lies before x 320, so the row is cleared to x 319 and the
// line ends.
TEST_F(ProportionalPrint, TabsStopEverySixtyFourPixelsClearingTheWay) {
    console::print_string(str("\t"), 0);
    expect_cursor(1, 65);
    for (int32_t y = 0; y < 8; ++y) {
        EXPECT_EQ(pixel(0, y), 2);
        EXPECT_EQ(pixel(63, y), 2);
        EXPECT_EQ(pixel(64, y), 5);
    }
    EXPECT_EQ(pixel(0, 8), 5);            // the next text row is untouched
    console::print_string(str("\t"), 0);  // a second tab goes on to the next stop
    expect_cursor(1, 129);
    EXPECT_EQ(pixel(127, 0), 2);

    locate(1, 300);  // no stop left on the row: cleared to the edge, and the line ends
    console::print_string(str("\t"), 0);
    expect_cursor(2, 1);
    EXPECT_EQ(pixel(319, 7), 2);
}

// Stops fall at x 112 and 224 (columns 113 and 225). The next one, 336, is past 320, so the row is
// cleared to the edge and a new line starts.
TEST_F(ProportionalPrint, CommasStopEveryHundredAndTwelvePixels) {
    console::print_next_zone();
    expect_cursor(1, 113);
    console::print_next_zone();
    expect_cursor(1, 225);
    EXPECT_EQ(pixel(223, 3), 2);
    EXPECT_EQ(pixel(224, 3), 5);
    console::print_next_zone();  // 336 is past the edge
    expect_cursor(2, 1);
    EXPECT_EQ(pixel(319, 3), 2);
}

// i and W advance 3 + 9 = 12 pixels, to column 13. From x 311 the W ends exactly at x 319, so the
// cursor stays at column 320 with a wrap pending. From x 312 it would overrun, so it is drawn at x
// 0 of row 2 and the cursor ends at column 10.
TEST_F(ProportionalPrint, GlyphsAdvanceByTheirWidthAndWrapWhenTheyWouldNotFit) {
    console::print_string(str("iW"), 0);
    expect_cursor(1, 1 + 3 + 9);

    locate(1, 312);  // x 311: "W" ends exactly at the right edge
    console::print_string(str("W"), 0);
    expect_cursor(1, 320);
    EXPECT_EQ(dest().wrap_pending, 1);

    dest().wrap_pending = 0;
    locate(1, 313);  // x 312: "W" would end a pixel past it, so it starts the next line
    console::print_string(str("W"), 0);
    expect_cursor(2, 10);
}

// Three i's are 9 pixels and end at x 319 from x 311, so they fit; four need 12 pixels and start a
// new line.
TEST_F(ProportionalPrint, PrintFitMeasuresTheItemInPixels) {
    locate(1, 312);
    console::print_fit(str("iii"));  // 9 pixels from x 311: fits exactly
    expect_cursor(1, 312);
    console::print_fit(str("iiii"));
    expect_cursor(2, 1);
}

// Bytes are taken four at a time, so the trailing 2-byte fragment is neither measured nor drawn:
// 11 + 7 pixels gives column 19. Code 9 is a tab to x 64, while U+0109 is measured as a 7-pixel
// glyph, giving column 72.
TEST_F(ProportionalPrint, FourByteCodesAreMeasuredAndInterpretedWhole) {
    screen::font_set(ProportionalUnicode, 0, 0);  // resets the cursor to the top
    // A smiley, "A", a tab, U+0109 (low byte 9 but no tab), and a 2-byte fragment.
    console::print_string(str(wide({0x263A, 'A'}) + std::string("\x41\x00", 2)), 0);
    EXPECT_EQ(measured, (std::vector<uint32_t>{0x263A, 'A'}));
    expect_cursor(1, 1 + 11 + 7);
    console::print_string(str(wide({9, 0x0109})), 0);
    expect_cursor(1, 65 + 7);
    EXPECT_EQ(measured.back(), 0x0109u);
}

// On a text image, codes are mapped to code-page cells: U+263A to 1, U+00E9 to 0x82, and a code
// with no cell to '?' (0x3F). print_fit counts two characters, which fit at column 5, and the
// comma pads to column 15.
TEST_F(PrintTest, FourByteCodesOnATextImageBecomeCodePageCells) {
    load_test_fonts();
    const int32_t h = screen::new_image(80, 25, 0, 1);
    screen::font_set(MonospaceUnicode, h, 1);
    screen::set_dest(h);
    // A smiley (code 1), "A", e acute (code 0x82) and a character the code page lacks.
    console::print_string(str(wide({0x263A, 'A', 0x00E9, 0x4E2D})), 0);
    EXPECT_EQ(cell(1, 1), 0x0701);
    EXPECT_EQ(cell(1, 2), 0x0741);
    EXPECT_EQ(cell(1, 3), 0x0782);
    EXPECT_EQ(cell(1, 4), 0x073F);
    expect_cursor(1, 5);
    console::print_fit(str(wide({'x', 'y'})));  // two characters, not eight bytes
    expect_cursor(1, 5);
    console::print_next_zone();  // padded with spaces of the font's width
    expect_cursor(1, 15);
    EXPECT_EQ(cell(1, 14), 0x0720);
}

// A table row as the schedule prints it: label, comma, a number with its sign space and
// trailing space, end of statement.
TEST_F(PrintTest, ScheduleRowsReadBackFromTheCells) {
    // The label is followed by a comma to column 15 and then the value, with its sign space and
    // trailing space. blank_string with a newline ends the row, so the space before 645.2345 is
    // column 15 and the 6 (0x36) is column 16.
    struct Row {
        std::string label, value, line;
    };
    const Row rows[] = {
        {"10: 0", " 645.2345 ", "10: 0          645.2345"},
        {"10: 10", " 12 ", "10: 10         12"},
        {"11: 30", "-7.5 ", "11: 30        -7.5"},
    };
    for (const Row& r : rows) {
        for (const std::string& item : {r.label}) {
            console::print_fit(str(item));
            console::print_string(str(item), 0);
        }
        console::print_next_zone();
        console::print_fit(str(r.value));
        console::print_string(str(r.value), 0);
        console::print_string(values::blank_string, 1);
    }
    for (size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(rows[i].label);
        std::string expected = rows[i].line;
        expected.resize(80, ' ');
        EXPECT_EQ(row_text(int32_t(i) + 1), expected);
    }
    EXPECT_EQ(cell(1, 15), 0x0720);
    EXPECT_EQ(cell(1, 16), 0x0736);
    expect_cursor(4, 1);
}

}  // namespace
