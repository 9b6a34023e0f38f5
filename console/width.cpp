// WIDTH: the text geometry through SCREEN's rules, or the graphics mode of the other width.
#include "console/private/text_cells.h"
#include "console/text_screen.h"
#include "runtime/errors.h"
#include "screen/image_store.h"
#include "screen/screen_mode.h"
#include "values/arithmetic.h"

namespace console {

namespace {

bool text_columns(int32_t columns) {
    return columns == 40 || columns == 80;
}

bool text_rows_asked(int32_t rows) {
    return rows == 25 || rows == 43 || rows == 50;
}

// The graphics mode a WIDTH of `columns` turns `mode` into: the mode itself at its own
// width, its partner of the other width (the CGA and EGA pairs 1 and 2, 7 and 8; 9 goes to 7
// at 40 columns), or -1 when the mode has no such partner.
int32_t graphics_mode_for(int32_t mode, int32_t own_columns, int32_t columns) {
    if (columns == own_columns) return mode;
    switch (mode) {
        case 1:
            return columns == 80 ? 2 : -1;
        case 2:
            return columns == 40 ? 1 : -1;
        case 7:
            return columns == 80 ? 8 : -1;
        case 8:
        case 9:
            return columns == 40 ? 7 : -1;
        default:
            return -1;
    }
}

}  // namespace

void width(int32_t columns, int32_t rows, int32_t present) {
    if (values::error_is_pending()) return;
    // The screen itself (page 0), whatever image output goes to.
    const int32_t page0 = screen::image_store.page_count > 0 ? screen::image_store.pages[0] : 0;
    if (page0 == 0) return;
    const screen::ImageRecord* d = screen::image_at(page0);
    const bool columns_given = (present & WidthColumns) != 0;
    const bool rows_given = (present & WidthRows) != 0;
    if ((columns_given && !text_columns(columns)) || (rows_given && !text_rows_asked(rows))) {
        runtime::error_raise(5);
        return;
    }
    screen::screen_state.untouched_screen = 0;
    if (!d->is_text) {
        const int32_t mode =
            columns_given ? graphics_mode_for(d->mode, last_column(*d), columns) : d->mode;
        if (mode < 0 || (rows_given && rows != 25)) {
            runtime::error_raise(5);
            return;
        }
        if (mode != d->mode) screen::screen_set(mode, 0, 0, 0, 0, screen::ScreenModeGiven);
        return;
    }
    if ((!columns_given || columns == d->width) && (!rows_given || rows == d->height)) return;
    screen::request_text_geometry(columns_given ? columns : -1, rows_given ? rows : -1, -1);
    screen::screen_set(0, 0, 0, 0, 0, screen::ScreenModeGiven);
}

}  // namespace console
