// DATE$ and TIME$, and the time of day that TIMER reads too.
#pragma once

#include <cstdint>

#include "values/basic_string.h"

namespace values {

// Milliseconds since local midnight by the run time's day clock: the wall-clock time start-up
// read, carried on by the process clock (so TIMER and TIME$ agree and tests can drive both).
uint32_t day_ms_now();

// DATE$: today's local date as "mm-dd-yyyy"; TIME$: the day clock as "hh:mm:ss". New
// temporaries; empty while an error is pending.
BasicString* date_text();
BasicString* time_text();

// The texts themselves: `out` receives 10 and 8 characters.
void format_date(int32_t year, int32_t month, int32_t day, char* out);
void format_time_of_day(uint32_t day_ms, char* out);

}  // namespace values
