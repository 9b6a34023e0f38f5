// The window layer's event hook.
#include "input/window_events.h"

#include "runtime/run_state.h"

namespace input {

int32_t window_event_hook(int32_t kind, int32_t, int32_t) {
    if (kind == 1) {
        runtime::run_state.exit_request.fetch_or(1);
        return 0;
    }
    return -1;
}

}  // namespace input
