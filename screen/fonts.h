// The font tables (metrics of every font handle), the built-in 8x8 and 8x16 glyph sets of
// code page 437, the code page table, and the font statement.
#pragma once

#include <cstdint>

namespace screen {

inline constexpr int32_t FontHandleCount = 49;  // handles 0 to 48; 32 and up are loaded fonts

// Option words of the font loader, kept in the flags table.
inline constexpr int32_t FontBold = 1;
inline constexpr int32_t FontItalic = 2;
inline constexpr int32_t FontUnderline = 4;
inline constexpr int32_t FontDontBlend = 8;
inline constexpr int32_t FontMonospace = 16;
inline constexpr int32_t FontUnicode = 32;

// What the font loader (not part of this program) leaves in the object table for a loaded
// font, as far as text layout needs it.
struct LoadedFont {
    // Pixel width of a character's glyph: a code page code, or a Unicode value in a font
    // flagged FontUnicode, whose strings hold 4-byte character codes.
    int32_t (*advance)(const LoadedFont& font, uint32_t code);
};

// Written by start-up (and by the font loader, not present); read by the program thread and
// by frame production, which only reads them after start-up has finished.
struct Fonts {
    LoadedFont* object[FontHandleCount];  // null for built-in and unused handles
    int32_t height[FontHandleCount];
    int32_t width[FontHandleCount];  // 0 for a proportional loaded font
    int32_t flags[FontHandleCount];
    // One byte per pixel, 0 background, 255 ink; glyph c of font_8x8 at byte c x 64, of
    // font_8x16 at byte c x 128; rows top to bottom, 8 pixels a row.
    uint8_t font_8x8[256 * 64];
    uint8_t font_8x16[256 * 128];
    // Unicode of each character code, for loaded Unicode fonts; changeable by the program.
    uint16_t code_page_table[256];
};

extern Fonts fonts;

// Everything zero, as before start-up.
void fonts_reset();

// Start-up step 5: metrics of the built-in handles 8, 14, 16 and their double-width forms
// 9, 15, 17 (width, height, MONOSPACE).
void font_metrics_init();

// Start-up step 13: the glyph bitmaps and the code page table from their constant tables.
void glyphs_init();

// A handle the font statement accepts: built in, or a loaded font that exists.
bool font_valid(int32_t font);

// Cell height and width in pixels; 0 for an invalid handle.
int32_t font_height(int32_t font);
int32_t font_width(int32_t font);

// Pixel advance of a character: the cell width of a fixed-width font, the glyph's own width
// in a proportional loaded font (0 when the font has no object).
int32_t glyph_advance(int32_t font, uint32_t code);

// Strings printed with a font flagged FontUnicode hold 4-byte character codes.
int32_t character_bytes(int32_t font);

// The code page code whose glyph a Unicode value names, for text cells, which hold code
// page codes; '?' when the code page has none.
uint8_t code_page_code(uint32_t unicode);

// The first row of the glyph of `code` in a built-in font (8 bytes a row, one per pixel), or
// null for a handle that is not built in. Fonts 9, 15 and 17 use the glyphs of 8, 14 and 16
// with every pixel drawn twice across (font_doubled).
const uint8_t* glyph_pixels(int32_t font, uint8_t code);
bool font_doubled(int32_t font);

// The font statement: gives the image `handle` (the dest when `handle_given` is 0) the
// font. Error 258 for an unknown font, 5 for a proportional font on a text image.
void font_set(int32_t font, int32_t handle, int32_t handle_given);

}  // namespace screen
