// GET and PUT in the classic array layout, each PUT action, and PALETTE.
#include <vector>

#include "screen/palettes.h"
#include "tests/drawing/drawing_fixture.h"

namespace drawing_test {
namespace {

using namespace drawing;

TEST_F(DrawingTest, ArraySizesFollowTheClassicFormula) {
    // 4 + height * planes * INT((width * bits + 7) / 8)
    struct Case {
        int32_t mode, width, height;
        int64_t bytes;
    };
    for (const Case& c : {Case{13, 10, 10, 104}, Case{1, 10, 10, 34}, Case{2, 10, 10, 24},
                          Case{7, 10, 10, 84}, Case{12, 17, 2, 28}, Case{10, 8, 1, 6}}) {
        SCOPED_TRACE(c.mode);
        canvas(20, 20, c.mode);
        EXPECT_EQ(image_array_bytes(c.width, c.height), c.bytes);
    }
}

TEST_F(DrawingTest, GetStoresTheHeaderAndPackedRows) {
    // Screen 1, two bits a pixel: a 5 x 2 rectangle is 10 bits a row, padded to 2 bytes.
    screen::ImageRecord& r = canvas(8, 4, 1);
    const uint8_t rows[2][5] = {{1, 2, 3, 0, 1}, {3, 3, 0, 0, 2}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 5; ++x) r.pixels[(y + 1) * 8 + x + 2] = rows[y][x];
    std::vector<uint8_t> a(8, 0xEE);
    get_image(2, 1, 6, 2, Bytes{a.data(), int64_t(a.size())}, 0);
    EXPECT_EQ(pending_error(), 0);
    // 10 and 2 as 16-bit words; 01 10 11 00 | 01 000000; 11 11 00 00 | 10 000000.
    EXPECT_EQ(a, (std::vector<uint8_t>{10, 0, 2, 0, 0x6C, 0x40, 0xF0, 0x80}));
    std::vector<uint8_t> small(7);
    get_image(2, 1, 6, 2, Bytes{small.data(), 7}, 0);
    EXPECT_EQ(pending_error(), 5);
    clear_error();
    get_image(5, 0, 8, 0, Bytes{a.data(), 8}, 0);  // beyond the image
    EXPECT_EQ(pending_error(), 5);
}

TEST_F(DrawingTest, GetOfAPlanarScreenKeepsOnePackedRowPerPlane) {
    screen::ImageRecord& r = canvas(8, 2, 12);
    r.pixels[0] = 5;   // planes 0 and 2
    r.pixels[1] = 10;  // planes 1 and 3
    std::vector<uint8_t> a(8);
    get_image(0, 0, 1, 0, Bytes{a.data(), 8}, 0);
    EXPECT_EQ(a, (std::vector<uint8_t>{2, 0, 1, 0, 0x80, 0x40, 0x80, 0x40}));
    // PUT of it elsewhere gives the same colours back.
    put_image(4, 1, Bytes{a.data(), 8}, PutPset, 0);
    EXPECT_EQ(r.pixels[8 + 4], 5);
    EXPECT_EQ(r.pixels[8 + 5], 10);
}

struct PutCase {
    const char* name;
    int32_t action;
    uint8_t expected;
};

class PutTable : public DrawingTest, public ::testing::WithParamInterface<PutCase> {};

// A pixel of colour 6 (0110) under a sprite pixel of colour 3 (0011), on screen 13.
TEST_P(PutTable, CombinesTheSpriteWithThePicture) {
    screen::ImageRecord& r = canvas(3, 1);
    r.pixels[1] = 6;
    std::vector<uint8_t> sprite{8, 0, 1, 0, 3};
    put_image(1, 0, Bytes{sprite.data(), 5}, GetParam().action, 0);
    EXPECT_EQ(pending_error(), 0);
    EXPECT_EQ(r.pixels[1], GetParam().expected);
    EXPECT_EQ(r.pixels[0], 0);
    EXPECT_EQ(r.pixels[2], 0);
}

INSTANTIATE_TEST_SUITE_P(Actions, PutTable,
                         ::testing::Values(PutCase{"Pset", PutPset, 3},
                                           PutCase{"Preset", PutPreset, 252},
                                           PutCase{"And", PutAnd, 2}, PutCase{"Or", PutOr, 7},
                                           PutCase{"Xor", PutXor, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DrawingTest, PutClipsToTheViewAndRefusesBadArrays) {
    screen::ImageRecord& r = canvas(4, 2);
    std::vector<uint8_t> sprite{16, 0, 2, 0, 1, 2, 3, 4};  // 2 x 2 on screen 13
    put_image(3, 1, Bytes{sprite.data(), 8}, PutPset, 0);
    EXPECT_EQ(picture(r), (Picture{"....", "...1"}));
    put_image(0, 0, Bytes{sprite.data(), 7}, PutPset, 0);  // one byte short
    EXPECT_EQ(pending_error(), 5);
    clear_error();
    std::vector<uint8_t> odd{12, 0, 1, 0, 1, 2};  // 12 bits: not whole pixels
    put_image(0, 0, Bytes{odd.data(), 6}, PutPset, 0);
    EXPECT_EQ(pending_error(), 5);
    EXPECT_EQ(picture(r), (Picture{"....", "...1"}));
}

TEST_F(DrawingTest, PaletteSetsEgaAndVgaColours) {
    screen::ImageRecord& v = canvas(4, 4, 13);
    palette(1, 63 * 65536, 1);  // blue
    palette(2, 63, 1);          // red
    palette(3, 32 * 256, 1);    // half green: 32 * 255 / 63 = 129.5... -> 130
    EXPECT_EQ(v.palette[1], 0xFF0000FFu);
    EXPECT_EQ(v.palette[2], 0xFFFF0000u);
    EXPECT_EQ(v.palette[3], 0xFF008200u);
    palette(1, 64, 1);  // a component beyond 6 bits
    EXPECT_EQ(pending_error(), 5);
    clear_error();
    palette(0, 0, 0);  // every entry back
    EXPECT_EQ(v.palette[1], screen::palettes.palette_256[1]);
    screen::ImageRecord& e = canvas(4, 4, 7);
    palette(15, 4, 1);  // EGA colour 4: red
    EXPECT_EQ(e.palette[15], 0xFFAA0000u);
    palette(16, 4, 1);
    EXPECT_EQ(pending_error(), 5);
    clear_error();
    palette(1, 64, 1);
    EXPECT_EQ(pending_error(), 5);
    clear_error();
    std::vector<int16_t> colours(16, -1);
    colours[0] = 1;
    colours[2] = 63;
    palette_using(Bytes{reinterpret_cast<uint8_t*>(colours.data()), 32}, 2);
    EXPECT_EQ(e.palette[0], 0xFF0000AAu);
    EXPECT_EQ(e.palette[1], screen::palettes.palette_256[1]);  // -1 keeps it
    EXPECT_EQ(e.palette[2], 0xFFFFFFFFu);
    palette_using(Bytes{reinterpret_cast<uint8_t*>(colours.data()), 30}, 2);  // too short
    EXPECT_EQ(pending_error(), 5);
}

}  // namespace
}  // namespace drawing_test
