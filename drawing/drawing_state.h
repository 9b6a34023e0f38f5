// The drawing subsystem's own state: the PAINT work area reused from one fill to the next.
// The per-image graphics state (last point, viewport, WINDOW mapping, DRAW's angle and
// scale) lives in the image record, so that each page keeps its own.
#pragma once

#include <cstdint>
#include <vector>

namespace drawing {

// Program thread only.
struct DrawingState {
    std::vector<uint64_t> paint_done;  // PAINT's visited pixels, one bit each
    std::vector<int32_t> paint_stack;  // PAINT's seeds waiting, (x, y) pairs
};

extern DrawingState drawing_state;

// Start-up and tests: the work areas empty.
void drawing_init();
void drawing_reset();

}  // namespace drawing
