// CIRCLE against pictures worked out by hand: for each column where the curve is flatter
// than 45 degrees the nearest row, elsewhere for each row the nearest column.
#include <numbers>

#include "tests/drawing/drawing_fixture.h"

namespace drawing_test {
namespace {

using namespace drawing;
// Arc angles are in radians, so the table's quarter and half turns are fractions of Pi.
constexpr double Pi = std::numbers::pi;

// One row of the table. Radius, start, end and aspect go straight to circle, and present holds the
// flags saying which of them count as given. Expected lists the nine rows, with '1' for colour 1
// and '.' for an untouched pixel.
struct CircleCase {
    const char* name;
    double radius, start, end, aspect;
    int32_t present;
    Picture expected;
};

// Each table row runs as its own test on a new DrawingTest fixture.
class CircleTable : public DrawingTest, public ::testing::WithParamInterface<CircleCase> {};

// Centre (4, 4) of a 9 x 9 image.
TEST_P(CircleTable, DrawsTheHandCheckedPixels) {
    // GetParam hands this instance its row of the table below.
    const CircleCase& c = GetParam();
    // A 9 x 9 canvas puts the centre (4, 4) four pixels from every edge, so radii up to 4 stay
    // inside.
    screen::ImageRecord& r = canvas(9, 9);
    // ColourGiven is added to every row's flags so colour 1 is drawn, which the expected pictures
    // write as '1'.
    circle(4, 4, c.radius, 1, c.start, c.end, c.aspect, c.present | ColourGiven);
    EXPECT_EQ(picture(r), c.expected);
    // No row in the table is out of range, so none may leave an error pending.
    EXPECT_EQ(pending_error(), 0);
}

// Every row sets the aspect-given flag, so its own aspect is used instead of the screen's. Aspect
// 1 gives round circles, 0.5 halves the y radius, and 2 moves the radius to y.
constexpr int32_t Round = CircleAspectGiven;

// The name generator labels each instance with its row's name, which gtest requires to hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Circles, CircleTable,
    ::testing::Values(CircleCase{"RadiusZero",
                                 0,
                                 0,
                                 0,
                                 1,
                                 Round,
                                 {".........", ".........", ".........", ".........", "....1....",
                                  ".........", ".........", ".........", "........."}},
                      CircleCase{"RadiusOne",
                                 1,
                                 0,
                                 0,
                                 1,
                                 Round,
                                 {".........", ".........", ".........", "....1....", "...1.1...",
                                  "....1....", ".........", ".........", "........."}},
                      CircleCase{"RadiusTwo",
                                 2,
                                 0,
                                 0,
                                 1,
                                 Round,
                                 {".........", ".........", "...111...", "..1...1..", "..1...1..",
                                  "..1...1..", "...111...", ".........", "........."}},
                      CircleCase{"RadiusThree",
                                 3,
                                 0,
                                 0,
                                 1,
                                 Round,
                                 {".........", "...111...", "..1...1..", ".1.....1.", ".1.....1.",
                                  ".1.....1.", "..1...1..", "...111...", "........."}},
                      // Aspect 1/2: x radius 4, y radius 2.
                      CircleCase{"Ellipse",
                                 4,
                                 0,
                                 0,
                                 0.5,
                                 Round,
                                 {".........", ".........", "..11111..", ".1.....1.", "1.......1",
                                  ".1.....1.", "..11111..", ".........", "........."}},
                      // Aspect 2: the radius goes to y; x radius 1.
                      CircleCase{"TallEllipse",
                                 2,
                                 0,
                                 0,
                                 2,
                                 Round,
                                 {".........", ".........", "....1....", "...1.1...", "...1.1...",
                                  "...1.1...", "....1....", ".........", "........."}},
                      // From 0 to pi/2: the upper right quarter.
                      CircleCase{"QuarterArc",
                                 3,
                                 0,
                                 Pi / 2,
                                 1,
                                 Round | CircleStartGiven | CircleEndGiven,
                                 {".........", "....11...", "......1..", ".......1.", ".......1.",
                                  ".........", ".........", ".........", "........."}},
                      // From just below 3/2 pi round through 0 to pi/2: the right half.
                      CircleCase{"ArcThroughZero",
                                 2,
                                 4.7,
                                 Pi / 2,
                                 1,
                                 Round | CircleStartGiven | CircleEndGiven,
                                 {".........", ".........", "....11...", "......1..", "......1..",
                                  "......1..", "....11...", ".........", "........."}},
                      // Negative angles: the upper left quarter with both radius lines.
                      CircleCase{"Sector",
                                 2,
                                 -Pi / 2,
                                 -Pi,
                                 1,
                                 Round | CircleStartGiven | CircleEndGiven,
                                 {".........", ".........", "...11....", "..1.1....", "..111....",
                                  ".........", ".........", ".........", "........."}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DrawingTest, CircleTakesTheScreensAspectAndRejectsAnglesBeyondTwoPi) {
    // 320 x 200 pixels on a 4:3 screen: the y radius is 5/6 of the x radius.
    screen::ImageRecord& r = canvas(320, 200);
    // Aspect 0 without the aspect-given flag takes the screen's aspect: x radius 12 and y radius
    // 12 x 5/6 = 10. The curve therefore meets row 100 at columns 112 and 88 and column 100 at
    // rows 90 and 110, leaving row 89 untouched.
    circle(100, 100, 12, 3, 0, 0, 0, ColourGiven);
    EXPECT_EQ(r.pixels[100 * 320 + 112], 3);
    EXPECT_EQ(r.pixels[100 * 320 + 88], 3);
    EXPECT_EQ(r.pixels[90 * 320 + 100], 3);
    EXPECT_EQ(r.pixels[110 * 320 + 100], 3);
    EXPECT_EQ(r.pixels[89 * 320 + 100], 0);
    // Afterwards point_coordinate(0) reads 100, the centre's x, not 112 where the curve meets row
    // 100.
    EXPECT_FLOAT_EQ(point_coordinate(0), 100);
    // A start angle of 7 exceeds 2 pi (about 6.28) and leaves error 5 pending. Clearing it lets
    // the next call's error be told apart.
    circle(100, 100, 12, 3, 7, 0, 0, ColourGiven | CircleStartGiven);
    EXPECT_EQ(pending_error(), 5);
    clear_error();
    // A negative radius is rejected with the same error 5.
    circle(100, 100, -1, 3, 0, 0, 0, ColourGiven);
    EXPECT_EQ(pending_error(), 5);
}

}  // namespace
}  // namespace drawing_test
