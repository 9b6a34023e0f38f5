// The window thread's sleep between freeglut's passes: it lasts until an event arrives on
// freeglut's X connection or on one of ours (keys; exposure and destruction), another thread
// wakes it, or the time is up. freeglut's own wait watches its connection only, and events
// for our connections would then wait for the next timer.
#pragma once

#include <cstdint>

namespace platform {

// Window thread, once the window and our connections exist and before it first looks at
// what it would be woken for.
void window_wait_open();

// Any thread: ends the window thread's wait, or the next one if it is not waiting.
void window_wake();

// Window thread: waits up to `timeout_ms` (negative: until something comes). Returns at once
// when freeglut's connection has events queued already.
void window_wait(int32_t timeout_ms);

}  // namespace platform
