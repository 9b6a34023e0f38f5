// The statements that wait for the keyboard without a line editor: SLEEP and INPUT$. Both
// nap until the key intake rings (no polling loop) and return at once when the exit
// sequence begins; the caller's statement checkpoint then parks the program.
#pragma once

#include <cstdint>

#include "values/basic_string.h"

namespace console {

// SLEEP [seconds]: waits `seconds` (fractions count), ended early by a key that arrives
// meanwhile (it stays in the keyboard buffer for INKEY$, INPUT$ or INPUT; keys that were
// already waiting do not end the sleep) or by anything the statement checkpoint must serve
// (an event trap, Pause, an exit request). No argument, or 0, waits for such a key without a
// time limit; with a full keyboard buffer no key can arrive, so it returns at once. A
// negative time raises 5.
void sleep_statement(double seconds, int32_t seconds_given);

// INPUT$(count): the next `count` keys (1 to 255, else 5) as a new temporary, waiting for
// them and echoing nothing. An extended key (arrow, function key) gives the character 0.
// Empty while an error is pending; the keys read so far when the exit sequence begins.
values::BasicString* input_keys(int32_t count);

}  // namespace console
