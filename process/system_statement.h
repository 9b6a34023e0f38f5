// SYSTEM: the program ends at once, without END's prompt.
#pragma once

namespace process {

// Program thread only; never returns. The close steps run, the program thread parks and the
// housekeeping thread ends the process with exit code 0.
[[noreturn]] void system_statement();

}  // namespace process
