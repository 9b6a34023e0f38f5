// The window layer's event hook: close requests, Pause and Break, raw mouse motion.
#include "input/window_events.h"

#include "input/key_codes.h"
#include "input/keyboard.h"
#include "input/mouse.h"
#include "runtime/housekeeping_bell.h"
#include "runtime/run_state.h"

namespace input {

int32_t window_event_hook(int32_t kind, int32_t a, int32_t b) {
    switch (kind) {
        case 1:
            runtime::run_state.exit_request.fetch_or(1);
            runtime::housekeeping_ring();
            return 0;
        case 2:
            if (a != KeyPause && a != KeyBreak) return -1;
            if (b > 0)
                key_down(a);
            else
                key_up(a);
            return 0;
        case 3:
            mouse_raw_motion(a, b);
            return 0;
        default:
            return -1;
    }
}

}  // namespace input
