// The target image, colours, coordinate mapping and the clipped pixel and line writers.
#include "drawing/private/canvas.h"

#include <cstdlib>

#include "runtime/errors.h"
#include "screen/image_store.h"
#include "values/arithmetic.h"

namespace drawing {

namespace {

ImageRecord* graphics(ImageRecord* r) {
    if (values::error_is_pending() || r == nullptr) return nullptr;
    if (r->is_text) {
        runtime::error_raise(5);
        return nullptr;
    }
    return r;
}

}  // namespace

ImageRecord* drawing_target() {
    return graphics(screen::dest_image());
}

ImageRecord* reading_target() {
    return graphics(screen::source_image());
}

bool colour_argument(const ImageRecord& r, int32_t colour, uint32_t& out) {
    if (r.bytes_per_pixel == 4) {
        out = uint32_t(colour);
        return true;
    }
    if (colour < 0 || colour > 255) {
        runtime::error_raise(5);
        return false;
    }
    out = uint32_t(colour) > r.colour_mask ? r.colour_mask : uint32_t(colour);
    return true;
}

double to_view_x(const ImageRecord& r, double x) {
    return (r.coord_state & CoordWindow) ? x * r.window_scale_x + r.window_offset_x : x;
}
double to_view_y(const ImageRecord& r, double y) {
    return (r.coord_state & CoordWindow) ? y * r.window_scale_y + r.window_offset_y : y;
}
double from_view_x(const ImageRecord& r, double x) {
    return (r.coord_state & CoordWindow) ? (x - r.window_offset_x) / r.window_scale_x : x;
}
double from_view_y(const ImageRecord& r, double y) {
    return (r.coord_state & CoordWindow) ? (y - r.window_offset_y) / r.window_scale_y : y;
}

bool to_pixel(double view, int32_t origin, int32_t& out) {
    // floor(half) + origin must lie in -32768 to 32767; NaN fails too.
    const double half = view + 0.5;
    if (!(half >= -32768.0 - origin && half < 32768.0 - origin)) {
        runtime::error_raise(6);
        return false;
    }
    // Every point of every statement comes through here: truncating and stepping down for
    // negative fractions is the floor without a call into the maths library.
    int32_t p = int32_t(half);
    if (double(p) > half) --p;
    out = p + origin;
    return true;
}

bool point_to_pixel(const ImageRecord& r, double x, double y, int32_t& px, int32_t& py) {
    return to_pixel(to_view_x(r, x), r.view_origin_x, px) &&
           to_pixel(to_view_y(r, y), r.view_origin_y, py);
}

void resolve_step(const ImageRecord& r, bool step, double& x, double& y) {
    if (!step) return;
    x += r.pen_x;
    y += r.pen_y;
}

void set_last_point(ImageRecord& r, double x, double y) {
    r.pen_x = float(x);
    r.pen_y = float(y);
}

void last_point_pixel(const ImageRecord& r, double& px, double& py) {
    px = to_view_x(r, r.pen_x) + r.view_origin_x;
    py = to_view_y(r, r.pen_y) + r.view_origin_y;
}

void plot_span(ImageRecord& r, int32_t x1, int32_t x2, int32_t y, uint32_t c) {
    if (y < r.clip_y1 || y > r.clip_y2) return;
    if (x1 > x2) std::swap(x1, x2);
    if (x1 < r.clip_x1) x1 = r.clip_x1;
    if (x2 > r.clip_x2) x2 = r.clip_x2;
    const Pen pen(r);
    for (int32_t x = x1; x <= x2; ++x) pen.store(x, y, c);
}

void plot_line(ImageRecord& r, int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t c,
               uint16_t style, int32_t& style_bit_carried) {
    // Bresenham's walk along the longer axis; coordinates stay within -32768 to 32767, so
    // a line is at most 65536 steps whatever part of it is visible.
    const int32_t dx = std::abs(x2 - x1), dy = std::abs(y2 - y1);
    const int32_t sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
    const bool steep = dy > dx;
    const int32_t steps = steep ? dy : dx;
    const int32_t major = steep ? dy : dx, minor = steep ? dx : dy;
    int32_t error = major / 2;
    int32_t x = x1, y = y1;
    const Pen pen(r);
    // A local copy: the caller's word could alias the pixels as far as the compiler knows.
    int32_t style_bit = style_bit_carried;
    for (int32_t i = 0; i <= steps; ++i) {
        if (style & (0x8000u >> style_bit)) pen.plot(x, y, c);
        style_bit = (style_bit + 1) & 15;
        error -= minor;
        if (error < 0) {
            error += major;
            if (steep)
                x += sx;
            else
                y += sy;
        }
        if (steep)
            y += sy;
        else
            x += sx;
    }
    style_bit_carried = style_bit;
}

}  // namespace drawing
