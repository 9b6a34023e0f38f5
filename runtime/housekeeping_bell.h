// The housekeeping thread's bell: how the other threads, and signal handlers, wake it while
// it sleeps between cycles.
#pragma once

#include "platform/bell.h"

namespace runtime {

// Wakes the housekeeping thread when it sleeps between cycles. Any thread, also a signal
// handler. Ring after changing what the thread looks at from another thread than the program
// thread, or while that waits: a close or break request, a full redraw asked by a key.
void housekeeping_ring();

// The bell itself, which the housekeeping thread opens, sleeps on and silences.
platform::Bell& housekeeping_bell();

}  // namespace runtime
