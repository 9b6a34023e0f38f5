// RANDOMIZE, RND and TIMER. The generator is the 24-bit linear congruential one of BASIC:
// a given seed always yields the same sequence.
#pragma once

#include <cstdint>

namespace values {

// RANDOMIZE: kind 1 = RANDOMIZE value, 3 = RANDOMIZE USING value, anything else asks the
// user for a seed through randomize_prompt_hook. Only bits 8 to 23 of the state change.
void random_seed(double value, int32_t kind);
// RND and RND(x): x = 0 repeats the last value, x < 0 reseeds from x's bits first.
float random_next(float x, bool has_argument);
// TIMER (SINGLE steps of 1/18.2 s) and TIMER(accuracy) (steps of `accuracy` seconds).
double timer_seconds(double accuracy, bool has_accuracy);

// RANDOMIZE without a value prints "Random-number seed (-32768 to 32767)? " and reads one
// INTEGER; the INPUT statement supplies that as this hook. While it is null, such a
// RANDOMIZE leaves the generator as it is.
using RandomizePrompt = int16_t (*)();
extern RandomizePrompt randomize_prompt_hook;

struct RandomState {
    uint32_t rnd_seed = 0x50000;          // only the low 24 bits matter after a step
    uint32_t rnd_initial_seed = 0x50000;  // RANDOMIZE USING restores its low byte
};
extern RandomState random_state;

// Both seed words back to their start value (start-up, CLEAR, tests).
void random_reset();

}  // namespace values
