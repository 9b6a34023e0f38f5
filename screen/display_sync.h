// The words through which screen changes on the program thread and frame production on the
// housekeeping thread agree on when the screen pages may be replaced.
#pragma once

#include <atomic>
#include <cstdint>

namespace screen {

struct DisplaySync {
    // 0 run, 1 pause requested, 2 paused. The program thread moves it 0 -> 1 before it
    // replaces screen pages and back to 0 afterwards; frame production answers 1 with 2 and
    // makes no frame while it is not 0, ringing runtime's nappers when it answers. Release
    // stores, acquire loads on both sides, so the pages a paused frame production sees
    // afterwards are complete.
    std::atomic<int32_t> display_pause{0};
    // Set by frame production after each published frame (the saved copies describe it, so
    // the next frame may be drawn incrementally); cleared by the program thread on every
    // screen change and font change of screen pages.
    std::atomic<int32_t> frame_compare_valid{0};
};

extern DisplaySync display_sync;

void display_sync_reset();

// Program thread: stop frame production before screen pages are freed or replaced. Waits
// only while frames are running (runtime::run_state.display_running and auto_display both
// non-zero), napping until frame production answers, however long its pass takes, or
// makes no more passes (auto_display back to 0, or the exit sequence begun). Returns
// whether a pause was requested.
bool pause_frame_production();

// Program thread: let frame production go on after a pause (or after a page switch).
void resume_frame_production();

}  // namespace screen
