// The translated student schedule program.
#pragma once

namespace program {

// The routine: runs on the program thread and never returns (it ends in END).
[[noreturn]] void schedule_routine();

// Forgets the routine's variables so a test can run the program again in the same process
// after rebuilding the run-time tables.
void schedule_reset();

// The routine's SINGLE variables N, R and I for tests to read once the program waits at a
// prompt (null before the routine's first entry).
struct ScheduleScalars {
    const float* n;
    const float* r;
    const float* i;
};
ScheduleScalars schedule_scalars();

}  // namespace program
