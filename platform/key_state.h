// The keyboard state the X server keeps outside our window: lock-key indicators and which
// Shift, Ctrl and Alt keys are physically down. With no display everything reads as off.
#pragma once

namespace platform {

struct LockKeys {
    bool caps_lock;
    bool num_lock;
    bool scroll_lock;
};

struct KeysDown {
    bool scroll_lock;
    bool left_shift;
    bool right_shift;
    bool left_ctrl;
    bool right_ctrl;
    bool left_alt;
    bool right_alt;
};

// Each calling thread uses its own display connection, opened on first use.
LockKeys lock_key_state();
KeysDown keys_down();

// For the one thread that follows the lock keys: false when no lock indicator can have
// changed since the previous call, so the state need not be asked for again. The first call
// asks the server to report indicator changes on this thread's connection and answers true;
// where the server cannot report them, every call answers true.
bool lock_keys_may_have_changed();

// How that thread learns of a change while it sleeps.
struct LockKeyWatch {
    // Readable when an indicator may have changed; -1 when there is none to watch.
    int descriptor = -1;
    // The server cannot report changes: the state must be asked for now and then.
    bool polled = false;
};
// Before the first lock_keys_may_have_changed nothing is watched yet: polled is then true
// where a display exists.
LockKeyWatch lock_key_watch();

}  // namespace platform
