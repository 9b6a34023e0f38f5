// LOCATE and the functions that read the print position and the cells: CSRLIN, POS and
// SCREEN(row, column).
#include "console/private/text_cells.h"
#include "console/text_screen.h"
#include "runtime/errors.h"
#include "runtime/low_memory.h"
#include "screen/display_sync.h"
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
    if (!d->is_text) return 0;
    const uint8_t* cell = d->pixels + (size_t(row - 1) * d->width + size_t(column - 1)) * 2;
    return attribute != 0 ? cell[1] : cell[0];
}

}  // namespace console
