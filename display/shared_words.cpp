// The display's shared words.
#include "display/shared_words.h"

namespace display {

DisplayShared display_shared;

// Stores the same values as the member initialisers: windowed, no request, smoothing off, a
// 640x400 frame, and the picture not stale.
void display_shared_reset() {
    display_shared.full_screen_mode = 0;
    display_shared.full_screen_request = -1;
    display_shared.full_screen_smooth = 0;
    display_shared.full_redraw_request = 0;
    display_shared.last_frame_width = 640;
    display_shared.last_frame_height = 400;
    display_shared.picture_stale = 0;
}

}  // namespace display
