// Frame production: turns the shown image into a 32-bit frame of the software frame ring.
#pragma once

namespace display {

// One pass: answers the display pause, takes a frame, draws what changed (or skips), and
// hands the frame to the window thread. Housekeeping thread once per frame slot; the program
// thread may call it while auto_display is 0.
void frame_produce();

// Saved copies back to their start state (start-up and tests): the next pass draws in full.
void frame_production_reset();

}  // namespace display
