// CLOSE without arguments.
#include "runtime/files.h"

#include "runtime/run_state.h"

namespace runtime {

void close_all_files() {
    if (run_state.error_code) return;
    // No file or connection is ever opened by the statements this run time implements.
}

}  // namespace runtime
