// The display pause handshake between screen changes and frame production.
#include "screen/display_sync.h"

#include <chrono>
#include <thread>

#include "runtime/run_state.h"

namespace screen {

DisplaySync display_sync;

namespace {
// Frame production answers at its next pass, within one frame slot (about 33 ms); a second
// means the housekeeping thread is no longer producing frames.
constexpr auto PauseAnswerLimit = std::chrono::seconds(1);
}  // namespace

void display_sync_reset() {
    display_sync.display_pause.store(0, std::memory_order_release);
    display_sync.frame_compare_valid.store(0, std::memory_order_release);
}

bool pause_frame_production() {
    const runtime::RunState& rs = runtime::run_state;
    if (rs.auto_display.load(std::memory_order_acquire) == 0 ||
        rs.display_running.load(std::memory_order_acquire) == 0) {
        return false;
    }
    int32_t expected = 0;
    display_sync.display_pause.compare_exchange_strong(expected, 1, std::memory_order_acq_rel);
    const auto deadline = std::chrono::steady_clock::now() + PauseAnswerLimit;
    while (display_sync.display_pause.load(std::memory_order_acquire) != 2 &&
           std::chrono::steady_clock::now() < deadline) {
        std::this_thread::yield();
    }
    return true;
}

void resume_frame_production() {
    // Stored unconditionally: frame production may have turned auto_display from -1 to 0
    // while paused, and a pause word left at 2 would stop frames for good.
    display_sync.display_pause.store(0, std::memory_order_release);
}

}  // namespace screen
