// The screen model's steps of the start-up sequence, in the order start-up calls them.
#pragma once

namespace screen {

// Static-initialisation state: empty image table, zeroed fonts and palettes, no screen.
void screen_tables_reset();

// Step 5: built-in font metrics; the image table zeroed with slots 0 and 1 reserved.
void startup_fonts_and_images();

// Step 13: palette_256, palette_64, mode10_table and the glyph sets.
void startup_palettes_and_glyphs();

// Step 14: SCREEN 0 (80 x 25 text, eight pages in the text memory); the screen counts as
// untouched.
void startup_first_screen();

// Step 15: the two built-in 32-bit pictures.
void startup_pictures();

}  // namespace screen
