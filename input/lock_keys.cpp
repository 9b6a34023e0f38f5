// Seeding and following the lock keys.
#include "input/lock_keys.h"

#include <atomic>

#include "input/keyboard.h"
#include "input/keyboard_flags.h"
#include "platform/x_threads.h"

namespace input {

void keyboard_seed(const platform::LockKeys& locks, const platform::KeysDown& down) {
    std::lock_guard<std::mutex> guard(keyboard_lock());
    KeyboardState& ks = keyboard_state;
    if (locks.scroll_lock) ks.held.add(MarkerScrollLockOn);
    if (down.scroll_lock) locked::key_down(KeyScrollLock);
    if (down.left_shift) locked::key_down(KeyLeftShift);
    if (down.right_shift) locked::key_down(KeyRightShift);
    if (down.left_ctrl) locked::key_down(KeyLeftCtrl);
    if (down.right_ctrl) locked::key_down(KeyRightCtrl);
    if (down.left_alt) locked::key_down(KeyLeftAlt);
    if (down.right_alt) locked::key_down(KeyRightAlt);
    if (locks.caps_lock) locked::key_down(KeyCapsLock);
    if (locks.num_lock) locked::key_down(KeyNumLock);
    keyboard_flags_write(ks.held);
    ks.events.read = ks.events.write;
    ks.locks_seen = locks;
}

namespace {

// Replaces the window system's indicators for tests that run without one. Set by a test
// before it starts a program; read by start-up and the housekeeping thread.
std::atomic<LockKeySource> lock_key_source{nullptr};

platform::LockKeys lock_key_state() {
    const LockKeySource source = lock_key_source.load();
    return source != nullptr ? source() : platform::lock_key_state();
}

}  // namespace

void set_lock_key_source(LockKeySource source) {
    lock_key_source = source;
}

void keyboard_seed_from_platform() {
    platform::x_threads_init();
    keyboard_seed(lock_key_state(), platform::keys_down());
}

void follow_lock_keys(const platform::LockKeys& locks) {
    std::lock_guard<std::mutex> guard(keyboard_lock());
    KeyboardState& ks = keyboard_state;
    HeldKeys& held = ks.held;
    const platform::LockKeys seen = ks.locks_seen;
    ks.locks_seen = locks;
    if (locks.scroll_lock != seen.scroll_lock &&
        locks.scroll_lock != held.contains(MarkerScrollLockOn)) {
        if (locks.scroll_lock)
            held.add(MarkerScrollLockOn);
        else
            held.remove(MarkerScrollLockOn);
        keyboard_flags_write(held);
    }
    const struct {
        bool on, was_on;
        KeyCode code;
    } toggles[] = {{locks.caps_lock, seen.caps_lock, KeyCapsLock},
                   {locks.num_lock, seen.num_lock, KeyNumLock}};
    for (const auto& t : toggles) {
        if (t.on == t.was_on || t.on == held.contains(t.code)) continue;
        if (t.on)
            locked::key_down(t.code);
        else
            locked::key_up(t.code);
        keyboard_flags_write(held);
    }
}

void follow_lock_keys() {
    // An indicator change reported while the state was being asked for waits in the
    // connection's queue, where a thread sleeping on the connection would not see it: ask
    // again until no report is left. Where changes are not reported, once is all there is.
    if (const LockKeySource source = lock_key_source.load()) {
        follow_lock_keys(source());
        return;
    }
    while (platform::lock_keys_may_have_changed()) {
        follow_lock_keys(platform::lock_key_state());
        if (platform::lock_key_watch().descriptor < 0) break;
    }
}

void release_stale_modifiers(const platform::KeysDown& down) {
    std::lock_guard<std::mutex> guard(keyboard_lock());
    const struct {
        bool down;
        KeyCode code;
    } keys[] = {{down.left_shift, KeyLeftShift}, {down.right_shift, KeyRightShift},
                {down.left_ctrl, KeyLeftCtrl},   {down.right_ctrl, KeyRightCtrl},
                {down.left_alt, KeyLeftAlt},     {down.right_alt, KeyRightAlt}};
    for (const auto& k : keys)
        if (!k.down && keyboard_state.held.contains(k.code)) locked::key_up(k.code);
}

}  // namespace input
