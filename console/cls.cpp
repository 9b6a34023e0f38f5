// CLS and the form feed's clearing.
#include "console/key_bar.h"
#include "console/private/text_cells.h"
#include "console/text_screen.h"
#include "drawing/drawing.h"
#include "runtime/errors.h"
#include "screen/image_store.h"
#include "values/arithmetic.h"

namespace console {

using screen::ImageRecord;

void clear_area(ImageRecord& d, ClearArea area) {
    if (d.is_text) {
        const bool whole = area == ClearArea::Screen || area == ClearArea::GraphicsView;
        const int32_t first = whole ? 1 : d.view_top;
        const int32_t last = whole ? d.height : d.view_bottom;
        for (int32_t row = first; row <= last; ++row) fill_text_row(d, row);
        // The bottom row lies outside the default window; a plain CLS clears it as well.
        if (area == ClearArea::Default) fill_text_row(d, d.height);
        // The function-key bar comes back where its row was cleared.
        if (area == ClearArea::Default || whole) key_bar_redraw();
    } else if (area == ClearArea::TextWindow) {
        const int32_t h = cell_height(d);
        fill_pixel_rows(d, (d.view_top - 1) * h, (d.view_bottom - d.view_top + 1) * h);
    } else if (area == ClearArea::Screen) {
        fill_pixel_rows(d, 0, d.height);
        drawing::centre_last_point(d);
        key_bar_redraw();
    } else {
        // The graphics viewport (VIEW), which is the whole image while none is set.
        fill_pixel_rect(d, d.clip_x1, d.clip_y1, d.clip_x2, d.clip_y2);
        drawing::centre_last_point(d);
    }
    set_wrap(d, 0);
    set_column(d, 1);
    set_row(d, d.view_top);
}

void cls(int32_t area, int32_t area_given) {
    if (values::error_is_pending()) return;
    ImageRecord* d = screen::dest_image();
    if (d == nullptr) return;
    if (!area_given) {
        clear_area(*d, ClearArea::Default);
        return;
    }
    constexpr ClearArea Areas[] = {ClearArea::Screen, ClearArea::GraphicsView,
                                   ClearArea::TextWindow};
    if (area < 0 || area > 2) {
        runtime::error_raise(5);
        return;
    }
    clear_area(*d, Areas[area]);
}

}  // namespace console
