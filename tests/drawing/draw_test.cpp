// DRAW: each command against a hand-drawn picture, the errors, and random macros.
#include <cmath>
#include <random>

#include "tests/drawing/drawing_fixture.h"

namespace drawing_test {
namespace {

using namespace drawing;

// One row of the table: name becomes the test's suffix, macro is the DRAW string and expected is
// the whole 7 x 7 picture in the fixture's symbols.
struct DrawCase {
    const char* name;
    const char* macro;
    Picture expected;
};

class DrawTable : public DrawingTest, public ::testing::WithParamInterface<DrawCase> {};

// Each macro starts at (3, 3) of a 7 x 7 image in colour 1.
TEST_P(DrawTable, DrawsTheHandCheckedPixels) {
    const DrawCase& c = GetParam();
    screen::ImageRecord& r = canvas(7, 7);
    r.draw_colour = 1;
    // (3, 3) is the centre of the image, leaving three pixels of room in every direction for the
    // single commands.
    r.pen_x = r.pen_y = 3;
    // The macro is handed over as a temporary BASIC string, and the error code is checked before
    // the picture.
    draw(text(c.macro));
    EXPECT_EQ(pending_error(), 0);
    EXPECT_EQ(picture(r), c.expected);
}

// Lengths count steps and the start pixel is lit too, so R1 from (3, 3) sets (3, 3) and (4, 3).
// Under S8 one step covers two pixels; A1 and A2 turn R to up and to left, and TA-90 turns it
// down. In Colour, the D1 in colour 2 starts by overwriting (4, 3), the end of the R1 in colour 5.
// Paint outlines a box of 4 from (0, 0) to (2, 2), moves blank to (1, 1) and fills it with 6 up to
// border 4.
INSTANTIATE_TEST_SUITE_P(
    Commands, DrawTable,
    ::testing::Values(
        DrawCase{"Up",
                 "U2",
                 {".......", "...1...", "...1...", "...1...", ".......", ".......", "......."}},
        DrawCase{"Down",
                 "D2",
                 {".......", ".......", ".......", "...1...", "...1...", "...1...", "......."}},
        DrawCase{"Left",
                 "L3",
                 {".......", ".......", ".......", "1111...", ".......", ".......", "......."}},
        DrawCase{"Right",
                 "R1",
                 {".......", ".......", ".......", "...11..", ".......", ".......", "......."}},
        DrawCase{"Diagonals",
                 "E1F1G1H1",
                 {".......", ".......", "....1..", "...1.1.", "....1..", ".......", "......."}},
        DrawCase{"NoLengthIsOne",
                 "RD",
                 {".......", ".......", ".......", "...11..", "....1..", ".......", "......."}},
        DrawCase{"BlankMove",
                 "BR2R1",
                 {".......", ".......", ".......", ".....11", ".......", ".......", "......."}},
        DrawCase{"NoMoveReturns",
                 "NR2D1",
                 {".......", ".......", ".......", "...111.", "...1...", ".......", "......."}},
        DrawCase{"MoveTo",
                 "M5,5",
                 {".......", ".......", ".......", "...1...", "....1..", ".....1.", "......."}},
        DrawCase{"MoveBy",
                 "M+2,-1",
                 {".......", ".......", ".....1.", "...11..", ".......", ".......", "......."}},
        DrawCase{"AngleQuarter",
                 "A1R2",
                 {".......", "...1...", "...1...", "...1...", ".......", ".......", "......."}},
        DrawCase{"AngleHalf",
                 "A2R2",
                 {".......", ".......", ".......", ".111...", ".......", ".......", "......."}},
        DrawCase{"TurnAngle",
                 "TA-90R2",
                 {".......", ".......", ".......", "...1...", "...1...", "...1...", "......."}},
        DrawCase{"Scale",
                 "S8R1",
                 {".......", ".......", ".......", "...111.", ".......", ".......", "......."}},
        DrawCase{"Colour",
                 "C5R1C2D1",
                 {".......", ".......", ".......", "...52..", "....2..", ".......", "......."}},
        DrawCase{"Paint",
                 "BM0,0C4R2D2L2U2BF1P6,4",
                 {"444....", "464....", "444....", ".......", ".......", ".......", "......."}},
        DrawCase{"SpacesAndSemicolons",
                 " r 1 ; d1 ",
                 {".......", ".......", ".......", "...11..", "....1..", ".......", "......."}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DrawingTest, DrawTakesNumbersAndSubstringsFromVariables) {
    screen::ImageRecord& r = canvas(7, 3);
    r.draw_colour = 1;
    r.pen_x = 0;
    r.pen_y = 1;
    int16_t length = 3;
    values::BasicString* part = text("R1");
    // varptr_text gives a three-byte name for the variable at the given address; the macro uses it
    // as =name for a number and Xname for a sub-macro.
    values::BasicString* right = values::varptr_text(values::VariableKind::Integer, &length);
    values::BasicString* sub = values::varptr_text(values::VariableKind::String, &part);
    // The names are copied as exactly three bytes, so the length is checked first.
    ASSERT_EQ(right->length, 3);
    const std::string right_name(reinterpret_cast<char*>(right->text), 3);
    const std::string sub_name(reinterpret_cast<char*>(sub->text), 3);
    // The last R1 runs from x = 6 to x = 7, but x = 7 is beyond the 7-wide image, so only x = 6 is
    // lit.
    draw(text("R=" + right_name + "X" + sub_name + "BR2X" + sub_name));
    // R=length: 3; X part: 1 more; then a gap and R1 again.
    EXPECT_EQ(picture(r), (Picture{".......", "11111.1", "......."}));
    EXPECT_EQ(pending_error(), 0);
    // The same variable always has the same text.
    values::BasicString* again = values::varptr_text(values::VariableKind::Integer, &length);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(again->text), 3), right_name);
    // A name that names no variable.
    draw(text("X\x03\x7f\x7f"));
    EXPECT_EQ(pending_error(), 5);
}

TEST_F(DrawingTest, DrawRejectsUnknownCommandsAndArgumentsOutOfRange) {
    // Unknown commands, M and P with too few arguments, X with no name, and values out of range
    // such as A4, TA400, C256 and S300 must each raise error 5.
    for (const char* macro : {"Q", "A4", "M5", "M5,", "TA400", "TB", "C256", "S300", "P1", "X"}) {
        SCOPED_TRACE(macro);
        canvas(4, 4);
        draw(text(macro));
        const int32_t e = pending_error();
        EXPECT_TRUE(e == 5) << e;
        // Cleared each time, since a pending error stops all drawing, as the points tests check.
        clear_error();
    }
    canvas(4, 4);
    // A length of 99999 moves the pen beyond the sixteen-bit pixel range, which raises error 6
    // instead.
    draw(text("R99999"));
    EXPECT_EQ(pending_error(), 6);
}

TEST_F(DrawingTest, DrawOfRandomMacrosNeverCrashesOrRunsAway) {
    // A fixed seed makes the 2000 rounds the same on every run.
    std::mt19937 rng(42);
    const std::string alphabet = "UDLRFEGHMBNACSPTX0123456789+-,;= \x03\x02\x00";
    int32_t errors = 0;
    for (int round = 0; round < 2000; ++round) {
        // Images of 1 to 40 by 1 to 30 pixels, so many moves leave the image and must be clipped.
        screen::ImageRecord& r = canvas(int32_t(1 + rng() % 40), int32_t(1 + rng() % 30));
        std::string macro;
        // Macros of 0 to 39 random characters drawn from the command letters, digits, signs and
        // control bytes.
        const size_t n = rng() % 40;
        for (size_t i = 0; i < n; ++i) macro += alphabet[rng() % alphabet.size()];
        draw(text(macro));
        // Counts the macros that raised an error; the round must still finish either way.
        errors += pending_error() != 0;
        clear_error();
        // Pixels stay within the image's colours; the pen is a number.
        for (int32_t i = 0; i < r.width * r.height; ++i) ASSERT_LE(r.pixels[i], 255);
        ASSERT_FALSE(std::isnan(r.pen_x));
        // Each round frees its image so the canvases do not pile up in the image store.
        screen::free_image(screen::dest_handle(), 1);
    }
    // At least one error shows the random macros reached the error paths and not only the drawing
    // ones.
    EXPECT_GT(errors, 0);
}

}  // namespace
}  // namespace drawing_test
