// The housekeeping thread: BIOS tick count, display cycle pacing, lock keys and the
// orderly exit of the process.
#pragma once

#include <cstdint>

namespace process {

// Thread entry; never returns (the process ends inside it).
[[noreturn]] void housekeeping_thread_main();

// Display-status port emulation: set at every retrace, read by the port-input statement.
struct RetraceFlags {
    int32_t retrace_latch;
    int32_t in_retrace;
    // Set by the first read of the status port. Until then nothing can tell the 1 ms
    // retrace window from the rest of the cycle, which then sleeps in one piece.
    int32_t watched;
};
extern RetraceFlags retrace_flags;

// Stop the program and timer threads, run the close steps and exit: with ExitAfterError
// when an unhandled error ended the program, otherwise with ExitOrderly.
[[noreturn]] void exit_sequence();

}  // namespace process
