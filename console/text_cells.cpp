// The dest's print grid and the cell writes the console statements share.
#include "console/private/text_cells.h"

#include "runtime/low_memory.h"
#include "screen/fonts.h"
#include "screen/shared_cells.h"

namespace console {

using runtime::shared_store;
using screen::ImageRecord;

int32_t cell_width(const ImageRecord& d) {
    return screen::font_width(d.font);
}

int32_t cell_height(const ImageRecord& d) {
    const int32_t h = screen::font_height(d.font);
    // A font height of 0 or less counts as 1, so each cell is at least one pixel row.
    return h > 0 ? h : 1;
}

int32_t last_column(const ImageRecord& d) {
    if (d.is_text) return d.width;
    const int32_t w = cell_width(d);
    // A proportional font (width 0) gives one column per pixel; an 8-pixel font on a 640-pixel
    // image gives 80 columns.
    return w > 0 ? d.width / w : d.width;
}

uint16_t text_cell(const ImageRecord& d, uint8_t code, uint32_t background) {
    // The background goes in bits 4 to 7, the foreground's 16 bit in bit 7 and its low four bits
    // in bits 0 to 3; foreground 20 on background 1 gives 16 + 128 + 4 = 148. The attribute is the
    // cell's high byte and the code its low byte.
    const uint32_t attribute =
        (background * 16 + ((d.foreground & 16) ? 128 : 0) + (d.foreground & 15)) & 255;
    return uint16_t(attribute << 8 | code);
}

void fill_text_row(ImageRecord& d, int32_t row) {
    // Each text cell is 2 bytes, so row r starts at (r - 1) × width × 2 bytes.
    if (row < 1 || row > d.height) return;
    // A space in the current colours, the background limited to the 8 background colours.
    screen::shared_fill16(d.pixels + size_t(row - 1) * d.width * 2,
                          text_cell(d, ' ', d.background & 7), d.width);
}

void fill_pixel_rows(ImageRecord& d, int32_t y, int32_t rows) {
    const size_t row_bytes = size_t(d.width) * d.bytes_per_pixel;
    uint8_t* p = d.pixels + size_t(y) * row_bytes;
    // One-byte pixels take the background limited by the colour mask, four-byte pixels take it
    // whole, and any other depth is left unchanged.
    if (d.bytes_per_pixel == 1) {
        screen::shared_fill8(p, uint8_t(d.background & d.colour_mask), row_bytes * rows);
    } else if (d.bytes_per_pixel == 4) {
        uint32_t* q = reinterpret_cast<uint32_t*>(p);
        for (size_t i = 0; i < size_t(d.width) * rows; ++i) shared_store(&q[i], d.background);
    }
}

void fill_pixel_rect(ImageRecord& d, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    for (int32_t y = y1; y <= y2; ++y) {
        if (d.bytes_per_pixel == 1) {
            screen::shared_fill8(d.pixels + size_t(y) * d.width + size_t(x1),
                                 uint8_t(d.background & d.colour_mask), size_t(x2 - x1 + 1));
        } else if (d.bytes_per_pixel == 4) {
            uint32_t* q = reinterpret_cast<uint32_t*>(d.pixels) + size_t(y) * d.width;
            for (int32_t x = x1; x <= x2; ++x) shared_store(&q[x], d.background);
        }
    }
}

void set_column(ImageRecord& d, int32_t column) {
    // The column is stored as a 16-bit field.
    shared_store<int16_t>(&d.cursor_column, int16_t(column));
}

void set_row(ImageRecord& d, int32_t row) {
    shared_store<int16_t>(&d.cursor_row, int16_t(row));
}

void set_wrap(ImageRecord& d, uint8_t wrap) {
    shared_store<uint8_t>(&d.wrap_pending, wrap);
}

}  // namespace console
