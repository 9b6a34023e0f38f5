// e2e_error_dialog: raises error 9 in the statement on line 7 and lets the statement
// checkpoint show the error dialog; on "continue" it reports on standard error and parks.
#include <X11/Xlib.h>

#include <cstdio>

#include "process/startup.h"
#include "runtime/errors.h"
#include "runtime/park.h"
#include "runtime/run_state.h"

namespace {

void routine() {
    runtime::error_raise(9);  // Subscript out of range
    // The checkpoint after the failing statement.
    if (runtime::run_state.error_code != 0) {
        runtime::run_state.error_line = 7;
        runtime::handle_error();
    }
    std::fprintf(stderr, "continued\n");
    std::fflush(stderr);
    runtime::program_park();
}

}  // namespace

int main(int argc, char** argv) {
    XInitThreads();
    process::run(argc, argv, routine);
}
