// LOCATE and the functions that read the print position and the cells: CSRLIN, POS and
// SCREEN(row, column).
#include "console/private/text_cells.h"
#include "console/text_screen.h"
#include "runtime/errors.h"
#include "runtime/low_memory.h"
#include "screen/display_sync.h"
#include "screen/fonts.h"
#include "screen/image_store.h"
#include "values/arithmetic.h"

namespace console {

namespace {

using runtime::shared_store;
using screen::ImageRecord;

constexpr int32_t CursorLines = 32;  // the cursor registers hold scan lines 0 to 31

// A row the program may position on: inside the text window, or the screen's bottom row,
// which lies below the default window and is reached only by positioning.
bool row_reachable(const ImageRecord& d, int32_t row) {
    return (row >= d.view_top && row <= d.view_bottom) || row == screen::text_rows(d);
}

bool column_inside(const ImageRecord& d, int32_t column) {
    return column >= 1 && column <= last_column(d);
}

// Changes a cursor field frame production draws from; a change makes the next frame a full
// one, so the cursor shows its new look at once instead of at the next blink.
void set_cursor_field(uint8_t& field, int32_t value) {
    if (field == uint8_t(value)) return;
    shared_store(&field, uint8_t(value));
    screen::display_sync.frame_compare_valid.store(0, std::memory_order_release);
}

// Whether the pixel at (x, y) of a graphics image differs from the background colour.
bool ink_at(const ImageRecord& d, int32_t x, int32_t y) {
    const size_t index = size_t(y) * d.width + x;
    if (d.bytes_per_pixel == 4)
        return reinterpret_cast<const uint32_t*>(d.pixels)[index] != d.background;
    return d.pixels[index] != (d.background & d.colour_mask);
}

// A graphics screen keeps no character codes, so the cell's pixels are read back and matched
// against the font's glyphs as the video BIOS does it, every pixel that is not the
// background counting as ink. A blank cell is a space; a picture no glyph draws gives 0.
int16_t character_drawn_at(const ImageRecord& d, int32_t row, int32_t column) {
    const int32_t across = screen::font_doubled(d.font) ? 2 : 1, rows = cell_height(d);
    const int32_t left = (column - 1) * 8 * across, top = (row - 1) * rows;
    if (screen::glyph_pixels(d.font, 0) == nullptr || left + 8 * across > d.width ||
        top + rows > d.height)
        return 0;
    auto matches = [&](int32_t code) {
        const uint8_t* glyph = screen::glyph_pixels(d.font, uint8_t(code));
        for (int32_t gy = 0; gy < rows; ++gy)
            for (int32_t gx = 0; gx < 8; ++gx)
                for (int32_t k = 0; k < across; ++k)
                    if (ink_at(d, left + gx * across + k, top + gy) != (glyph[gy * 8 + gx] != 0))
                        return false;
        return true;
    };
    if (matches(' ')) return ' ';
    for (int32_t code = 0; code < 256; ++code)
        if (matches(code)) return int16_t(code);
    return 0;
}

}  // namespace

void locate(int32_t row, int32_t column, int32_t cursor, int32_t start, int32_t stop,
            int32_t present) {
    if (values::error_is_pending()) return;
    ImageRecord* dp = screen::dest_image();
    if (dp == nullptr) return;
    ImageRecord& d = *dp;
    auto given = [present](int32_t bit) { return (present & bit) != 0; };
    auto scan_line = [](int32_t line) { return line >= 0 && line < CursorLines; };
    if ((given(LocateRow) && !row_reachable(d, row)) ||
        (given(LocateColumn) && !column_inside(d, column)) ||
        (given(LocateCursor) && cursor != 0 && cursor != 1) ||
        (given(LocateStart) && !scan_line(start)) || (given(LocateStop) && !scan_line(stop))) {
        runtime::error_raise(5);
        return;
    }
    if (given(LocateRow) || given(LocateColumn)) {
        if (given(LocateRow)) set_row(d, row);
        if (given(LocateColumn)) set_column(d, column);
        set_wrap(d, 0);
    } else if (d.wrap_pending == 1) {
        set_wrap(d, 2);  // frame production then shows the cursor at the start of the next row
    }
    if (given(LocateCursor)) set_cursor_field(d.cursor_visible, cursor);
    if (given(LocateStart)) set_cursor_field(d.cursor_start, start);
    if (given(LocateStop)) set_cursor_field(d.cursor_stop, stop);
}

int16_t print_row() {
    const ImageRecord* d = screen::dest_image();
    if (values::error_is_pending() || d == nullptr) return 0;
    return d->cursor_row;
}

int16_t print_column() {
    const ImageRecord* d = screen::dest_image();
    if (values::error_is_pending() || d == nullptr) return 0;
    return d->cursor_column;
}

int16_t screen_cell(int32_t row, int32_t column, int32_t attribute) {
    const ImageRecord* d = screen::source_image();
    if (values::error_is_pending() || d == nullptr) return 0;
    if (!row_reachable(*d, row) || !column_inside(*d, column) || attribute < 0 || attribute > 255) {
        runtime::error_raise(5);
        return 0;
    }
    if (!d->is_text) return attribute != 0 ? 0 : character_drawn_at(*d, row, column);
    const uint8_t* cell = d->pixels + (size_t(row - 1) * d->width + size_t(column - 1)) * 2;
    return attribute != 0 ? cell[1] : cell[0];
}

}  // namespace console
