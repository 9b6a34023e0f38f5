// The process-wide run state and its reset.
#include "runtime/run_state.h"

namespace runtime {

RunState run_state;

// Gives every field its default initializer value so a second run in one process starts as the
// first; build_tables calls it before start_threads.
void run_state_reset() {
    RunState& rs = run_state;
    rs.attention = 0;
    rs.stop_requested = 0;
    rs.pause_state = 0;
    rs.break_requested = 0;
    rs.ended_by_error = 0;
    rs.error_code = 0;
    rs.error_line = 0;
    rs.threads_parked = 0;
    rs.exit_trapping = 0;
    rs.exit_request = 0;
    rs.window_created = 0;
    rs.fbo_supported = 0;
    rs.window_title = nullptr;
    rs.display_running = 0;
    // The only nonzero start value: a frame every display cycle.
    rs.auto_display = 1;
    rs.tick_base_ms = 0;
    rs.day_ms_at_start = 0;
    rs.frame_tick = 0;
    rs.program_waiting = 0;
    rs.timer_pause = 0;
}

}  // namespace runtime
