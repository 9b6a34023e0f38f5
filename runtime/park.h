// The program thread's final wait.
#pragma once

namespace runtime {

// Marks the program thread parked, waits for the exit sequence and then sleeps until the
// housekeeping thread ends the process. Never returns.
[[noreturn]] void program_park();

}  // namespace runtime
