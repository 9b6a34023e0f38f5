// The statement checkpoint.
#include "program/checkpoint.h"

#include "program/event_traps.h"
#include "runtime/errors.h"
#include "runtime/nap.h"
#include "runtime/park.h"
#include "runtime/program_wait.h"
#include "runtime/run_state.h"

namespace program {

void statement_checkpoint(int32_t line) {
    runtime::RunState& rs = runtime::run_state;
    rs.attention = 0;
    // Pause holds the program here until the next key; a shutdown parks it for good. The key
    // that ends the pause and the exit sequence ring.
    for (;;) {
        const uint64_t ticket = runtime::nap_ticket();
        if (rs.stop_requested != 0) runtime::program_park();
        if (rs.pause_state == 0) break;
        runtime::ProgramWait waiting;
        runtime::nap(ticket);
    }
    if (rs.error_code != 0) {
        rs.error_line = line;
        runtime::handle_error();  // returns when the user chose to continue
        return;
    }
    event_traps_serve();
}

}  // namespace program
