// PAINT: the scanline fill of a region up to a border colour, with a colour or a tile.
#include <cstring>
#include <new>

#include "drawing/drawing.h"
#include "drawing/drawing_state.h"
#include "drawing/private/canvas.h"
#include "runtime/errors.h"

namespace drawing {

bool fill_region(ImageRecord& r, int32_t x, int32_t y, uint32_t border, const Tile& tile) {
    const int32_t left = r.clip_x1, right = r.clip_x2, top = r.clip_y1, bottom = r.clip_y2;
    if (x < left || x > right || y < top || y > bottom) return true;
    const size_t width = size_t(r.width);
    auto& done = drawing_state.paint_done;
    auto& seeds = drawing_state.paint_stack;
    // A pixel is painted once and never looked at again, so a pattern that contains the
    // border colour or the colours already there cannot make the fill go round forever.
    const size_t words = (width * r.height + 63) / 64;
    try {
        done.assign(words, 0);
        seeds.clear();
        seeds.reserve(256);
    } catch (const std::bad_alloc&) {
        runtime::error_raise(7);
        return false;
    }
    auto is_done = [&](int32_t px, int32_t py) {
        const size_t i = size_t(py) * width + size_t(px);
        return (done[i >> 6] >> (i & 63)) & 1;
    };
    auto mark = [&](int32_t px, int32_t py) {
        const size_t i = size_t(py) * width + size_t(px);
        done[i >> 6] |= uint64_t(1) << (i & 63);
    };
    auto open = [&](int32_t px, int32_t py) {
        return !is_done(px, py) && pixel_at(r, px, py) != border;
    };
    auto push = [&](int32_t px, int32_t py) -> bool {
        try {
            seeds.push_back(px);
            seeds.push_back(py);
        } catch (const std::bad_alloc&) {
            runtime::error_raise(7);
            return false;
        }
        return true;
    };
    // Seeds of the runs of open pixels in row `py` between x1 and x2: one seed a run.
    auto seed_row = [&](int32_t x1, int32_t x2, int32_t py) -> bool {
        if (py < top || py > bottom) return true;
        bool in_run = false;
        for (int32_t px = x1; px <= x2; ++px) {
            const bool o = open(px, py);
            if (o && !in_run && !push(px, py)) return false;
            in_run = o;
        }
        return true;
    };
    if (!open(x, y)) return true;
    if (!push(x, y)) return false;
    while (!seeds.empty()) {
        const int32_t sy = seeds.back();
        seeds.pop_back();
        const int32_t sx = seeds.back();
        seeds.pop_back();
        if (!open(sx, sy)) continue;  // painted since it was seeded
        int32_t x1 = sx, x2 = sx;
        while (x1 > left && open(x1 - 1, sy)) --x1;
        while (x2 < right && open(x2 + 1, sy)) ++x2;
        const auto& row = tile.colours[sy % tile.height];
        for (int32_t px = x1; px <= x2; ++px) {
            mark(px, sy);
            store_pixel(r, px, sy, row[px % tile.width]);
        }
        if (!seed_row(x1, x2, sy - 1) || !seed_row(x1, x2, sy + 1)) return false;
    }
    return true;
}

namespace {

bool paint_start(ImageRecord*& r, double& x, double& y, int32_t present, int32_t& px, int32_t& py) {
    r = drawing_target();
    if (r == nullptr) return false;
    resolve_step(*r, present & StepGiven, x, y);
    return point_to_pixel(*r, x, y, px, py);
}

// Colours of a tile string: each character is one row, 8 pixels of 1 bit or 4 of 2 bits
// (leftmost in the high bits); with 4 bits a pixel, 4 characters make a row, one bit plane
// each (plane 0, the colour's bit 0, first); with 8 or 32 bits a pixel, 8 characters make
// a row of 8 pixels.
bool tile_of(const ImageRecord& r, const values::BasicString* s, Tile& tile) {
    const int32_t bits = r.bytes_per_pixel == 4 ? 32 : r.bits_per_pixel;
    const int32_t per_row = bits == 4 ? 4 : bits >= 8 ? 8 : 1;
    if (s == nullptr || s->length < 1 || s->length > 64 * per_row) return false;
    tile.height = (s->length + per_row - 1) / per_row;
    tile.width = bits <= 2 ? 8 / bits : 8;
    for (int32_t row = 0; row < tile.height; ++row) {
        auto byte = [&](int32_t k) -> uint32_t {
            const int32_t i = row * per_row + k;
            return i < s->length ? s->text[i] : 0;
        };
        for (int32_t p = 0; p < 8; ++p) {
            uint32_t c = 0;
            if (bits <= 2) {
                if (p >= tile.width) break;
                c = (byte(0) >> (8 - bits * (p + 1))) & ((1u << bits) - 1);
            } else if (bits == 4) {
                for (int32_t plane = 0; plane < 4; ++plane)
                    c |= ((byte(plane) >> (7 - p)) & 1) << plane;
            } else {
                c = byte(p);
            }
            tile.colours[row][p] = c;
        }
    }
    return true;
}

}  // namespace

void paint(double x, double y, int32_t colour, int32_t border, int32_t present) {
    ImageRecord* r;
    int32_t px, py;
    if (!paint_start(r, x, y, present, px, py)) return;
    uint32_t c = r->draw_colour, b;
    if ((present & ColourGiven) && !colour_argument(*r, colour, c)) return;
    b = c;
    if ((present & PaintBorderGiven) && !colour_argument(*r, border, b)) return;
    Tile tile;
    tile.colours[0][0] = c;
    tile.width = tile.height = 1;
    if (!fill_region(*r, px, py, b, tile)) return;
    set_last_point(*r, x, y);
    if (present & ColourGiven) r->draw_colour = c;
}

void paint_tile(double x, double y, const values::BasicString* tile_text, int32_t border,
                const values::BasicString* background, int32_t present) {
    ImageRecord* r;
    int32_t px, py;
    if (!paint_start(r, x, y, present, px, py)) return;
    Tile tile;
    uint32_t b = r->draw_colour;
    // The background pattern told the classic fill which tiled pixels it may paint over
    // again; this fill never looks at a pixel twice, so it only has to be well formed.
    if (!tile_of(*r, tile_text, tile) ||
        ((present & PaintBackgroundGiven) && (background == nullptr || background->length < 1))) {
        runtime::error_raise(5);
        return;
    }
    if ((present & PaintBorderGiven) && !colour_argument(*r, border, b)) return;
    if (!fill_region(*r, px, py, b, tile)) return;
    set_last_point(*r, x, y);
}

}  // namespace drawing
