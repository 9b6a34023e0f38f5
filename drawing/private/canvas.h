// What every primitive shares: the target image, colour checks, the mapping from program
// coordinates to pixels, and the clipped pixel writes. Pixels go through the shared stores,
// since frame production may be reading the page being drawn on.
#pragma once

#include <cstddef>
#include <cstdint>

#include "runtime/low_memory.h"
#include "screen/image_record.h"

namespace drawing {

using screen::ImageRecord;

// Bits of the record's coord_state.
inline constexpr uint8_t CoordView = 1;          // VIEW set
inline constexpr uint8_t CoordWindow = 2;        // WINDOW set
inline constexpr uint8_t CoordWindowScreen = 4;  // WINDOW SCREEN: y grows downward

// The dest (or the source) when it is a graphics image; else error 5 and null. Null
// without an error while one is pending already.
ImageRecord* drawing_target();
ImageRecord* reading_target();

// A colour argument for `r`: any value on a 32-bit image; 0 to 255 on a palette image,
// values above its range giving its highest colour. False after raising 5.
bool colour_argument(const ImageRecord& r, int32_t colour, uint32_t& out);

// Program (WINDOW) coordinates to viewport coordinates and back.
double to_view_x(const ImageRecord& r, double x);
double to_view_y(const ImageRecord& r, double y);
double from_view_x(const ImageRecord& r, double x);
double from_view_y(const ImageRecord& r, double y);

// A viewport coordinate rounded to a whole pixel of the image (the view origin added);
// false after raising 6 when it lies outside -32768 to 32767.
bool to_pixel(double view, int32_t origin, int32_t& out);
// A program point to an image pixel: false after raising 6.
bool point_to_pixel(const ImageRecord& r, double x, double y, int32_t& px, int32_t& py);

// The point `(x, y)` of a statement, relative to the last point with STEP.
void resolve_step(const ImageRecord& r, bool step, double& x, double& y);
// Records the last point (program coordinates).
void set_last_point(ImageRecord& r, double x, double y);
// The last point as an image pixel.
void last_point_pixel(const ImageRecord& r, double& px, double& py);

// The image's pixel memory and viewport copied out of its record, for loops over many
// pixels: as far as the compiler knows a pixel store may change the record, so going
// through it would reload every field at every pixel.
struct Pen {
    uint8_t* pixels;
    size_t width;
    int32_t x1, y1, x2, y2;
    bool wide;  // 32-bit pixels
    explicit Pen(const ImageRecord& r)
        : pixels(r.pixels),
          width(r.width),
          x1(r.clip_x1),
          y1(r.clip_y1),
          x2(r.clip_x2),
          y2(r.clip_y2),
          wide(r.bytes_per_pixel == 4) {}
    bool inside(int32_t x, int32_t y) const { return x >= x1 && x <= x2 && y >= y1 && y <= y2; }
    // One pixel inside the image (neither checked).
    void store(int32_t x, int32_t y, uint32_t c) const {
        const size_t i = size_t(y) * width + size_t(x);
        if (wide)
            runtime::shared_store(reinterpret_cast<uint32_t*>(pixels) + i, c);
        else
            runtime::shared_store(pixels + i, uint8_t(c));
    }
    uint32_t load(int32_t x, int32_t y) const {
        const size_t i = size_t(y) * width + size_t(x);
        if (wide) return runtime::shared_load(reinterpret_cast<const uint32_t*>(pixels) + i);
        return runtime::shared_load(pixels + i);
    }
    // A pixel when it lies inside the viewport.
    void plot(int32_t x, int32_t y, uint32_t c) const {
        if (inside(x, y)) store(x, y, c);
    }
};

inline bool inside_clip(const ImageRecord& r, int32_t x, int32_t y) {
    return Pen(r).inside(x, y);
}

// One pixel inside the image (not checked).
inline uint32_t pixel_at(const ImageRecord& r, int32_t x, int32_t y) {
    return Pen(r).load(x, y);
}
inline void store_pixel(ImageRecord& r, int32_t x, int32_t y, uint32_t c) {
    Pen(r).store(x, y, c);
}

// A pixel when it lies inside the viewport.
inline void plot(ImageRecord& r, int32_t x, int32_t y, uint32_t c) {
    Pen(r).plot(x, y, c);
}

// Pixels x1 to x2 of row y, clipped.
void plot_span(ImageRecord& r, int32_t x1, int32_t x2, int32_t y, uint32_t c);

// The straight line between two pixels (both ends drawn), clipped; `style` is a 16-bit
// mask taken from its top bit, one bit a pixel, a clear bit leaving the pixel alone.
// `style_bit` carries the position in the mask from one segment to the next.
void plot_line(ImageRecord& r, int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t c,
               uint16_t style, int32_t& style_bit);

// What PAINT fills with: a pattern of colours repeated across the image from pixel (0, 0),
// up to 64 rows of up to 8 pixels; a solid colour is 1 x 1.
struct Tile {
    uint32_t colours[64][8];
    int32_t width;
    int32_t height;
};

// PAINT's fill from a pixel inside the viewport: the region joined to it (across edges)
// whose pixels are not the border colour, inside the viewport, painted with the tile.
// Memory is one bit a pixel and a seed list of at most two seeds a pixel; time is linear in
// the image's size. False after raising 7 when the memory cannot be had.
bool fill_region(ImageRecord& r, int32_t x, int32_t y, uint32_t border, const Tile& tile);

}  // namespace drawing
