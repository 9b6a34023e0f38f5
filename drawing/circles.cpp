// CIRCLE: ellipses in the mode's pixel aspect, arcs, and the radius lines of negative angles.
#include <cmath>
#include <numbers>

#include "drawing/drawing.h"
#include "drawing/private/canvas.h"
#include "runtime/errors.h"

namespace drawing {

namespace {

constexpr double TwoPi = 2 * std::numbers::pi;

// The y radius over the x radius that looks round on a 4:3 monitor: the screen's height
// over its width, times 4/3 (5/6 on 320 x 200, 5/12 on 640 x 200, 1 on 640 x 480).
double default_aspect(const ImageRecord& r) {
    return 4.0 * r.height / (3.0 * r.width);
}

// The angle of an offset from the centre on the unit circle the ellipse was stretched from,
// counter-clockwise from the right, in 0 to 2 pi.
double angle_of(int32_t dx, int32_t dy, double rx, double ry) {
    // A plus zero on the axis, so the left end of the axis is pi and not -pi.
    const double up = dy == 0 ? 0.0 : -dy / (ry > 0 ? ry : 1);
    const double a = std::atan2(up, dx / (rx > 0 ? rx : 1));
    return a < 0 ? a + TwoPi : a;
}

struct Arc {
    bool whole;
    double start, end;  // 0 to 2 pi; from start counter-clockwise to end
    bool contains(double a) const {
        if (whole) return true;
        return start <= end ? (a >= start && a <= end) : (a >= start || a <= end);
    }
};

}  // namespace

void circle(double x, double y, double radius, int32_t colour, double start, double end,
            double aspect, int32_t present) {
    ImageRecord* r = drawing_target();
    if (r == nullptr) return;
    uint32_t c = r->draw_colour;
    if ((present & ColourGiven) && !colour_argument(*r, colour, c)) return;
    const bool has_start = present & CircleStartGiven, has_end = present & CircleEndGiven;
    if ((has_start && !(std::fabs(start) <= TwoPi)) || (has_end && !(std::fabs(end) <= TwoPi)) ||
        !(radius >= 0 && radius <= 65535) ||
        ((present & CircleAspectGiven) && !(aspect > 0 && aspect <= 65535))) {
        runtime::error_raise(5);
        return;
    }
    resolve_step(*r, present & StepGiven, x, y);
    int32_t cx, cy;
    if (!point_to_pixel(*r, x, y, cx, cy)) return;
    // The radius is in WINDOW units across; the long axis gets it, the other the aspect's
    // share of it.
    const double view_radius =
        (r->coord_state & CoordWindow) ? radius * std::fabs(r->window_scale_x) : radius;
    const double ratio = (present & CircleAspectGiven) ? aspect : default_aspect(*r);
    double rx = view_radius, ry = view_radius * ratio;
    if (ratio > 1) {
        ry = view_radius;
        rx = view_radius / ratio;
    }
    rx = std::floor(rx + 0.5);
    ry = std::floor(ry + 0.5);
    const Arc arc{!has_start && !has_end, has_start ? std::fabs(start) : 0,
                  has_end ? std::fabs(end) : TwoPi};
    const Pen pen(*r);
    // Only an arc needs each pixel's angle (an atan2 a pixel).
    auto put4 = [&](int32_t dx, int32_t dy) {
        const int32_t xs[2] = {dx, -dx}, ys[2] = {dy, -dy};
        for (int32_t i = 0; i < (dx ? 2 : 1); ++i)
            for (int32_t j = 0; j < (dy ? 2 : 1); ++j)
                if (arc.whole || arc.contains(angle_of(xs[i], ys[j], rx, ry)))
                    pen.plot(cx + xs[i], cy + ys[j], c);
    };
    // Where the curve is flatter than 45 degrees each column gets the nearest row; where it
    // is steeper each row gets the nearest column. The two meet where the slope is -1.
    const double diagonal = std::sqrt(rx * rx + ry * ry);
    if (rx == 0 || ry == 0) {
        for (int32_t d = 0; d <= int32_t(rx); ++d) put4(d, 0);
        for (int32_t d = 0; d <= int32_t(ry); ++d) put4(0, d);
    } else {
        const int32_t last_column = int32_t(std::floor(rx * rx / diagonal));
        for (int32_t dx = 0; dx <= last_column; ++dx) {
            const double t = double(dx) / rx;
            put4(dx, int32_t(std::floor(ry * std::sqrt(1 - t * t) + 0.5)));
        }
        const int32_t last_row = int32_t(std::floor(ry * ry / diagonal));
        for (int32_t dy = 0; dy <= last_row; ++dy) {
            const double t = double(dy) / ry;
            put4(int32_t(std::floor(rx * std::sqrt(1 - t * t) + 0.5)), dy);
        }
    }
    // A negative angle joins its end of the arc to the centre.
    int32_t bit = 0;
    for (const auto& [given, angle] : {std::pair{has_start, start}, std::pair{has_end, end}}) {
        if (!given || !(angle < 0)) continue;
        const int32_t ex = cx + int32_t(std::floor(rx * std::cos(-angle) + 0.5));
        const int32_t ey = cy - int32_t(std::floor(ry * std::sin(-angle) + 0.5));
        plot_line(*r, cx, cy, ex, ey, c, 0xFFFF, bit);
    }
    set_last_point(*r, x, y);
    if (present & ColourGiven) r->draw_colour = c;
}

}  // namespace drawing
