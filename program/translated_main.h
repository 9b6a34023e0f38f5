// The process entry of a translated program.
#pragma once

#include "process/startup.h"

namespace program {

// Start-up with a window, the routine on the program thread. Never returns: the process
// ends through the exit sequence.
[[noreturn]] void translated_main(int argc, char** argv, process::Routine routine);

}  // namespace program
