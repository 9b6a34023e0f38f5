// The display pause handshake between screen changes and frame production.
#include "screen/display_sync.h"

#include <chrono>

#include "runtime/nap.h"
#include "runtime/run_state.h"

namespace screen {

DisplaySync display_sync;

namespace {
// Frame production rings when it answers, so this is only how often the wait looks again
// should a ring be missed.
constexpr auto PauseLookAgain = std::chrono::milliseconds(100);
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
    // No time limit: a pass held up by a modal alert may still be reading the pages, and
    // they must not be freed under it. Frame production answers when that pass ends. It
    // never answers when it makes no more passes: auto_display turned from -1 to 0 at the
    // end of its last pass (after its last look at the pages), or the exit sequence began
    // on the housekeeping thread (which then runs no pass again); either way nothing reads
    // the pages any more.
    for (;;) {
        const uint64_t ticket = runtime::nap_ticket();
        if (display_sync.display_pause.load(std::memory_order_acquire) == 2 ||
            rs.stop_requested.load(std::memory_order_acquire) != 0 ||
            rs.auto_display.load(std::memory_order_acquire) == 0) {
            return true;
        }
        runtime::nap(ticket, PauseLookAgain);
    }
}

void resume_frame_production() {
    // Stored unconditionally: frame production may have turned auto_display from -1 to 0
    // while paused, and a pause word left at 2 would stop frames for good.
    display_sync.display_pause.store(0, std::memory_order_release);
}

}  // namespace screen
