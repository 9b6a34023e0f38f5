// The stale-picture mark: one shared word, set by any thread and taken by the window thread.
#include "display/picture_stale.h"

#include <atomic>

#include "display/shared_words.h"
#include "platform/window_wait.h"

namespace display {

void picture_mark_stale() {
    // Release: the window thread that takes the mark sees the change made before it.
    display_shared.picture_stale.store(1, std::memory_order_release);
    // The window thread sleeps while the picture is current; the ring ends its wait (or the
    // next one, when it is awake and has not looked at the mark yet).
    platform::window_wake();
}

bool picture_is_stale() {
    return display_shared.picture_stale.load(std::memory_order_acquire) != 0;
}

bool picture_take_stale() {
    return display_shared.picture_stale.exchange(0, std::memory_order_acq_rel) != 0;
}

}  // namespace display
