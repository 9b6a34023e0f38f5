// The pictures of the built-in glyphs: every character drawn apart from every other, the
// box-drawing characters checked arm by arm against a description written by hand, and the
// triangles pointing the right way. The screen reader decodes with these same glyphs, so it
// cannot notice a character drawn as another; these checks look at the pixels instead.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "screen/fonts.h"
#include "tests/support/screen_startup.h"

namespace {

using namespace screen;

class GlyphShapesTest : public ::testing::Test {
protected:
    void SetUp() override { test_support::start_screen(); }
};

// The built-in cell heights: 8 x 8, 8 x 14 (the 8 x 16 glyphs less their top and bottom
// rows) and 8 x 16.
const int kHeights[] = {8, 14, 16};

struct Glyph {
    const uint8_t* pixels;
    int height;
    bool lit(int x, int y) const { return pixels[y * 8 + x] != 0; }
};

Glyph glyph(int height, int code) {
    return {glyph_pixels(height, uint8_t(code)), height};
}

std::string picture(const Glyph& g) {
    std::string text;
    for (int y = 0; y < g.height; ++y) {
        text += '\n';
        for (int x = 0; x < 8; ++x) text += g.lit(x, y) ? '#' : '.';
    }
    return text;
}

// The blank characters: 0 and 255 draw as a space does.
bool blank_by_design(int code) {
    return code == 0 || code == 32 || code == 255;
}

TEST_F(GlyphShapesTest, NoTwoCharactersShareAPicture) {
    for (const int height : kHeights) {
        std::map<std::vector<uint8_t>, int> first_with;
        for (int code = 0; code < 256; ++code) {
            if (blank_by_design(code)) continue;
            const Glyph g = glyph(height, code);
            const std::vector<uint8_t> key(g.pixels, g.pixels + 8 * height);
            const auto [it, added] = first_with.emplace(key, code);
            EXPECT_TRUE(added) << "8x" << height << ": codes " << it->second << " and " << code
                               << " look the same:" << picture(g);
        }
    }
}

// How a box-drawing character's arm leaves the cell.
enum Arm : uint8_t { None, Single, Double, MoreThanTwoLines };

struct BoxCharacter {
    int code;
    Arm up, down, left, right;
};

// Code page 437's box drawing, written from the characters' names.
const BoxCharacter kBoxCharacters[] = {
    {179, Single, Single, None, None},      // vertical
    {180, Single, Single, Single, None},    // vertical and left
    {181, Single, Single, Double, None},    // vertical single and left double
    {182, Double, Double, Single, None},    // vertical double and left single
    {183, None, Double, Single, None},      // down double and left single
    {184, None, Single, Double, None},      // down single and left double
    {185, Double, Double, Double, None},    // double vertical and left
    {186, Double, Double, None, None},      // double vertical
    {187, None, Double, Double, None},      // double down and left
    {188, Double, None, Double, None},      // double up and left
    {189, Double, None, Single, None},      // up double and left single
    {190, Single, None, Double, None},      // up single and left double
    {191, None, Single, Single, None},      // down and left
    {192, Single, None, None, Single},      // up and right
    {193, Single, None, Single, Single},    // up and horizontal
    {194, None, Single, Single, Single},    // down and horizontal
    {195, Single, Single, None, Single},    // vertical and right
    {196, None, None, Single, Single},      // horizontal
    {197, Single, Single, Single, Single},  // vertical and horizontal
    {198, Single, Single, None, Double},    // vertical single and right double
    {199, Double, Double, None, Single},    // vertical double and right single
    {200, Double, None, None, Double},      // double up and right
    {201, None, Double, None, Double},      // double down and right
    {202, Double, None, Double, Double},    // double up and horizontal
    {203, None, Double, Double, Double},    // double down and horizontal
    {204, Double, Double, None, Double},    // double vertical and right
    {205, None, None, Double, Double},      // double horizontal
    {206, Double, Double, Double, Double},  // double vertical and horizontal
    {207, Single, None, Double, Double},    // up single and horizontal double
    {208, Double, None, Single, Single},    // up double and horizontal single
    {209, None, Single, Double, Double},    // down single and horizontal double
    {210, None, Double, Single, Single},    // down double and horizontal single
    {211, Double, None, None, Single},      // up double and right single
    {212, Single, None, None, Double},      // up single and right double
    {213, None, Single, None, Double},      // down single and right double
    {214, None, Double, None, Single},      // down double and right single
    {215, Double, Double, Single, Single},  // vertical double and horizontal single
    {216, Single, Single, Double, Double},  // vertical single and horizontal double
    {217, Single, None, Single, None},      // up and left
    {218, None, Single, None, Single},      // down and right
};

enum Edge { Top, Bottom, Left, Right };

// The lit pixels along one edge of the cell (columns of the top or bottom row, rows of the
// left or right column), as a bit set.
uint32_t edge_pixels(const Glyph& g, Edge edge) {
    uint32_t bits = 0;
    const bool across = edge == Top || edge == Bottom;
    const int length = across ? 8 : g.height;
    for (int i = 0; i < length; ++i) {
        const bool on = edge == Top      ? g.lit(i, 0)
                        : edge == Bottom ? g.lit(i, g.height - 1)
                        : edge == Left   ? g.lit(0, i)
                                         : g.lit(7, i);
        if (on) bits |= 1u << i;
    }
    return bits;
}

// One line crossing an edge is one run of lit pixels along it, a double line two.
Arm arm_of(uint32_t bits) {
    int runs = 0;
    for (int i = 0; i < 16; ++i)
        if ((bits >> i & 1) && !(i > 0 && (bits >> (i - 1) & 1))) ++runs;
    return runs == 0 ? None : runs == 1 ? Single : runs == 2 ? Double : MoreThanTwoLines;
}

TEST_F(GlyphShapesTest, BoxDrawingArmsAreSingleOrDoubleAsNamedAndJoinTheirNeighbours) {
    for (const int height : kHeights) {
        // Where each kind of arm crosses each edge: the same in every character, or frames
        // drawn from several characters break at the joins.
        std::map<std::pair<int, int>, std::pair<uint32_t, int>> crossing;
        for (const BoxCharacter& box : kBoxCharacters) {
            const Glyph g = glyph(height, box.code);
            const Arm expected[] = {box.up, box.down, box.left, box.right};
            for (const Edge edge : {Top, Bottom, Left, Right}) {
                const uint32_t bits = edge_pixels(g, edge);
                const char* names[] = {"up", "down", "left", "right"};
                EXPECT_EQ(arm_of(bits), expected[edge]) << "8x" << height << " code " << box.code
                                                        << " arm " << names[edge] << picture(g);
                if (expected[edge] == None) continue;
                // Top and bottom, left and right meet each other across neighbouring cells.
                const int axis = edge == Top || edge == Bottom ? 0 : 1;
                const auto [it, added] = crossing.emplace(std::pair{axis, int(expected[edge])},
                                                          std::pair{bits, box.code});
                EXPECT_EQ(bits, it->second.first)
                    << "8x" << height << " code " << box.code << " arm " << names[edge]
                    << " does not meet the same arm of code " << it->second.second;
            }
        }
    }
}

// Ink rows of a glyph, top to bottom, as (first lit column, width); false if a row's ink is
// not one run.
bool ink_rows(const Glyph& g, std::vector<std::pair<int, int>>& rows) {
    for (int y = 0; y < g.height; ++y) {
        int first = -1, width = 0;
        for (int x = 0; x < 8; ++x) {
            if (!g.lit(x, y)) continue;
            if (first < 0) first = x;
            if (x != first + width) return false;
            ++width;
        }
        if (width > 0) rows.emplace_back(first, width);
    }
    return true;
}

TEST_F(GlyphShapesTest, TrianglesPointUpAndDown) {
    const struct {
        int code;
        bool widening;  // rows grow wider downwards: the point is at the top
    } cases[] = {{30, true}, {31, false}};
    for (const int height : kHeights) {
        for (const auto& c : cases) {
            const Glyph g = glyph(height, c.code);
            std::vector<std::pair<int, int>> rows;
            ASSERT_TRUE(ink_rows(g, rows)) << "8x" << height << " code " << c.code << picture(g);
            ASSERT_GE(rows.size(), 3u) << "8x" << height << " code " << c.code << picture(g);
            for (size_t i = 1; i < rows.size(); ++i) {
                const int a = rows[i - 1].second, b = rows[i].second;
                EXPECT_TRUE(c.widening ? b >= a : b <= a)
                    << "8x" << height << " code " << c.code << picture(g);
                // The sides slope evenly on both hands: each row centred on the one before.
                EXPECT_EQ(2 * rows[i].first + b, 2 * rows[i - 1].first + a)
                    << "8x" << height << " code " << c.code << picture(g);
            }
            const int top = rows.front().second, bottom = rows.back().second;
            EXPECT_LT(c.widening ? top : bottom, c.widening ? bottom : top)
                << "8x" << height << " code " << c.code << picture(g);
        }
    }
}

}  // namespace
