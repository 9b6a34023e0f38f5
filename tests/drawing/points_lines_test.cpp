// PSET, PRESET, POINT and LINE against pictures worked out by hand.
#include <cmath>
#include <numbers>

#include "drawing/private/canvas.h"
#include "tests/drawing/drawing_fixture.h"

namespace drawing_test {
namespace {

using namespace drawing;

TEST_F(DrawingTest, PsetAndPresetPlotWithTheirDefaultsStepAndColours) {
    screen::ImageRecord& r = canvas(5, 3);
    pset(0, 0, 0, 0);            // foreground 15
    // The step counts from the last point, (0, 0).
    pset(1, 0, 0, StepGiven);    // one to the right of the last point
    pset(2, 1, 4, ColourGiven);  // colour 4, and 4 stays the drawing colour
    // The step counts from (2, 1), the last point, and with no colour given it uses 4, the drawing
    // colour the last call left.
    pset(1, 1, 0, StepGiven);    // (3, 2) in colour 4
    r.background = 2;
    preset(4, 0, 0, 0);  // the background
    preset(0, 2, 9, ColourGiven);
    EXPECT_EQ(picture(r), (Picture{"ff..2", "..4..", "9..4."}));
    EXPECT_EQ(pending_error(), 0);
    EXPECT_EQ(point(2, 1), 4);
    EXPECT_EQ(point(5, 1), -1);  // off the image
    // point_coordinate gives the last point in pixels: (0, 2), from the second PRESET.
    EXPECT_FLOAT_EQ(point_coordinate(0), 0);
    EXPECT_FLOAT_EQ(point_coordinate(1), 2);
}

TEST_F(DrawingTest, CoordinatesRoundHalvesUpAndPixelsBeyondSixteenBitsRaise6) {
    screen::ImageRecord& r = canvas(4, 4);
    struct Case {
        double x;
        int32_t origin, pixel, error;
    };
    // Halves round up toward positive infinity, so 0.5 gives 1, -0.5 gives 0 and -1.5 gives -1,
    // while other values round to nearest, so -2.7 gives -3. The origin is added first: 2.5 + 10 =
    // 12.5 gives 13. A pixel outside -32768 to 32767, or NaN, raises error 6: 32667.5 + 100 =
    // 32767.5 rounds to 32768.
    const Case cases[] = {
        {0.49, 0, 0, 0},          {0.5, 0, 1, 0},          {-0.5, 0, 0, 0},
        {-0.51, 0, -1, 0},        {-1.5, 0, -1, 0},        {-2.7, 0, -3, 0},
        {2.5, 10, 13, 0},         {32767.49, 0, 32767, 0}, {32767.5, 0, 0, 6},
        {-32768.5, 0, -32768, 0}, {-32768.51, 0, 0, 6},    {32667.4, 100, 32767, 0},
        {32667.5, 100, 0, 6},     {-32869, 100, 0, 6},     {std::nan(""), 0, 0, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << " from " << c.origin);
        r.view_origin_x = r.view_origin_y = c.origin;
        int32_t px = 0, py = 0;
        // point_to_pixel returns true exactly when it raised no error, and px is only compared on
        // success.
        EXPECT_EQ(point_to_pixel(r, c.x, 0, px, py), c.error == 0);
        EXPECT_EQ(pending_error(), c.error);
        if (c.error == 0) {
            EXPECT_EQ(px, c.pixel);
        }
        clear_error();
    }
}

TEST_F(DrawingTest, ColoursAboveTheRangeGiveTheHighestAndBeyond255Raise5) {
    screen::ImageRecord& r = canvas(3, 1, 1);  // four colours
    // Colours up to 255 that exceed the mode's range are clamped to the highest, so 7 becomes 3.
    pset(0, 0, 7, ColourGiven);
    EXPECT_EQ(r.pixels[0], 3);
    pset(1, 0, 256, ColourGiven);
    EXPECT_EQ(pending_error(), 5);
    // A refused colour leaves the pixel untouched.
    EXPECT_EQ(r.pixels[1], 0);
    clear_error();
    // Negative colours are refused just like 256.
    pset(1, 0, -1, ColourGiven);
    EXPECT_EQ(pending_error(), 5);
    clear_error();
    pset(40000, 0, 1, ColourGiven);  // beyond the pixel range
    EXPECT_EQ(pending_error(), 6);
}

TEST_F(DrawingTest, NothingIsDrawnWhileAnErrorIsPendingOrOnATextScreen) {
    screen::ImageRecord& r = canvas(3, 1);
    // With error 9 pending, both calls must return before drawing anything.
    runtime::error_raise(9);
    pset(0, 0, 0, 0);
    line(0, 0, 2, 0, 1, 0, 0, LineFirstGiven);
    EXPECT_EQ(picture(r), (Picture{"..."}));
    clear_error();
    screen::set_dest(0);  // the text page
    pset(0, 0, 0, 0);
    // The text page is not a graphics image, so PSET raises 5.
    EXPECT_EQ(pending_error(), 5);
}

struct LineCase {
    const char* name;
    double x1, y1, x2, y2;
    // present holds the flags for optional parts; LineFirstGiven is added in the test because
    // every case gives its start point.
    int32_t box, style, present;
    Picture expected;
};

class LineTable : public DrawingTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(LineTable, DrawsTheHandCheckedPixels) {
    const LineCase& c = GetParam();
    screen::ImageRecord& r = canvas(6, 4);
    r.draw_colour = 1;
    // Colour 0 is passed without ColourGiven, so the line uses draw_colour 1.
    line(c.x1, c.y1, c.x2, c.y2, 0, c.box, c.style, c.present | LineFirstGiven);
    EXPECT_EQ(picture(r), c.expected);
    EXPECT_EQ(pending_error(), 0);
}

// Shallow and ShallowBackwards join the same points but break the half-way ties differently:
// forward lights (1, 0) and (3, 1), backward lights (1, 1) and (3, 2). SecondStep draws from (1,
// 1) to (1 + 2, 1 + 0).
INSTANTIATE_TEST_SUITE_P(
    Lines, LineTable,
    ::testing::Values(
        LineCase{"Horizontal", 1, 1, 4, 1, 0, 0, 0, {"......", ".1111.", "......", "......"}},
        LineCase{"Vertical", 2, 3, 2, 0, 0, 0, 0, {"..1...", "..1...", "..1...", "..1..."}},
        LineCase{"Diagonal", 0, 0, 3, 3, 0, 0, 0, {"1.....", ".1....", "..1...", "...1.."}},
        LineCase{"Shallow", 0, 0, 4, 2, 0, 0, 0, {"11....", "..11..", "....1.", "......"}},
        LineCase{"ShallowBackwards", 4, 2, 0, 0, 0, 0, 0, {"1.....", ".11...", "...11.", "......"}},
        LineCase{"Steep", 0, 0, 1, 3, 0, 0, 0, {"1.....", "1.....", ".1....", ".1...."}},
        LineCase{"OnePoint", 3, 2, 3, 2, 0, 0, 0, {"......", "......", "...1..", "......"}},
        LineCase{
            "ClippedAtTheImage", -3, 1, 9, 1, 0, 0, 0, {"......", "111111", "......", "......"}},
        LineCase{"Box", 1, 0, 4, 3, LineBoxOutline, 0, 0, {".1111.", ".1..1.", ".1..1.", ".1111."}},
        LineCase{"BoxCornersSwapped",
                 4,
                 3,
                 1,
                 0,
                 LineBoxOutline,
                 0,
                 0,
                 {".1111.", ".1..1.", ".1..1.", ".1111."}},
        LineCase{
            "FilledBox", 1, 1, 3, 2, LineBoxFilled, 0, 0, {"......", ".111..", ".111..", "......"}},
        // &HCCCC: two pixels on, two off, from the top bit.
        LineCase{"Style",
                 0,
                 0,
                 5,
                 0,
                 0,
                 0xCCCC,
                 LineStyleGiven,
                 {"11..11", "......", "......", "......"}},
        // The style runs on from one side of the box to the next: top, bottom, left, right.
        LineCase{"StyledBox",
                 0,
                 0,
                 2,
                 2,
                 LineBoxOutline,
                 0xAAAA,
                 LineStyleGiven,
                 {"1.1...", "1.....", ".1....", "......"}},
        LineCase{"SecondStep",
                 1,
                 1,
                 2,
                 0,
                 0,
                 0,
                 LineSecondStep,
                 {"......", ".111..", "......", "......"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DrawingTest, LineStartsAtTheLastPointAndLeavesItAtItsEnd) {
    screen::ImageRecord& r = canvas(6, 3);
    pset(0, 0, 2, ColourGiven);
    line(0, 0, 3, 0, 0, 0, 0, 0);                             // LINE -(3, 0): from (0, 0), colour 2
    line(0, 0, 2, 2, 5, 0, 0, ColourGiven | LineSecondStep);  // LINE -STEP(2, 2), 5
    // The second line starts at (3, 0), the first one's end, so colour 5 overwrites that pixel; it
    // ends at (3 + 2, 0 + 2) = (5, 2), the new last point.
    EXPECT_EQ(picture(r), (Picture{"2225..", "....5.", ".....5"}));
    EXPECT_FLOAT_EQ(point_coordinate(0), 5);
    EXPECT_FLOAT_EQ(point_coordinate(1), 2);
}

}  // namespace
}  // namespace drawing_test
