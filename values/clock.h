// The process clock and the rounding operations shared by every subsystem.
#pragma once

#include <cstdint>

namespace values {

// Milliseconds since the process started, from a monotonic clock; never decreases.
int64_t tick_clock_ms();

// Tests drive time through this seam: while a source is set, tick_clock_ms returns its value.
using TickSource = int64_t (*)();
void set_tick_source(TickSource source);  // null restores the real clock

// Nearest integer, ties to even. Out of range (or NaN) gives the most negative value
// of the result type.
int32_t round_single_to_int32(float x);
int32_t round_double_to_int32(double x);
int64_t round_extended_to_int64(long double x);

}  // namespace values
