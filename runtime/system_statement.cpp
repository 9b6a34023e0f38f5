// SYSTEM.
#include "runtime/system_statement.h"

#include "runtime/files.h"
#include "runtime/park.h"
#include "runtime/run_state.h"

namespace runtime {

void system_statement() {
    close_all_files();
    run_state.exit_trapping = 0;
    // The housekeeping thread sees this on its next cycle and runs the exit sequence.
    run_state.break_requested = 1;
    program_park();
}

}  // namespace runtime
