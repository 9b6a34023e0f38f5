// The translated student schedule program.
#pragma once

namespace program {

// The routine: runs on the program thread and never returns.
[[noreturn]] void schedule_routine();

}  // namespace program
