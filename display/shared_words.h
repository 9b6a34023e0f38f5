// Display words shared between key handling, the mouse intake, frame production and
// presentation.
#pragma once

#include <atomic>
#include <cstdint>

namespace display {

struct DisplayShared {
    // 0 windowed, 1 full screen stretched, 2 full screen keeping the aspect (window thread)
    std::atomic<int32_t> full_screen_mode{0};
    // requested full_screen_mode, -1 none; written by key handling (window thread)
    std::atomic<int32_t> full_screen_request{-1};
    // smoothing in full screen; toggled by Alt+Enter (window thread)
    std::atomic<int32_t> full_screen_smooth{0};
    // asks frame production for a full redraw of graphics images; set by Alt+Enter
    std::atomic<int32_t> full_redraw_request{0};
    // frame size computed by the last frame production pass; read by mouse intake
    std::atomic<int32_t> last_frame_width{640};
    std::atomic<int32_t> last_frame_height{400};
    // 1 while the window's picture is out of date (display/picture_stale.h); set by any
    // thread that changes what the window shows, taken by the window thread when it redraws
    std::atomic<int32_t> picture_stale{0};
};

extern DisplayShared display_shared;

void display_shared_reset();

}  // namespace display
