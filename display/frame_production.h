// Frame production: turns the shown image into a 32-bit frame of the software frame ring.
#pragma once

namespace display {

// One pass: answers the display pause, takes a frame, draws what changed (or skips), and
// hands the frame to the window thread. Housekeeping thread once per frame slot; the program
// thread may call it while auto_display is 0.
void frame_produce();

// Housekeeping thread, between passes: whether the next blink phase changes the picture (a
// shown cursor, a cursor still drawn in the newest frame, or a cell with the blink bit on the
// text page shown), so a pass is due when the phase turns even if nothing else changes.
bool next_phase_changes_picture();

// Saved copies back to their start state (start-up and tests): the next pass draws in full.
void frame_production_reset();

}  // namespace display
