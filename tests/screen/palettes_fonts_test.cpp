// Colour tables, default palettes, font metrics, the glyph sets and the font statement.
#include <gtest/gtest.h>

#include <cmath>

#include "runtime/run_state.h"
#include "screen/blend_tables.h"
#include "screen/builtin_pictures.h"
#include "screen/display_sync.h"
#include "screen/fonts.h"
#include "screen/image_store.h"
#include "screen/palettes.h"
#include "tests/support/screen_startup.h"

namespace {

using namespace screen;
using runtime::run_state;

// start_screen runs before each test, so each one reads the start-up tables and pages.
class PalettesFontsTest : public ::testing::Test {
protected:
    void SetUp() override { test_support::start_screen(); }
};

// Spot checks of the 256-colour table. The alpha byte is FF in every entry checked, including
// entries 248 and 255.
TEST_F(PalettesFontsTest, Vga256Entries) {
    struct Case {
        int index;
        uint32_t colour;
    };
    const Case cases[] = {
        {0, 0xFF000000},   {1, 0xFF0000AA},   {6, 0xFFAA5500},   {7, 0xFFAAAAAA},
        {8, 0xFF555555},   {9, 0xFF5555FF},   {14, 0xFFFFFF55},  {15, 0xFFFFFFFF},
        {16, 0xFF000000},  {17, 0xFF141414},  {18, 0xFF202020},  {19, 0xFF2D2D2D},
        {30, 0xFFE3E3E3},  {31, 0xFFFFFFFF},  {32, 0xFF0000FF},  {33, 0xFF4100FF},
        {36, 0xFFFF00FF},  {40, 0xFFFF0000},  {44, 0xFFFFFF00},  {48, 0xFF00FF00},
        {52, 0xFF00FFFF},  {55, 0xFF0041FF},  {56, 0xFF7D7DFF},  {104, 0xFF000071},
        {176, 0xFF000041}, {247, 0xFF2D3141}, {248, 0xFF000000}, {255, 0xFF000000},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(palettes.palette_256[c.index], c.colour) << c.index;
    }
}

// mode10_table holds two phases of 9 entries, phase 1 starting at index 9. In phase 0 entry c
// follows c / 3, and in phase 1 it follows c % 3. For example, c = 4 gives 0x808080 in both, while
// c = 2 gives 0 and 0xFFFFFF.
TEST_F(PalettesFontsTest, Ega64EntriesAndModeTenTable) {
    EXPECT_EQ(palettes.palette_64[6], 0xFFAAAA00u);
    EXPECT_EQ(palettes.palette_64[20], 0xFFAA5500u);
    EXPECT_EQ(palettes.palette_64[63], 0xFFFFFFFFu);
    EXPECT_EQ(palettes.palette_64[56], 0xFF555555u);
    const uint32_t phase0[9] = {0,        0,        0,        0x808080, 0x808080,
                                0x808080, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF};
    const uint32_t phase1[9] = {0,        0x808080, 0xFFFFFF, 0,       0x808080,
                                0xFFFFFF, 0,        0x808080, 0xFFFFFF};
    for (int c = 0; c < 9; ++c) {
        EXPECT_EQ(palettes.mode10_table[c], phase0[c]) << c;
        EXPECT_EQ(palettes.mode10_table[9 + c], phase1[c]) << c;
    }
}

// Page 0's palette matches the 256-colour table at entry 6, and entry 16 is 0.
TEST_F(PalettesFontsTest, StartUpPageZeroPalette) {
    const uint32_t* p = image_at(2)->palette;
    EXPECT_EQ(p[6], 0xFFAA5500u);
    EXPECT_EQ(p[16], 0u);
}

// Each mode's default palette is read from a fresh 8 x 8 image. Mode 13 copies all 256 entries and
// mode 9 the first 16. Mode 1 maps entries 1 and 3 to colours 3 and 7. Mode 2 has no alpha byte.
// Mode 10 holds small numbers (4, 6, 8) at entries 5 to 7 rather than colours. Mode 32 has none.
TEST_F(PalettesFontsTest, DefaultPaletteOfEachMode) {
    auto palette_of = [](int32_t mode) { return image_at(-new_image(8, 8, mode, 1))->palette; };
    const uint32_t* m13 = palette_of(13);
    for (int i = 0; i < 256; ++i) ASSERT_EQ(m13[i], palettes.palette_256[i]) << i;
    EXPECT_EQ(m13[255], 0xFF000000u);
    const uint32_t* m9 = palette_of(9);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(m9[i], palettes.palette_256[i]) << i;
    EXPECT_EQ(m9[16], 0u);
    const uint32_t* m1 = palette_of(1);
    EXPECT_EQ(m1[1], palettes.palette_256[3]);
    EXPECT_EQ(m1[3], palettes.palette_256[7]);
    EXPECT_EQ(m1[4], 0u);
    const uint32_t* m2 = palette_of(2);
    EXPECT_EQ(m2[0], 0x000000u);
    EXPECT_EQ(m2[1], 0xFFFFFFu);
    const uint32_t* m10 = palette_of(10);
    EXPECT_EQ(m10[4], 0u);
    EXPECT_EQ(m10[5], 4u);
    EXPECT_EQ(m10[6], 6u);
    EXPECT_EQ(m10[7], 8u);
    EXPECT_EQ(palette_of(32), nullptr);
}

// The built-in fonts are 8, 14 and 16, plus 9, 15 and 17 at double width, all monospace. Any other
// handle, including 0 and 32 with nothing loaded, is invalid.
TEST_F(PalettesFontsTest, BuiltInFontMetrics) {
    struct Case {
        int32_t handle, width, height;
    };
    for (Case c : {Case{8, 8, 8}, Case{9, 16, 8}, Case{14, 8, 14}, Case{15, 16, 14},
                   Case{16, 8, 16}, Case{17, 16, 16}}) {
        EXPECT_EQ(font_width(c.handle), c.width) << c.handle;
        EXPECT_EQ(font_height(c.handle), c.height) << c.handle;
        EXPECT_EQ(fonts.flags[c.handle], FontMonospace) << c.handle;
        EXPECT_TRUE(font_valid(c.handle));
    }
    for (int32_t bad : {0, 7, 10, 13, 18, 31, 32, 48, 49, -1}) EXPECT_FALSE(font_valid(bad));
}

// Only codes 0, 32 and 255 have no ink. Every 8 x 8 byte is 0 or 255, the only uint8_t values
// divisible by 255. Height 14 starts one 8-byte row into the 8 x 16 glyph, height 9 reads the 8 x
// 8 set, and an unknown height gives null.
TEST_F(PalettesFontsTest, EveryCharacterHasAGlyphAndCodeZeroIsBlank) {
    auto ink = [](const uint8_t* glyph, int bytes) {
        int n = 0;
        for (int i = 0; i < bytes; ++i) n += glyph[i] != 0;
        return n;
    };
    for (int c = 0; c < 256; ++c) {
        const bool blank = c == 0 || c == 32 || c == 255;
        EXPECT_EQ(ink(&fonts.font_8x8[c * 64], 64) == 0, blank) << c;
        EXPECT_EQ(ink(&fonts.font_8x16[c * 128], 128) == 0, blank) << c;
        for (int i = 0; i < 64; ++i) ASSERT_TRUE(fonts.font_8x8[c * 64 + i] % 255 == 0);
    }
    EXPECT_EQ(ink(&fonts.font_8x16[219 * 128], 128), 128);  // full block
    EXPECT_EQ(glyph_pixels(14, 'A'), &fonts.font_8x16['A' * 128 + 8]);
    EXPECT_EQ(glyph_pixels(9, 'A'), &fonts.font_8x8['A' * 64]);
    EXPECT_EQ(glyph_pixels(40, 'A'), nullptr);
}

// Maps each code to a Unicode code point. Codes 0 and 255 both map to a space, matching their
// blank glyphs.
TEST_F(PalettesFontsTest, CodePageTable) {
    const uint16_t* t = fonts.code_page_table;
    EXPECT_EQ(t[0], 0x0020);
    EXPECT_EQ(t[1], 0x263A);
    EXPECT_EQ(t[31], 0x25BC);
    EXPECT_EQ(t['A'], 'A');
    EXPECT_EQ(t[127], 0x2302);
    EXPECT_EQ(t[128], 0x00C7);
    EXPECT_EQ(t[176], 0x2591);
    EXPECT_EQ(t[219], 0x2588);
    EXPECT_EQ(t[254], 0x25A0);
    EXPECT_EQ(t[255], 0x0020);
}

// Handle 10 names no font and gives 258. The loaded font is static so the pointer left in
// fonts.object stays valid after the test. Lacking FontMonospace, it is refused with 5 on the text
// screen but accepted on a graphics image, leaving page 0 at font 16.
TEST_F(PalettesFontsTest, FontStatementErrors) {
    font_set(10, 0, 0);
    EXPECT_EQ(run_state.error_code, 258);
    run_state.error_code = 0;

    static LoadedFont loaded_font_object{};
    fonts.object[32] = &loaded_font_object;  // a proportional loaded font
    fonts.height[32] = 16;
    font_set(32, 0, 0);
    EXPECT_EQ(run_state.error_code, 5);
    run_state.error_code = 0;
    font_set(32, new_image(64, 64, 13, 1), 1);  // fine on a graphics image
    EXPECT_EQ(run_state.error_code, 0);
    EXPECT_EQ(image_at(12)->font, 32);
    EXPECT_EQ(image_at(2)->font, 16);
}

// On the text screen the font reaches every page in slots 2 to 9 and clears frame_compare_valid.
// The cursor row is kept, and with 25 rows view_bottom stays 24.
TEST_F(PalettesFontsTest, FontOnTheTextScreenChangesEveryPageButNotTheCursor) {
    dest_image()->cursor_row = 9;
    display_sync.frame_compare_valid = 1;
    font_set(8, 0, 0);
    EXPECT_EQ(run_state.error_code, 0);
    for (int32_t slot = 2; slot <= 9; ++slot) EXPECT_EQ(image_at(slot)->font, 8);
    EXPECT_EQ(dest_image()->cursor_row, 9);
    EXPECT_EQ(dest_image()->view_bottom, 24);
    EXPECT_EQ(display_sync.frame_compare_valid, 0);
}

// Changing an image's font recomputes its text window: 200 / 16 = 12 rows gives view_bottom 11,
// and the cursor returns to row 1.
TEST_F(PalettesFontsTest, FontOnAnImageResetsItsTextWindow) {
    const int32_t h = new_image(320, 200, 13, 1);  // font 8: 25 rows
    ImageRecord& r = *image_at(-h);
    r.cursor_row = 20;
    font_set(16, h, 1);
    EXPECT_EQ(r.font, 16);
    EXPECT_EQ(r.cursor_row, 1);
    EXPECT_EQ(r.view_bottom, 11);  // 200 / 16 - 1
}

// The large picture is the small one doubled, so large pixel (5, 7) equals small pixel (2, 3).
// More than 100 non-zero pixels shows that something is drawn.
TEST_F(PalettesFontsTest, BuiltInPicturesAreThirtyTwoBitImages) {
    const ImageRecord& small = *image_at(-builtin_pictures.small_handle);
    const ImageRecord& large = *image_at(-builtin_pictures.large_handle);
    EXPECT_EQ(small.width, 16);
    EXPECT_EQ(large.width, 32);
    EXPECT_EQ(small.mode, 32);
    const uint32_t* s = reinterpret_cast<const uint32_t*>(small.pixels);
    const uint32_t* l = reinterpret_cast<const uint32_t*>(large.pixels);
    int drawn = 0;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            ASSERT_EQ(l[y * 32 + x], s[(y / 2) * 16 + x / 2]);
            drawn += l[y * 32 + x] != 0;
        }
    }
    EXPECT_GT(drawn, 100);
}

