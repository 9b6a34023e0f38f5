// The drawing state.
#include "drawing/drawing_state.h"

namespace drawing {

DrawingState drawing_state;

void drawing_init() {
    drawing_reset();
}

// clear() alone keeps each vector's capacity; shrink_to_fit asks to give back the memory of the
// last PAINT.
void drawing_reset() {
    drawing_state.paint_done.clear();
    drawing_state.paint_done.shrink_to_fit();
    drawing_state.paint_stack.clear();
    drawing_state.paint_stack.shrink_to_fit();
}

}  // namespace drawing
