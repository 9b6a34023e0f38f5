// program_park: the program thread's last stop.
#include "runtime/park.h"

#include <chrono>
#include <thread>

#include "runtime/run_state.h"

namespace runtime {

void program_park() {
    using namespace std::chrono_literals;
    run_state.threads_parked.fetch_or(1);
    while (!run_state.stop_requested) std::this_thread::sleep_for(16ms);
    // The housekeeping thread now ends the process; nothing here touches shared state again.
    for (;;) std::this_thread::sleep_for(16ms);
}

}  // namespace runtime
