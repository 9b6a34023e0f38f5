// LINE: lines, boxes and filled boxes, with the 16-bit line style.
#include <algorithm>

#include "drawing/drawing.h"
#include "drawing/private/canvas.h"

namespace drawing {

void line(double x1, double y1, double x2, double y2, int32_t colour, int32_t box, int32_t style,
          int32_t present) {
    ImageRecord* r = drawing_target();
    if (r == nullptr) return;
    uint32_t c = r->draw_colour;
    if ((present & ColourGiven) && !colour_argument(*r, colour, c)) return;
    if (!(present & LineFirstGiven)) {
        x1 = r->pen_x;
        y1 = r->pen_y;
    } else {
        resolve_step(*r, present & LineFirstStep, x1, y1);
    }
    // STEP in the second point counts from the first.
    if (present & LineSecondStep) {
        x2 += x1;
        y2 += y1;
    }
    int32_t ax, ay, bx, by;
    if (!point_to_pixel(*r, x1, y1, ax, ay) || !point_to_pixel(*r, x2, y2, bx, by)) return;
    // A style is a 16-bit pattern: a LONG or a negative INTEGER gives its low 16 bits.
    const uint16_t mask = (present & LineStyleGiven) ? uint16_t(style) : uint16_t(0xFFFF);
    int32_t bit = 0;
    if (box == LineBoxFilled) {
        for (int32_t y = std::min(ay, by); y <= std::max(ay, by); ++y) plot_span(*r, ax, bx, y, c);
    } else if (box == LineBoxOutline) {
        // Each corner once, so an exclusive style or a count of pixels stays exact.
        plot_line(*r, ax, ay, bx, ay, c, mask, bit);
        if (ay != by) {
            plot_line(*r, ax, by, bx, by, c, mask, bit);
            const int32_t top = std::min(ay, by) + 1, bottom = std::max(ay, by) - 1;
            if (top <= bottom) {
                plot_line(*r, ax, top, ax, bottom, c, mask, bit);
                if (ax != bx) plot_line(*r, bx, top, bx, bottom, c, mask, bit);
            }
        }
    } else {
        plot_line(*r, ax, ay, bx, by, c, mask, bit);
    }
    set_last_point(*r, x2, y2);
    if (present & ColourGiven) r->draw_colour = c;
}

}  // namespace drawing