// The blend tables are checked against the single-precision formula itself.
TEST_F(PalettesFontsTest, BlendTablesMatchSinglePrecisionRoundedHalfToEven) {
    // blend is indexed a * 65536 + n * 256 + o and weights n by a / 255, so a = 255 gives n and a
    // = 0 gives o. alpha at a * 256 + b is 255 x (1 - (1 - a/255)(1 - b/255)). nearbyint rounds
    // halves to even under the default rounding mode.
    const uint8_t* blend = blend_table();
    const uint8_t* alpha = alpha_table();
    ASSERT_NE(blend, nullptr);
    ASSERT_NE(alpha, nullptr);
    for (int a = 0; a < 256; ++a) {
        const float x = float(a) / 255.0f;
        for (int n = 0; n < 256; ++n) {
            for (int o = 0; o < 256; ++o) {
                const float v = x * float(n) + (1.0f - x) * float(o);
                ASSERT_EQ(blend[a * 65536 + n * 256 + o], uint8_t(std::nearbyint(v)))
                    << a << " " << n << " " << o;
            }
        }
        for (int b = 0; b < 256; ++b) {
            const float v =
                (1.0f - (1.0f - float(a) / 255.0f) * (1.0f - float(b) / 255.0f)) * 255.0f;
            ASSERT_EQ(alpha[a * 256 + b], uint8_t(std::nearbyint(v))) << a << " " << b;
        }
    }
}

}  // namespace
