// The colour tables of the screen model: the VGA 256-colour and EGA 64-colour master tables,
// the mode 10 blink table, and the default palette of each screen mode.
#pragma once

#include <cstdint>

#include "screen/image_record.h"

namespace screen {

// Colour entries are 0xAARRGGBB, blue in the low byte.
struct Palettes {
    // Working copies, alpha 0xFF in every entry (start-up step 13). Frame production reads
    // entries through the image palettes filled from these.
    uint32_t palette_256[256];
    uint32_t palette_64[64];
    // Two rows of 9 (blink phase x 9 + code): code c stands for the pair of levels
    // (c / 3, c mod 3) of black, grey and white shown in blink phases 0 and 1.
    uint32_t mode10_table[18];
};

extern Palettes palettes;

// SCREEN 1's two sets of colours for attributes 1 to 3, as text colours (entries of
// palette_256): the CGA's colour-select register picks one with its bit 5, so COLOR takes
// an even number for set 0 and an odd one for set 1 (the default).
inline constexpr uint8_t CgaPalettes[2][3] = {{2, 4, 6},   // green, red, brown
                                              {3, 5, 7}};  // cyan, magenta, white

// Start-up step 13: copies the constant tables (alpha set to 0xFF) and writes mode10_table.
void palettes_init();

// Zeroes the working copies (the state before start-up).
void palettes_reset();

// Fills record.palette (256 entries) with the default colours of record.mode; nothing for
// 32-bit images.
void default_palette(ImageRecord& record);

}  // namespace screen
