// The constant glyph data of the built-in fonts (and the code page table, from its own header), generated from Debian's
// console fonts by tools/font_tables (see screen/README.md for their provenance).
#pragma once

#include <cstdint>

#include "screen/code_page_437.h"

namespace screen {

// Glyph rows as bit masks, most significant bit leftmost, top row first.
extern const uint8_t glyph_rows_8x8[256][8];
extern const uint8_t glyph_rows_8x16[256][16];

}  // namespace screen
