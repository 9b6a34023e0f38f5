// Marking the program thread's waits for the housekeeping thread.
#include "runtime/program_wait.h"

#include <atomic>

#include "runtime/bios_ticks.h"
#include "runtime/housekeeping_bell.h"
#include "runtime/run_state.h"

namespace runtime {

void program_wait_begin() {
    // Release: a housekeeping pass that reads the mark (acquire) sees every cell written
    // before it, so one pass that finds nothing changed is the last one needed.
    run_state.program_waiting.store(1, std::memory_order_release);
}

void program_wait_end() {
    run_state.program_waiting.store(0, std::memory_order_release);
    bios_ticks_refresh();
    housekeeping_ring();
}

}  // namespace runtime
