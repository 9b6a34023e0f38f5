// The random-number generator and the TIMER function.
#include "values/random.h"

#include <cstring>

#include "runtime/errors.h"
#include "runtime/run_state.h"
#include "values/clock.h"
#include "values/date_time.h"

namespace values {

RandomState random_state;
RandomizePrompt randomize_prompt_hook = nullptr;

namespace {

bool error_pending() {
    return runtime::run_state.error_code.load(std::memory_order_relaxed) != 0;
}

// Bits 8 to 23 of a new state from a seed value: the high word of its IEEE-754 bits folded
// onto itself.
uint32_t seed_bits(double value) {
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    uint32_t a = uint32_t(bits >> 32);
    a ^= a >> 16;
    return (a & 0xFFFF) << 8;
}

}  // namespace

void random_reset() {
    random_state = RandomState{};
}

void random_seed(double value, int32_t kind) {
    if (error_pending()) return;
    RandomState& r = random_state;
    if (kind == 3) {
        r.rnd_seed = (r.rnd_initial_seed & 0xFF) | seed_bits(value);
    } else if (kind == 1) {
        r.rnd_seed = (r.rnd_seed & 0xFF) | seed_bits(value);
    } else if (randomize_prompt_hook) {
        const int16_t answer = randomize_prompt_hook();
        r.rnd_seed = (r.rnd_seed & 0xFF) | ((uint32_t(uint16_t(answer)) & 0xFFFF) << 8);
    }
}

float random_next(float x, bool has_argument) {
    if (error_pending()) return 0;
    RandomState& r = random_state;
    if (!has_argument) x = 1;
    if (x != 0) {
        if (x < 0) {
            uint32_t b;
            std::memcpy(&b, &x, sizeof b);
            r.rnd_seed = (b & 0xFFFFFF) + (b >> 24);
        }
        r.rnd_seed = (r.rnd_seed * 16598013u + 12820163u) & 0xFFFFFF;
    }
    return float(double(r.rnd_seed) / 16777216.0);  // exact: a multiple of 2^-24 below 1
}

double timer_seconds(double accuracy, bool has_accuracy) {
    if (error_pending()) return 0;
    const double s = day_ms_now() / 1000.0;
    double f = 18.2;  // the PC's timer ticks 18.2 times a second
    if (has_accuracy) {
        if (accuracy <= 0) {
            runtime::error_raise(5);
            return 0;
        }
        f = 1 / accuracy;
    }
    const double product = s * f;
    const int64_t v = round_extended_to_int64(product);
    const double r = double(static_cast<long double>(v) / f);
    return has_accuracy ? r : double(float(r));
}

}  // namespace values
