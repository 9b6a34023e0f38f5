// VIEW, WINDOW and PMAP: the graphics viewport and the program's own coordinates.
#include <algorithm>
#include <cmath>

#include "drawing/drawing.h"
#include "drawing/private/canvas.h"
#include "runtime/errors.h"
#include "values/arithmetic.h"

namespace drawing {

namespace {

// The WINDOW corners mapped onto the viewport: x1 to its left edge, x2 to its right; y2 to
// its top and y1 to its bottom, or the other way round with WINDOW SCREEN.
void map_window(ImageRecord& r) {
    // left and top are the viewport's top-left corner in view coordinates, so they are 0 unless
    // VIEW SCREEN left the origin at the image corner; across and down are the viewport's width
    // and height minus one, so the window's far edge lands on the last pixel.
    const double left = r.clip_x1 - r.view_origin_x, top = r.clip_y1 - r.view_origin_y;
    const double across = r.clip_x2 - r.clip_x1, down = r.clip_y2 - r.clip_y1;
    // x1 maps to left and x2 to left + across; for example, a 320-pixel viewport at the origin
    // with WINDOW (0,0)-(100,100) gives scale 3.19 and offset 0, so x = 100 lands on pixel 319.
    r.window_scale_x = float(across / (double(r.window_x2) - r.window_x1));
    r.window_offset_x = float(left - r.window_x1 * double(r.window_scale_x));
    // WINDOW SCREEN keeps y growing downwards, so y1 lands on the top row.
    if (r.coord_state & CoordWindowScreen) {
        r.window_scale_y = float(down / (double(r.window_y2) - r.window_y1));
        r.window_offset_y = float(top - r.window_y1 * double(r.window_scale_y));
    } else {
        // The negative scale turns y upwards: y2 maps to top, and y1 maps to top - (y1 - y2) *
        // down / (y2 - y1) = top + down, the bottom row.
        r.window_scale_y = float(-down / (double(r.window_y2) - r.window_y1));
        r.window_offset_y = float(top - r.window_y2 * double(r.window_scale_y));
    }
}

}  // namespace

// Puts the last point at the viewport's middle, converted back to program coordinates: with the
// clip running from 0 to 319, (0 + 319 + 1) / 2 gives 160.
void centre_last_point(ImageRecord& r) {
    const double mx = (r.clip_x1 + r.clip_x2 + 1) / 2.0 - r.view_origin_x;
    const double my = (r.clip_y1 + r.clip_y2 + 1) / 2.0 - r.view_origin_y;
    set_last_point(r, from_view_x(r, mx), from_view_y(r, my));
}

// `present` holds flags for which optional parts of the statement were given; without a rectangle,
// VIEW resets the viewport to the whole image.
void view(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t colour, int32_t border,
          int32_t present) {
    ImageRecord* r = drawing_target();
    if (r == nullptr) return;
    if (!(present & ViewRectGiven)) {
        r->clip_x1 = r->clip_y1 = r->view_origin_x = r->view_origin_y = 0;
        r->clip_x2 = r->width - 1;
        r->clip_y2 = r->height - 1;
        r->coord_state &= uint8_t(~CoordView);
        // The window mapping depends on the clip rectangle, so it is worked out again whenever the
        // viewport changes.
        if (r->coord_state & CoordWindow) map_window(*r);
        centre_last_point(*r);
        return;
    }
    // The corners may come in either order; after the swaps x1 <= x2 and y1 <= y2.
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    uint32_t fill = 0, edge = 0;
    // The rectangle must lie inside the image, and each colour given must convert through
    // colour_argument; error 5 is raised only when no error is already pending, so an error raised
    // during conversion is not replaced.
    if (x1 < 0 || y1 < 0 || x2 >= r->width || y2 >= r->height ||
        ((present & ViewColourGiven) && !colour_argument(*r, colour, fill)) ||
        ((present & ViewBorderGiven) && !colour_argument(*r, border, edge))) {
        if (!values::error_is_pending()) runtime::error_raise(5);
        return;
    }
    // The clip is widened to the whole image before the border is drawn, because the border lies
    // one pixel outside the new rectangle.
    r->clip_x1 = r->clip_y1 = 0;
    r->clip_x2 = r->width - 1;
    r->clip_y2 = r->height - 1;
    // The border is drawn around the viewport, where it fits on the image.
    if (present & ViewBorderGiven) {
        // `bit` is shared by the four lines of the solid 0xFFFF pattern, so the pattern carries on
        // from one edge to the next.
        int32_t bit = 0;
        plot_line(*r, x1 - 1, y1 - 1, x2 + 1, y1 - 1, edge, 0xFFFF, bit);
        plot_line(*r, x1 - 1, y2 + 1, x2 + 1, y2 + 1, edge, 0xFFFF, bit);
        plot_line(*r, x1 - 1, y1, x1 - 1, y2, edge, 0xFFFF, bit);
        plot_line(*r, x2 + 1, y1, x2 + 1, y2, edge, 0xFFFF, bit);
    }
    r->clip_x1 = x1;
    r->clip_y1 = y1;
    r->clip_x2 = x2;
    r->clip_y2 = y2;
    const bool screen = present & ViewScreen;
    // VIEW SCREEN clips to the rectangle but keeps coordinates relative to the image's corner;
    // otherwise (x1, y1) becomes the origin.
    r->view_origin_x = screen ? 0 : x1;
    r->view_origin_y = screen ? 0 : y1;
    r->coord_state |= CoordView;
    // The fill comes after the new clip is set, row by row over the viewport only.
    if (present & ViewColourGiven)
        for (int32_t y = y1; y <= y2; ++y) plot_span(*r, x1, x2, y, fill);
    if (r->coord_state & CoordWindow) map_window(*r);
    centre_last_point(*r);
}

// Without a rectangle, WINDOW returns to pixel coordinates: scale 1, offset 0, and corners
// spanning the image.
void window(double x1, double y1, double x2, double y2, int32_t present) {
    ImageRecord* r = drawing_target();
    if (r == nullptr) return;
    if (!(present & WindowRectGiven)) {
        r->coord_state &= uint8_t(~(CoordWindow | CoordWindowScreen));
        r->window_scale_x = r->window_scale_y = 1.0f;
        r->window_offset_x = r->window_offset_y = 0.0f;
        r->window_x1 = r->window_y1 = 0;
        r->window_x2 = float(r->width - 1);
        r->window_y2 = float(r->height - 1);
        centre_last_point(*r);
        return;
    }
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    // The checks run on the float values that are stored, so corners that differ only in double
    // precision, NaN, or an infinite span raise error 5 rather than leading to a zero or infinite
    // scale in map_window.
    if (!(float(x1) < float(x2)) || !(float(y1) < float(y2)) || !std::isfinite(x2 - x1) ||
        !std::isfinite(y2 - y1)) {
        runtime::error_raise(5);
        return;
    }
    r->window_x1 = float(x1);
    r->window_y1 = float(y1);
    r->window_x2 = float(x2);
    r->window_y2 = float(y2);
    // Only the VIEW flag survives; the WINDOW flag is set, and the SCREEN variant is set or
    // cleared by this call.
    r->coord_state = uint8_t((r->coord_state & CoordView) | CoordWindow |
                             ((present & WindowScreen) ? CoordWindowScreen : 0));
    map_window(*r);
    centre_last_point(*r);
}

// n 0 and 1 map program x and y to viewport pixels, rounded half up (2.5 gives 3, -2.5 gives -2);
// n 2 and 3 map pixels back without rounding.
float pmap(double coordinate, int32_t n) {
    ImageRecord* r = reading_target();
    // With no image to read, the result is 0 and no error is raised.
    if (r == nullptr) return 0;
    switch (n) {
        case 0:
            return float(std::floor(to_view_x(*r, coordinate) + 0.5));
        case 1:
            return float(std::floor(to_view_y(*r, coordinate) + 0.5));
        case 2:
            return float(from_view_x(*r, coordinate));
        case 3:
            return float(from_view_y(*r, coordinate));
    }
    // Any other n raises error 5.
    runtime::error_raise(5);
    return 0;
}

}  // namespace drawing
