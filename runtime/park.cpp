// program_park: the program thread's last stop.
#include "runtime/park.h"

#include <chrono>
#include <thread>

#include "runtime/housekeeping_bell.h"
#include "runtime/nap.h"
#include "runtime/program_wait.h"
#include "runtime/run_state.h"

namespace runtime {

void program_park() {
    run_state.threads_parked.fetch_or(1);
    // The program never runs again: the housekeeping thread need keep nothing for it. Rung,
    // since it may sleep until the next frame slot, and a program that ends (END, SYSTEM)
    // has just asked it to end the process.
    program_wait_begin();
    housekeeping_ring();
    // The exit sequence rings when it sets stop_requested.
    for (;;) {
        const uint64_t ticket = nap_ticket();
        if (run_state.stop_requested) break;
        nap(ticket);
    }
    // The housekeeping thread now ends the process; nothing here touches shared state again.
    for (;;) std::this_thread::sleep_for(std::chrono::hours(1));
}

}  // namespace runtime
