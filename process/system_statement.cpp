// SYSTEM.
#include "process/system_statement.h"

#include "process/subsystems.h"
#include "runtime/park.h"
#include "runtime/run_state.h"

namespace process {

void system_statement() {
    // The close steps must run first: program_park never returns, so nothing after it could close
    // files or sound.
    close_subsystems();
    runtime::run_state.exit_trapping = 0;
    runtime::run_state.break_requested = 1;
    runtime::program_park();
}

}  // namespace process
