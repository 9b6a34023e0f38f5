// The constant glyph and code page data of the built-in fonts, generated from Debian's
// console fonts by tools/font_tables (see screen/README.md for their provenance).
#pragma once

#include <cstdint>

namespace screen {

// Unicode of each character code as the PC draws it (code page 437 with the BIOS symbols
// for the control codes; codes 0 and 255 are blanks).
extern const uint16_t code_page_437[256];

// Glyph rows as bit masks, most significant bit leftmost, top row first.
extern const uint8_t glyph_rows_8x8[256][8];
extern const uint8_t glyph_rows_8x16[256][16];

}  // namespace screen
