// The one request to present the window's picture again. Whatever changes what the window
// shows marks the picture stale: a published frame, a full-screen or smoothing change, the
// end of a pause (frames drawn while it held were not swapped in), a reshape, an exposure.
// The window thread takes the mark and redraws once, however many marks came before it looked.
#pragma once

namespace display {

// Any thread, after the change it announces is stored.
void picture_mark_stale();

// Window thread: looks without taking (the redisplay timer deciding whether to ask for a
// redisplay).
bool picture_is_stale();

// Window thread: takes the mark, true when one was made since the last take. on_display takes
// it before it picks the frame, so a mark made after the take is left for the next redraw.
bool picture_take_stale();

}  // namespace display
