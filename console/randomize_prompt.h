// The question RANDOMIZE asks when the program gives it no seed.
#pragma once

#include <cstdint>

namespace console {

// Prints "Random-number seed (-32768 to 32767)? " and reads one INTEGER with INPUT; returns
// the answer (0 when nothing was typed or the process is shutting down). Start-up installs
// it as values::randomize_prompt_hook.
int16_t randomize_prompt();

}  // namespace console
