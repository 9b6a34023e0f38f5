// VIEW, WINDOW, PMAP and POINT(n): where program coordinates land, and clipping.
#include "tests/drawing/drawing_fixture.h"

namespace drawing_test {
namespace {

using namespace drawing;

TEST_F(DrawingTest, ViewMovesTheOriginAndClipsEveryPrimitive) {
    screen::ImageRecord& r = canvas(7, 6);
    view(2, 1, 4, 3, 0, 9, ViewRectGiven | ViewBorderGiven);
    pset(0, 0, 1, ColourGiven);                                    // at (2, 1)
    line(-5, 2, 20, 2, 2, 0, 0, LineFirstGiven | ColourGiven);     // clipped to the view
    circle(1, 1, 3, 3, 0, 0, 1, ColourGiven | CircleAspectGiven);  // entirely outside it
    EXPECT_EQ(picture(r),
              (Picture{".99999.", ".91..9.", ".9...9.", ".92229.", ".99999.", "......."}));
    EXPECT_EQ(point(0, 0), 1);
    EXPECT_EQ(point(3, 0), -1);  // outside the view
    // VIEW SCREEN keeps the image's coordinates.
    view(2, 1, 4, 3, 0, 0, ViewRectGiven | ViewScreen);
    pset(0, 0, 5, ColourGiven);
    pset(3, 2, 5, ColourGiven);
    EXPECT_EQ(r.pixels[0], 0);
    EXPECT_EQ(r.pixels[2 * 7 + 3], 5);
    // VIEW alone: the whole image again.
    view(0, 0, 0, 0, 0, 0, 0);
    pset(0, 0, 6, ColourGiven);
    EXPECT_EQ(r.pixels[0], 6);
    view(0, 0, 7, 2, 0, 0, ViewRectGiven);  // beyond the image
    EXPECT_EQ(pending_error(), 5);
}

TEST_F(DrawingTest, ViewFillsWithItsColour) {
    screen::ImageRecord& r = canvas(4, 3);
    view(1, 1, 2, 2, 3, 0, ViewRectGiven | ViewColourGiven);
    EXPECT_EQ(picture(r), (Picture{"....", ".33.", ".33."}));
    EXPECT_FLOAT_EQ(point_coordinate(0), 1);  // the middle of the view, in view coordinates
}

TEST_F(DrawingTest, WindowMapsProgramCoordinatesOntoTheView) {
    // An 11 x 11 image: WINDOW (0, 0)-(100, 100) puts y = 0 at the bottom row.
    screen::ImageRecord& r = canvas(11, 11);
    window(0, 0, 100, 100, WindowRectGiven);
    pset(0, 0, 1, ColourGiven);
    pset(100, 100, 2, ColourGiven);
    pset(50, 30, 3, ColourGiven);
    EXPECT_EQ(r.pixels[10 * 11 + 0], 1);
    EXPECT_EQ(r.pixels[0 * 11 + 10], 2);
    EXPECT_EQ(r.pixels[7 * 11 + 5], 3);
    EXPECT_FLOAT_EQ(point_coordinate(0), 5);
    EXPECT_FLOAT_EQ(point_coordinate(1), 7);
    EXPECT_FLOAT_EQ(point_coordinate(2), 50);
    EXPECT_FLOAT_EQ(point_coordinate(3), 30);
    EXPECT_EQ(point(50, 30), 3);
    struct Case {
        double value;
        int32_t n;
        float expected;
    };
    for (const Case& c : {Case{0, 0, 0}, Case{100, 0, 10}, Case{0, 1, 10}, Case{100, 1, 0},
                          Case{10, 2, 100}, Case{10, 3, 0}, Case{3, 3, 70}}) {
        EXPECT_FLOAT_EQ(pmap(c.value, c.n), c.expected) << c.value << " " << c.n;
    }
    // WINDOW SCREEN: y grows downward.
    window(0, 0, 100, 100, WindowRectGiven | WindowScreen);
    EXPECT_FLOAT_EQ(pmap(0, 1), 0);
    EXPECT_FLOAT_EQ(pmap(30, 1), 3);
    // Inside a view the window spans the view.
    view(1, 1, 5, 5, 0, 0, ViewRectGiven);
    EXPECT_FLOAT_EQ(pmap(100, 0), 4);
    line(0, 0, 100, 0, 7, 0, 0, LineFirstGiven | ColourGiven);
    EXPECT_EQ(picture(r)[1], ".77777.....");
    // WINDOW alone: back to pixels.
    window(0, 0, 0, 0, 0);
    EXPECT_FLOAT_EQ(pmap(3, 0), 3);
    pmap(1, 4);
    EXPECT_EQ(pending_error(), 5);
    clear_error();
    window(1, 1, 1, 5, WindowRectGiven);
    EXPECT_EQ(pending_error(), 5);
}

}  // namespace
}  // namespace drawing_test
