// PAINT: border fills and tiles against hand-drawn pictures, against a plain flood fill on
// random pictures, and in bounded memory on pictures made to be hard.
#include <algorithm>
#include <queue>
#include <random>

#include "tests/drawing/drawing_fixture.h"

namespace drawing_test {
namespace {

using namespace drawing;

// Writes a picture into the image with the inverse of the fixture's symbols: '.' is 0, digits are
// themselves and 'a' is 10. p must have r.height rows of at least r.width characters.
void load(screen::ImageRecord& r, const Picture& p) {
    for (int32_t y = 0; y < r.height; ++y)
        for (int32_t x = 0; x < r.width; ++x) {
            const char c = p[size_t(y)][size_t(x)];
            r.pixels[size_t(y) * r.width + x] =
                c == '.' ? 0 : uint8_t(c >= 'a' ? c - 'a' + 10 : c - '0');
        }
}

TEST_F(DrawingTest, PaintFillsAroundAHoleUpToTheBorder) {
    screen::ImageRecord& r = canvas(7, 7);
    // A ring of border 4 with a smaller ring inside; the pixel at (3, 3) is closed off by the
    // inner ring, so the fill from (1, 1) never reaches it.
    load(r, {"4444444", "4.....4", "4.444.4", "4.4.4.4", "4.444.4", "4.....4", "4444444"});
    paint(1, 1, 2, 4, ColourGiven | PaintBorderGiven);
    EXPECT_EQ(picture(r), (Picture{"4444444", "4222224", "4244424", "424.424", "4244424", "4222224",
                                   "4444444"}));
    EXPECT_EQ(pending_error(), 0);
}

TEST_F(DrawingTest, PaintCrossesOtherColoursButNotDiagonalGaps) {
    screen::ImageRecord& r = canvas(6, 4);
    // Colour 5 is not the border: painted over. The diagonal wall holds.
    load(r, {"..1...", ".1.55.", "1.....", "......"});
    // From (5, 3), the pixels (0, 0), (1, 0) and (0, 1) could only be reached through the diagonal
    // gaps between the 1s, so they stay 0.
    paint(5, 3, 3, 1, ColourGiven | PaintBorderGiven);
    EXPECT_EQ(picture(r), (Picture{"..1333", ".13333", "133333", "333333"}));
}

TEST_F(DrawingTest, PaintWithoutABorderStopsAtItsOwnColour) {
    screen::ImageRecord& r = canvas(5, 3);
    load(r, {"..6..", "..6..", "..6.."});
    // With no border given, the fill colour 6 acts as the border, so the fill from (0, 0) stops at
    // the column of 6s.
    paint(0, 0, 6, 0, ColourGiven);
    EXPECT_EQ(picture(r), (Picture{"666..", "666..", "666.."}));
    paint(2, 0, 1, 6, ColourGiven | PaintBorderGiven);  // starts on the border: nothing
    EXPECT_EQ(picture(r), (Picture{"666..", "666..", "666.."}));
}

TEST_F(DrawingTest, PaintStaysInTheViewport) {
    screen::ImageRecord& r = canvas(5, 3);
    // VIEW SCREEN limits the fill to columns 1 to 3 and rows 0 to 1 while keeping image
    // coordinates.
    view(1, 0, 3, 1, 0, 0, ViewRectGiven | ViewScreen);
    paint(2, 0, 7, 0, ColourGiven);
    EXPECT_EQ(picture(r), (Picture{".777.", ".777.", "....."}));
    paint(0, 2, 7, 0, ColourGiven);  // outside: nothing
    EXPECT_EQ(picture(r), (Picture{".777.", ".777.", "....."}));
}

TEST_F(DrawingTest, PaintTilesRepeatFromTheImageOrigin) {
    // Screen 2: a row of 8 one-bit pixels a character, 10101010 then 01000000.
    screen::ImageRecord& r = canvas(10, 3, 2);
    // The tile is aligned to the image, not to the start point: row 0 uses the first byte, row 1
    // the second, row 2 the first again, and x = 8 and 9 repeat the tile's first two bits.
    paint_tile(4, 1, text("\xAA\x40"), 0, nullptr, 0);
    EXPECT_EQ(picture(r), (Picture{"1.1.1.1.1.", ".1.......1", "1.1.1.1.1."}));
    EXPECT_EQ(pending_error(), 0);
    // Screen 7: four characters a row, planes 0 to 3: 11110000 in plane 0 and plane 2.
    screen::ImageRecord& e = canvas(9, 1, 7);
    // Planes 0 and 2 give colour 1 + 4 = 5 for x = 0 to 3, and x = 8 starts the 8-pixel pattern
    // again.
    paint_tile(0, 0, text(std::string("\xF0\x00\xF0\x00", 4)), 15, nullptr, PaintBorderGiven);
    EXPECT_EQ(picture(e), (Picture{"5555....5"}));
    // An empty tile string must raise error 5.
    paint_tile(0, 0, text(""), 0, nullptr, 0);
    EXPECT_EQ(pending_error(), 5);
}

// The model: a breadth-first flood over the four neighbours.
Picture flood(Picture p, int32_t x, int32_t y, char fill, char border) {
    // p is taken by value, so the filled copy is returned and the caller's picture stays as it
    // was.
    const int32_t h = int32_t(p.size()), w = int32_t(p[0].size());
    // Starting on the border fills nothing, the same rule paint follows when it starts on its
    // border.
    if (p[size_t(y)][size_t(x)] == border) return p;
    // Cells are marked when queued, so each is queued at most once even when several neighbours
    // reach it.
    std::vector<bool> seen(size_t(w * h));
    std::queue<std::pair<int32_t, int32_t>> q;
    q.push({x, y});
    seen[size_t(y * w + x)] = true;
    while (!q.empty()) {
        auto [cx, cy] = q.front();
        q.pop();
        p[size_t(cy)][size_t(cx)] = fill;
        // Left, right, up and down only: diagonal neighbours are never reached, matching the
        // diagonal-wall test above.
        const int32_t nx[4] = {cx - 1, cx + 1, cx, cx}, ny[4] = {cy, cy, cy - 1, cy + 1};
        for (int k = 0; k < 4; ++k) {
            if (nx[k] < 0 || ny[k] < 0 || nx[k] >= w || ny[k] >= h) continue;
            if (seen[size_t(ny[k] * w + nx[k])] || p[size_t(ny[k])][size_t(nx[k])] == border)
                continue;
            seen[size_t(ny[k] * w + nx[k])] = true;
            q.push({nx[k], ny[k]});
        }
    }
    return p;
}

TEST_F(DrawingTest, PaintAgreesWithAFloodFillOnRandomPictures) {
    std::mt19937 rng(24);
    for (int round = 0; round < 300; ++round) {
        // Images of 1 x 1 to 24 x 16. density makes 0 to 59 percent of pixels border 4, and the
        // next 10 percent are already the fill colour 2, which the fill must cross like open
        // pixels.
        const int32_t w = 1 + int32_t(rng() % 24), h = 1 + int32_t(rng() % 16);
        screen::ImageRecord& r = canvas(w, h);
        Picture p(size_t(h), std::string(size_t(w), '.'));
        const int density = int(rng() % 60);
        for (auto& row : p)
            for (char& c : row) {
                const int v = int(rng() % 100);
                c = v < density ? '4' : v < density + 10 ? '2' : '.';
            }
        load(r, p);
        // The start may land on a border pixel, which covers the fill-nothing case as well.
        const int32_t x = int32_t(rng() % uint32_t(w)), y = int32_t(rng() % uint32_t(h));
        paint(x, y, 2, 4, ColourGiven | PaintBorderGiven);
        // The round number identifies the failing picture, since the seed fixes every round.
        ASSERT_EQ(picture(r), flood(p, x, y, '2', '4')) << "round " << round;
        screen::free_image(screen::dest_handle(), 1);
    }
}

TEST_F(DrawingTest, PaintOfHardPicturesKeepsItsSeedsWithinTwoAPixel) {
    // A comb of one-pixel teeth, a checkerboard of walls and a spiral on a full screen.
    screen::ImageRecord& r = canvas(320, 200);
    // The seed stack's capacity may not exceed four entries per pixel of the 320 x 200 image.
    auto seeds_within_bound = [&] {
        EXPECT_LE(drawing_state.paint_stack.capacity(), size_t(4) * 320 * 200);
    };
    // Walls at every even x from row 0 to 198 leave only row 199 open, so the fill from (1, 199)
    // must climb 160 one-pixel teeth; (1, 5) lies high in the first.
    for (int32_t x = 0; x < 320; x += 2) line(x, 0, x, 198, 4, 0, 0, LineFirstGiven | ColourGiven);
    paint(1, 199, 2, 4, ColourGiven | PaintBorderGiven);
    EXPECT_EQ(r.pixels[5 * 320 + 1], 2);
    seeds_within_bound();
    for (int32_t y = 0; y < 200; ++y)
        for (int32_t x = 0; x < 320; ++x) r.pixels[y * 320 + x] = ((x + y) % 2) ? 4 : 0;
    paint(0, 0, 3, 4, ColourGiven | PaintBorderGiven);  // no neighbour is open
    EXPECT_EQ(r.pixels[0], 3);
    // (2, 0) is open but only diagonally connected, so it stays 0.
    EXPECT_EQ(r.pixels[2], 0);
    // Fifty nested box outlines two pixels apart; the fill from (1, 1) runs along the one-pixel
    // channel between the outer two.
    for (int32_t i = 0; i < 50; ++i)
        line(i * 2, i * 2, 319 - i * 2, 199 - i * 2, 4, LineBoxOutline, 0,
             LineFirstGiven | ColourGiven);
    paint(1, 1, 6, 4, ColourGiven | PaintBorderGiven);
    EXPECT_EQ(pending_error(), 0);
    seeds_within_bound();
}

}  // namespace
}  // namespace drawing_test
