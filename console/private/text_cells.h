// Cells and rows of the dest as the console statements write them: the attribute of the
// current colours, blank rows, the print grid of text and graphics images. Every write goes
// through the shared-cell stores, since frame production may be reading the same page.
#pragma once

#include <cstdint>

#include "screen/image_record.h"

namespace console {

// Pixel width of a character cell on a graphics image; 0 for a proportional font.
int32_t cell_width(const screen::ImageRecord& d);
// Pixel height of a character cell, at least 1.
int32_t cell_height(const screen::ImageRecord& d);

// Print columns: the width of a text image, the whole cells of a graphics image (the rows
// are screen::text_rows).
int32_t last_column(const screen::ImageRecord& d);

// A cell of `code` in the current foreground on `background`.
uint16_t text_cell(const screen::ImageRecord& d, uint8_t code, uint32_t background);

// Text row `row` (1-based) as spaces in the current colours; nothing outside the image.
void fill_text_row(screen::ImageRecord& d, int32_t row);

// Pixel rows [y, y + rows) of a graphics image in the background colour.
void fill_pixel_rows(screen::ImageRecord& d, int32_t y, int32_t rows);

// Pixels x1 to x2 of rows y1 to y2 (inclusive, on the image) in the background colour.
void fill_pixel_rect(screen::ImageRecord& d, int32_t x1, int32_t y1, int32_t x2, int32_t y2);

// Print position writes that frame production may read at the same time.
void set_column(screen::ImageRecord& d, int32_t column);
void set_row(screen::ImageRecord& d, int32_t row);
void set_wrap(screen::ImageRecord& d, uint8_t wrap);

// What CLS clears: the screen, the graphics view, the text window (the form feed's and a
// plain CLS's choice is the text window with the bottom row on text screens).
enum class ClearArea { Default, Screen, GraphicsView, TextWindow };

// Clears `area` of the dest with the current background and sends the cursor home to
// column 1 of the window's top row.
void clear_area(screen::ImageRecord& d, ClearArea area);

}  // namespace console
