// The statement checkpoint.
#include "program/checkpoint.h"

#include <chrono>
#include <thread>

#include "program/event_traps.h"
#include "runtime/errors.h"
#include "runtime/park.h"
#include "runtime/run_state.h"

namespace program {

void statement_checkpoint(int32_t line) {
    using namespace std::chrono_literals;
    runtime::RunState& rs = runtime::run_state;
    rs.attention = 0;
    // Pause holds the program here until the next key; a shutdown parks it for good.
    while (rs.pause_state != 0 || rs.stop_requested != 0) {
        if (rs.stop_requested != 0) runtime::program_park();
        std::this_thread::sleep_for(10ms);
    }
    if (rs.error_code != 0) {
        rs.error_line = line;
        runtime::handle_error();  // returns when the user chose to continue
        return;
    }
    event_traps_serve();
}

}  // namespace program
