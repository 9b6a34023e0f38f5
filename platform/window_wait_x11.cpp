// The window thread's wait over freeglut's connection, ours and the window's bell.
#include "platform/bell.h"
#include "platform/native_window.h"
#include "platform/window_keys.h"
#include "platform/window_wait.h"

namespace platform {

namespace {

Bell window_bell;

}  // namespace

void window_wait_open() {
    bell_open(window_bell);
}

void window_wake() {
    bell_ring(window_bell);
}

void window_wait(int32_t timeout_ms) {
    if (freeglut_events_queued()) return;
    const WindowDescriptors d = window_descriptors();
    wait_readable({window_bell.descriptor.load(std::memory_order_relaxed), d.freeglut, d.watcher,
                   window_keys_descriptor()},
                  timeout_ms < 0 ? -1 : int64_t(timeout_ms) * 1000000);
    bell_clear(window_bell);
}

}  // namespace platform
