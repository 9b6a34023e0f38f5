// The statement checkpoint: where the program thread yields to the rest of the system
// after a statement that left `attention` set.
#pragma once

#include <cstdint>

namespace program {

// Clears attention, idles while the program is paused, parks the thread when the process
// is shutting down, shows the error dialog for a pending error (reported at `line`), and
// otherwise serves event traps. Program thread only.
void statement_checkpoint(int32_t line);

}  // namespace program
