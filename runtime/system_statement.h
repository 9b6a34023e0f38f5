// SYSTEM: the program ends at once, without END's prompt.
#pragma once

namespace runtime {

// Program thread only; never returns. Files are closed, the program thread parks and the
// housekeeping thread ends the process with exit code 0.
[[noreturn]] void system_statement();

}  // namespace runtime
