// Routine entry and the ON index.
#include "program/routine.h"

#include <csignal>

#include "program/data_statements.h"
#include "program/error_trap.h"
#include "program/extended_precision.h"
#include "program/gosub_stack.h"
#include "program/procedures.h"
#include "runtime/errors.h"
#include "values/string_store.h"

namespace program {

// Precision and the SIGFPE handler are set before the routine's stacks and positions are reset.
// The returned temporary count is the mark.
int32_t routine_enter() {
    set_extended_precision();
    std::signal(SIGFPE, runtime::on_fpe_signal);
    procedure_stack_init();
    gosub_reset();
    error_trap_reset();
    data_reset();
    return values::temp_count();
}

// It starts true, so decided() asked before any checked() call sees a decided condition.
bool check_decided = true;

int32_t on_index(int16_t n) {
    // With n = 256 or n = -1, error 5 is raised (unless one is already pending) and the result is
    // 0.
    if (n >= 0 && n <= 255) return n;
    if (!error_pending()) runtime::error_raise(5);
    return 0;
}

}  // namespace program
