// CLEAR's part in the run time, and TRON and TROFF.
#pragma once

#include <cstdint>

namespace program {

// CLEAR, before the translated program resets its variables: every file closed, the music
// stopped, the GOSUB return points forgotten (a RETURN then raises 3), the random numbers
// started again. False, doing nothing, while an error is pending.
bool clear_statement();

// TRON and TROFF: a translated program has no interpreter to print [line] tags as it goes,
// so both are accepted and change nothing.
inline void trace_switch(int32_t on) {
    (void)on;
}

}  // namespace program
