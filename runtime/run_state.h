// The shared flags and counters through which the program, timer, housekeeping and
// window threads cooperate. No lock guards them: each is one aligned word written whole
// and polled by the other threads with short sleeps.
#pragma once

#include <atomic>
#include <cstdint>

namespace runtime {

struct RunState {
    // set by error_raise, the timer thread, the exit sequence and the Pause key;
    // cleared only by the program thread at the start of each statement checkpoint
    std::atomic<int32_t> attention{0};
    // written once by the housekeeping thread when the exit sequence begins;
    // polled by the checkpoint, the timer thread, INPUT, END and program_park
    std::atomic<uint8_t> stop_requested{0};
    // bit 0 set by the Pause key, cleared by the next key press (window thread);
    // polled by the checkpoint and presentation
    std::atomic<uint8_t> pause_state{0};
    // set by Ctrl+Break, END and the error dialog's No; polled by the housekeeping thread
    std::atomic<uint8_t> break_requested{0};
    // pending BASIC error number; set by error_raise, cleared by handle_error
    std::atomic<int32_t> error_code{0};
    // line of the checkpoint that handles the pending error (program thread only)
    std::atomic<int32_t> error_line{0};
    // set by the error dialog's No before the program parks: the exit sequence then ends the
    // process with ExitAfterError (runtime/process_exit.h)
    std::atomic<uint8_t> ended_by_error{0};
    // bit 1: program thread parked; bit 2: timer thread ended. Changed only by fetch_or.
    std::atomic<int32_t> threads_parked{0};
    // 1 while the program handles exit requests itself
    std::atomic<int32_t> exit_trapping{0};
    // bit 0 window close requested, bit 1 Ctrl+Break while exit_trapping (window thread)
    std::atomic<int32_t> exit_request{0};
    // start-up sets it once the GLUT window exists
    std::atomic<int32_t> window_created{0};
    // start-up sets it when GL_EXT_framebuffer_object is present; read by presentation
    std::atomic<int32_t> fbo_supported{0};
    // title chosen by the program before the window exists; null means "Untitled"
    std::atomic<const char*> window_title{nullptr};
    // set just before the housekeeping thread starts: from then on screen changes
    // must pause frame production
    std::atomic<int32_t> display_running{0};
    // 1 a frame every display cycle, -1 one more frame then 0, 0 none
    std::atomic<int32_t> auto_display{1};
    // low 32 bits of tick_clock_ms at the start of the wall-clock second day_ms_at_start names
    std::atomic<int32_t> tick_base_ms{0};
    // milliseconds since local midnight at start-up; always a whole second
    std::atomic<int32_t> day_ms_at_start{0};
    // frame slots counted by the housekeeping thread; bit 3 is the blink phase
    std::atomic<int32_t> frame_tick{0};
    // 1 while the program thread waits in the run time for something outside it (a key, the
    // end of a pause, a dialog, the process end) and so neither reads nor writes the emulated
    // machine (runtime/program_wait.h); written by the program thread only, read by the
    // housekeeping thread, which may then sleep
    std::atomic<int32_t> program_waiting{0};
    // 1 program thread asks the timer thread to keep out of the slot table,
    // 2 timer thread acknowledges, 0 released
    std::atomic<int32_t> timer_pause{0};
};

extern RunState run_state;

// Puts every field back to its start value (start-up and tests).
void run_state_reset();

}  // namespace runtime
