// The VGA and EGA master colour tables and each screen mode's default palette.
#include "screen/palettes.h"

#include <array>
#include <cstring>

namespace screen {

Palettes palettes;

namespace {

// A VGA DAC component is 6 bits; the 8-bit value is v x 255 / 63 rounded (never a tie).
constexpr uint32_t widen(uint32_t v) {
    return (v * 255 + 31) / 63;
}
constexpr uint32_t dac(uint32_t r, uint32_t g, uint32_t b) {
    return widen(r) << 16 | widen(g) << 8 | widen(b);
}

// The VGA BIOS loads the DAC with: 16 EGA text colours, a 16-step grey ramp, nine hue wheels
// of 24 colours (three intensities, each at three saturations), and 8 blacks.
constexpr std::array<uint32_t, 256> make_vga_palette() {
    std::array<uint32_t, 256> p{};
    constexpr uint8_t text[16][3] = {{0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},
                                     {42, 0, 0},   {42, 0, 42},  {42, 21, 0},  {42, 42, 42},
                                     {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63},
                                     {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63}};
    for (int i = 0; i < 16; ++i) p[i] = dac(text[i][0], text[i][1], text[i][2]);
    constexpr uint8_t grey[16] = {0, 5, 8, 11, 14, 17, 20, 24, 28, 32, 36, 40, 45, 50, 56, 63};
    for (int i = 0; i < 16; ++i) p[16 + i] = dac(grey[i], grey[i], grey[i]);
    // Each wheel steps one component at a time between its low and high level through three
    // intermediate levels: blue, magenta, red, yellow, green, cyan and back towards blue.
    constexpr uint8_t levels[9][5] = {
        {0, 16, 31, 47, 63}, {31, 39, 47, 55, 63}, {45, 49, 54, 58, 63},
        {0, 7, 14, 21, 28},  {14, 17, 21, 24, 28}, {20, 22, 24, 26, 28},
        {0, 4, 8, 12, 16},   {8, 10, 12, 14, 16},  {11, 12, 13, 15, 16}};
    for (int w = 0; w < 9; ++w) {
        const uint8_t* l = levels[w];
        for (int k = 0; k < 24; ++k) {
            const int side = k / 4, step = k % 4;
            uint32_t r = 0, g = 0, b = 0;
            switch (side) {
                case 0:
                    r = l[step], g = l[0], b = l[4];
                    break;  // blue -> magenta
                case 1:
                    r = l[4], g = l[0], b = l[4 - step];
                    break;  // magenta -> red
                case 2:
                    r = l[4], g = l[step], b = l[0];
                    break;  // red -> yellow
                case 3:
                    r = l[4 - step], g = l[4], b = l[0];
                    break;  // yellow -> green
                case 4:
                    r = l[0], g = l[4], b = l[step];
                    break;  // green -> cyan
                default:
                    r = l[0], g = l[4 - step], b = l[4];
                    break;  // cyan -> blue
            }
            p[32 + w * 24 + k] = dac(r, g, b);
        }
    }
    return p;  // 248 to 255 stay black
}

// EGA colour i: bits 0-2 are blue, green, red at 2/3 intensity, bits 3-5 the same at 1/3.
constexpr std::array<uint32_t, 64> make_ega_palette() {
    std::array<uint32_t, 64> p{};
    for (uint32_t i = 0; i < 64; ++i) {
        const uint32_t b = 0xAA * (i & 1) + 0x55 * ((i >> 3) & 1);
        const uint32_t g = 0xAA * ((i >> 1) & 1) + 0x55 * ((i >> 4) & 1);
        const uint32_t r = 0xAA * ((i >> 2) & 1) + 0x55 * ((i >> 5) & 1);
        p[i] = r << 16 | g << 8 | b;
    }
    return p;
}

constexpr std::array<uint32_t, 256> VgaPalette = make_vga_palette();
constexpr std::array<uint32_t, 64> EgaPalette = make_ega_palette();

// Mode 10 shows two levels per blink phase; code c = 3 x phase-0 level + phase-1 level.
constexpr uint32_t Mode10Levels[3] = {0x000000, 0x808080, 0xFFFFFF};

// Mode 9 maps its 16 attributes onto the EGA 64-colour table as the EGA BIOS does.
constexpr uint8_t Mode9Entries[16] = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};

}  // namespace

void palettes_reset() {
    std::memset(&palettes, 0, sizeof palettes);
}

void palettes_init() {
    for (int i = 0; i < 256; ++i) palettes.palette_256[i] = VgaPalette[i] | 0xFF000000u;
    for (int i = 0; i < 64; ++i) palettes.palette_64[i] = EgaPalette[i] | 0xFF000000u;
    for (int code = 0; code < 9; ++code) {
        palettes.mode10_table[code] = Mode10Levels[code / 3];
        palettes.mode10_table[9 + code] = Mode10Levels[code % 3];
    }
}

void default_palette(ImageRecord& record) {
    uint32_t* p = record.palette;
    if (p == nullptr || record.mode == 32) return;
    const uint32_t* vga = palettes.palette_256;
    switch (record.mode) {
        case 0:
        case 7:
        case 8:
        case 12:
            std::memcpy(p, vga, 16 * sizeof *p);
            break;
        case 13:
        case 256:
            std::memcpy(p, vga, 256 * sizeof *p);
            break;
        case 1:
            p[0] = vga[0];
            for (int i = 0; i < 3; ++i) p[1 + i] = vga[CgaPalettes[1][i]];
            break;
        case 2:
        case 11:
            p[0] = 0x000000, p[1] = 0xFFFFFF;
            break;
        case 9:
            for (int i = 0; i < 16; ++i) p[i] = palettes.palette_64[Mode9Entries[i]];
            break;
        case 10:
            // Entries 4 to 7 hold mode 10 table codes; frame production derives 0 to 3.
            p[4] = 0, p[5] = 4, p[6] = 6, p[7] = 8;
            break;
        default:
            break;
    }
}

}  // namespace screen
