// The rows of a character cell that the text cursor covers, from the cursor's start and stop
// scan lines as the CRT controller's cursor registers hold them.
#pragma once

#include <cstdint>

namespace display {

// Rows first to last (inclusive) are drawn; none when first > last.
struct CursorRows {
    int32_t first;
    int32_t last;
    bool empty() const { return first > last; }
};

// start and stop are cursor_start and cursor_stop (0 to 31); cell_height is the font's.
CursorRows cursor_rows(int32_t start, int32_t stop, int32_t cell_height);

}  // namespace display
