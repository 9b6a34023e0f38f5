// Sleeps that another thread can cut short. A thread with nothing to do for a while naps
// instead of waking on every short period; whoever gives it something to do rings.
#pragma once

#include <chrono>
#include <cstdint>

namespace runtime {

// Taken before the napper looks at its work: a ring after that (and before the nap) then
// still ends the nap at once.
uint64_t nap_ticket();

// Sleeps up to `limit`, returning early when rung since `ticket` was taken or when the
// exit sequence has begun.
void nap(uint64_t ticket, std::chrono::milliseconds limit);

// The same without a limit, for a napper whose every reason to wake rings.
void nap(uint64_t ticket);

// How many naps have begun in this process: what a thread that should nap rather than spin
// can be checked by.
uint64_t naps_begun();

// Ends every nap in progress. Call after changing what the nappers look at.
void ring_nappers();

}  // namespace runtime
