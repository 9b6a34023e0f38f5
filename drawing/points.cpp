// PSET, PRESET, POINT(x, y) and POINT(n).
#include "drawing/drawing.h"
#include "drawing/private/canvas.h"
#include "runtime/errors.h"

namespace drawing {

namespace {

// PRESET differs from PSET only in its default colour, the background. The colour is checked
// before STEP or the mapping, so a bad colour leaves the last point and drawing colour unchanged.
void set_pixel(double x, double y, int32_t colour, int32_t present, bool reset) {
    ImageRecord* r = drawing_target();
    if (r == nullptr) return;
    uint32_t c = reset ? r->background : r->draw_colour;
    if ((present & ColourGiven) && !colour_argument(*r, colour, c)) return;
    resolve_step(*r, present & StepGiven, x, y);
    int32_t px, py;
    if (!point_to_pixel(*r, x, y, px, py)) return;
    // A pixel outside the viewport is skipped here, yet the last point below still moves to it.
    plot(*r, px, py, c);
    set_last_point(*r, x, y);
    if (present & ColourGiven) r->draw_colour = c;
}

}  // namespace

void pset(double x, double y, int32_t colour, int32_t present) {
    set_pixel(x, y, colour, present, false);
}

void preset(double x, double y, int32_t colour, int32_t present) {
    set_pixel(x, y, colour, present, true);
}

int32_t point(double x, double y) {
    ImageRecord* r = reading_target();
    if (r == nullptr) return 0;
    int32_t px, py;
    if (!point_to_pixel(*r, x, y, px, py)) return 0;
    // A pixel that maps but lies outside the viewport gives -1; a coordinate overflow gives 0
    // after error 6.
    if (!inside_clip(*r, px, py)) return -1;
    return int32_t(pixel_at(*r, px, py));
}

float point_coordinate(int32_t n) {
    ImageRecord* r = reading_target();
    if (r == nullptr) return 0;
    switch (n) {
        case 0:
            return float(to_view_x(*r, r->pen_x));
        case 1:
            return float(to_view_y(*r, r->pen_y));
        case 2:
            return r->pen_x;
        case 3:
            return r->pen_y;
    }
    runtime::error_raise(5);
    return 0;
}

}  // namespace drawing
