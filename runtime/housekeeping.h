// The housekeeping thread: BIOS tick count, display cycle pacing, lock keys and the
// orderly exit of the process.
#pragma once

#include <cstdint>

namespace runtime {

// Thread entry; never returns (the process ends inside it).
[[noreturn]] void housekeeping_thread_main();

// The BIOS tick count for a day-clock reading: 18.2 ticks a second since local midnight.
uint32_t bios_ticks_for(uint32_t tick_ms, int32_t tick_base_ms, int32_t day_ms_at_start);

// Writes the BIOS tick count for the present time. The housekeeping thread calls it every
// cycle; the program thread calls it when a wait ends (runtime/program_wait.h), since the
// housekeeping thread keeps no count while the program waits and nothing could read it.
void bios_ticks_refresh();

// Wakes the housekeeping thread when it sleeps between cycles. Any thread, also a signal
// handler. Ring after changing what the thread looks at from another thread than the program
// thread, or while that waits: a close or break request, a full redraw asked by a key.
void housekeeping_ring();

// Display-status port emulation: set at every retrace, read by the port-input statement.
struct RetraceFlags {
    int32_t retrace_latch;
    int32_t in_retrace;
    // Set by the first read of the status port. Until then nothing can tell the 1 ms
    // retrace window from the rest of the cycle, which then sleeps in one piece.
    int32_t watched;
};
extern RetraceFlags retrace_flags;

// Stop the program and timer threads, close files and exit with code 0.
[[noreturn]] void exit_sequence();

}  // namespace runtime
