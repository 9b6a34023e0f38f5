// A bell another thread rings to wake a thread that sleeps in poll() on its X connections:
// an eventfd, which poll() watches beside the connections' sockets, so one wait covers both.
#pragma once

#include <atomic>
#include <cstdint>
#include <initializer_list>

namespace platform {

struct Bell {
    // The eventfd; -1 until bell_open (headless runs never open the window's), when
    // ringing does nothing. Written once by the sleeping thread; read by every ringer.
    std::atomic<int> descriptor{-1};
};

// Opens the descriptor once; later calls keep it. The sleeping thread calls it before it
// first looks at what it would be woken for, so no ring made after that look is lost.
void bell_open(Bell& bell);

// Any thread, also a signal handler (a write to an eventfd is async-signal-safe). The bell
// stays rung until bell_clear, so a ring before the wait still ends it.
void bell_ring(Bell& bell);

// The sleeping thread: silences the bell. Clear it before looking at what the ringers
// change, so a ring made after the look still ends the next wait.
void bell_clear(Bell& bell);

// Waits until one of the descriptors (entries below 0 are left out) is readable or
// `timeout_ns` has passed; a negative timeout waits until one is readable. An interrupting
// signal ends the wait early, which callers take as a reason to look around again.
void wait_readable(std::initializer_list<int> descriptors, int64_t timeout_ns);

}  // namespace platform
