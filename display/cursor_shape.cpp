// The cursor-shape table. Programs give start and stop lines as for the 8-line cells of the
// colour adapter; the table maps them onto cells of any height so that the usual shapes
// (underline, lower half, full block) keep their look.
#include "display/cursor_shape.h"

namespace display {

namespace {

constexpr CursorRows None{1, 0};

// `count` rows going upward from the bottom line; on a 16-line cell the bottom line is 14,
// where the underline of the 8x16 glyphs sits.
CursorRows bottom(int32_t count, int32_t h) {
    const int32_t base = h == 16 ? 14 : h - 1;
    return CursorRows{base - count + 1, base};
}

// Rows from `first` to `last`; nothing when the first row lies beyond the cell.
CursorRows rows(int32_t first, int32_t last, int32_t h) {
    if (first >= h) return None;
    return CursorRows{first, last < h ? last : h - 1};
}

}  // namespace

CursorRows cursor_rows(int32_t s, int32_t e, int32_t h) {
    if (e == 0) return s == 0 ? rows(0, 0, h) : None;
    if (e < s) return rows(e, h - 1, h);
    if (e == s) return s <= 3 ? rows(s, s, h) : bottom(1, h);
    // e > s
    if (s <= 1) return e <= 3 ? rows(s, e, h) : rows(s, h - 1, h);
    if (s == 2) {
        if (e == 3) return rows(2, 3, h);
        if (e == 4) return bottom(3, h);
        return rows(2, h - 1, h);
    }
    const int32_t span = e - s;
    if (span == 1) return bottom(2, h);
    if (span == 2) return bottom(3, h);
    return CursorRows{h - h / 2, h - 1};
}

}  // namespace display
