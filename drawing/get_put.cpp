// GET and PUT: rectangles of pixels to and from arrays in the classic layout. The array
// starts with two 16-bit words, the width in bits of one plane's row (pixels times bits a
// pixel, or pixels alone on planar screens) and the height; then, row by row from the top,
// the pixels packed from the high bits down (1, 2, 8 or 32 bits a pixel), each row padded to
// whole bytes. The 16-colour screens (7, 8, 9, 12) and screen 10 store a row as one such
// packed row per bit plane, plane 0 (the colour's bit 0) first. So an array of
// 4 + height * planes * INT((width * bits + 7) / 8) bytes holds a rectangle, as the classic
// size formula says.
#include <algorithm>
#include <cstring>

#include "drawing/drawing.h"
#include "drawing/private/canvas.h"
#include "runtime/errors.h"
#include "screen/image_store.h"

namespace drawing {

namespace {

struct Layout {
    int32_t planes;
    int32_t bits;  // bits of one pixel in one plane
};

Layout layout_of(const ImageRecord& r) {
    if (r.bytes_per_pixel == 4) return {1, 32};
    switch (r.mode) {
        case 7:
        case 8:
        case 9:
        case 10:
        case 12:
            return {r.bits_per_pixel, 1};
    }
    return {1, r.bits_per_pixel};
}

int64_t plane_row_bytes(const Layout& l, int32_t width) {
    return (int64_t(width) * l.bits + 7) / 8;
}

int64_t array_bytes(const Layout& l, int32_t width, int32_t height) {
    return 4 + int64_t(height) * l.planes * plane_row_bytes(l, width);
}

// Bits [bit, bit + count) of a row, counted from the high bit of its first byte.
uint32_t read_bits(const uint8_t* row, int64_t bit, int32_t count) {
    uint32_t v = 0;
    if ((bit & 7) == 0 && (count & 7) == 0) {  // whole bytes (256 colours, 32-bit): PUT's hot path
        for (int64_t k = bit >> 3; k < (bit + count) >> 3; ++k) v = (v << 8) | row[k];
        return v;
    }
    for (int32_t k = 0; k < count; ++k, ++bit)
        v = (v << 1) | ((row[bit >> 3] >> (7 - (bit & 7))) & 1);
    return v;
}

void write_bits(uint8_t* row, int64_t bit, int32_t count, uint32_t v) {
    for (int32_t k = count - 1; k >= 0; --k, ++bit) {
        const uint8_t m = uint8_t(0x80 >> (bit & 7));
        if ((v >> k) & 1)
            row[bit >> 3] |= m;
        else
            row[bit >> 3] &= uint8_t(~m);
    }
}

}  // namespace

int64_t image_array_bytes(int32_t width, int32_t height) {
    ImageRecord* r = drawing_target();
    if (r == nullptr) return 0;
    return array_bytes(layout_of(*r), width, height);
}

void get_image(double x1, double y1, double x2, double y2, Bytes array, int32_t present) {
    ImageRecord* r = reading_target();
    if (r == nullptr) return;
    resolve_step(*r, present & GetFirstStep, x1, y1);
    if (present & GetSecondStep) {
        x2 += x1;
        y2 += y1;
    }
    int32_t ax, ay, bx, by;
    if (!point_to_pixel(*r, x1, y1, ax, ay) || !point_to_pixel(*r, x2, y2, bx, by)) return;
    if (ax > bx) std::swap(ax, bx);
    if (ay > by) std::swap(ay, by);
    const Layout l = layout_of(*r);
    const int32_t w = bx - ax + 1, h = by - ay + 1;
    // The header's first word holds the row's bits: a wider row cannot be described.
    if (ax < 0 || ay < 0 || bx >= r->width || by >= r->height || int64_t(w) * l.bits > 32767 ||
        array.data == nullptr || array.size < array_bytes(l, w, h)) {
        runtime::error_raise(5);
        return;
    }
    const int16_t header[2] = {int16_t(w * l.bits), int16_t(h)};
    std::memcpy(array.data, header, 4);
    const int64_t row_bytes = plane_row_bytes(l, w);
    uint8_t* out = array.data + 4;
    std::memset(out, 0, size_t(h * l.planes * row_bytes));  // the padding bits too
    for (int32_t y = 0; y < h; ++y) {
        for (int32_t plane = 0; plane < l.planes; ++plane, out += row_bytes) {
            for (int32_t x = 0; x < w; ++x) {
                uint32_t c = pixel_at(*r, ax + x, ay + y);
                if (l.planes > 1) c = (c >> plane) & 1;
                write_bits(out, int64_t(x) * l.bits, l.bits, c);
            }
        }
    }
    set_last_point(*r, x2, y2);
}

void put_image(double x, double y, Bytes array, int32_t action, int32_t present) {
    ImageRecord* r = drawing_target();
    if (r == nullptr) return;
    resolve_step(*r, present & StepGiven, x, y);
    int32_t ax, ay;
    if (!point_to_pixel(*r, x, y, ax, ay)) return;
    const Layout l = layout_of(*r);
    int16_t header[2] = {0, 0};
    if (array.data != nullptr && array.size >= 4) std::memcpy(header, array.data, 4);
    const int32_t bits_across = header[0], h = header[1];
    const int32_t w = bits_across / l.bits;
    if (action < PutXor || action > PutOr || w < 1 || h < 1 || bits_across % l.bits != 0 ||
        array.size < array_bytes(l, w, h)) {
        runtime::error_raise(5);
        return;
    }
    const int64_t row_bytes = plane_row_bytes(l, w);
    const uint32_t mask = r->bytes_per_pixel == 4 ? 0xFFFFFFFFu : r->colour_mask;
    const Pen pen(*r);
    for (int32_t row = 0; row < h; ++row) {
        const int32_t py = ay + row;
        if (py < pen.y1 || py > pen.y2) continue;
        const uint8_t* in = array.data + 4 + int64_t(row) * l.planes * row_bytes;
        for (int32_t col = 0; col < w; ++col) {
            const int32_t px = ax + col;
            if (px < pen.x1 || px > pen.x2) continue;
            uint32_t c = 0;
            for (int32_t plane = 0; plane < l.planes; ++plane)
                c |= read_bits(in + plane * row_bytes, int64_t(col) * l.bits, l.bits) << plane;
            const uint32_t old = pen.load(px, py);
            switch (PutAction(action)) {
                case PutPset:
                    break;
                case PutPreset:
                    c = ~c;
                    break;
                case PutAnd:
                    c &= old;
                    break;
                case PutOr:
                    c |= old;
                    break;
                case PutXor:
                    c ^= old;
                    break;
            }
            pen.store(px, py, c & mask);
        }
    }
}

}  // namespace drawing
