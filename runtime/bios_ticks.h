// The BIOS tick count in low memory: 18.2 ticks a second since local midnight.
#pragma once

#include <cstdint>

namespace runtime {

// The BIOS tick count for a day-clock reading.
uint32_t bios_ticks_for(uint32_t tick_ms, int32_t tick_base_ms, int32_t day_ms_at_start);

// Writes the BIOS tick count for the present time. The housekeeping thread calls it every
// cycle; the program thread calls it when a wait ends (runtime/program_wait.h), since the
// housekeeping thread keeps no count while the program waits and nothing could read it.
void bios_ticks_refresh();

}  // namespace runtime
