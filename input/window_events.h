// Events the window layer reports beyond freeglut's callbacks.
#pragma once

#include <cstdint>

namespace input {

// kind 1: close request; kind 2: Pause / Break key (a = key code, b = 1 press, 0 release);
// kind 3: raw mouse motion (a = dx, b = dy). Returns 0, or -1 for an event it does not take.
int32_t window_event_hook(int32_t kind, int32_t a, int32_t b);

}  // namespace input
