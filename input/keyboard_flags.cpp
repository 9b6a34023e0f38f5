// The BIOS keyboard status bytes. Programs PEEK them on the program thread without the
// keyboard lock, so they are stored through the atomic helpers.
#include "input/keyboard_flags.h"

#include "input/keyboard.h"
#include "runtime/low_memory.h"

namespace input {

void keyboard_flags_write(const HeldKeys& held) {
    auto bit = [&](KeyCode code, int shift) {
        return uint8_t(held.contains(code) ? 1 << shift : 0);
    };
    auto either = [&](KeyCode a, KeyCode b, int shift) {
        return uint8_t(held.contains(a) || held.contains(b) ? 1 << shift : 0);
    };
    // 0x417: Shift, Ctrl, Alt states and the lock/insert toggles.
    const uint8_t flags1 = bit(KeyRightShift, 0) | bit(KeyLeftShift, 1) |
                           either(KeyRightCtrl, KeyLeftCtrl, 2) |
                           either(KeyRightAlt, KeyLeftAlt, 3) | bit(MarkerScrollLockOn, 4) |
                           bit(KeyNumLock, 5) | bit(KeyCapsLock, 6) | bit(MarkerInsertModeOn, 7);
    // 0x418: keys physically down.
    const uint8_t flags2 = bit(KeyLeftCtrl, 0) | bit(KeyLeftAlt, 1) | bit(KeySysReq, 2) |
                           bit(KeyPause, 3) | bit(KeyScrollLock, 4) | bit(KeyInsert, 7);
    // 0x496: right-hand modifiers; bit 4 says an enhanced (101/102-key) keyboard is attached.
    const uint8_t flags3 = bit(KeyRightCtrl, 0) | bit(KeyRightAlt, 1) | 0x10;
    uint8_t* mem = runtime::low_memory();
    runtime::shared_store(&mem[runtime::BiosKeyboardFlags1], flags1);
    runtime::shared_store(&mem[runtime::BiosKeyboardFlags2], flags2);
    runtime::shared_store(&mem[runtime::BiosKeyboardFlags3], flags3);
}

void keyboard_flags_poke(uint8_t value) {
    std::lock_guard<std::mutex> guard(keyboard_lock());
    HeldKeys& held = keyboard_state.held;
    // The toggles a program may set, as the BIOS keeps them in bits 4 to 7; the held keys of
    // bits 0 to 3 are the keyboard's own and come back from the held-key set.
    constexpr struct {
        int bit;
        KeyCode marker;
    } toggles[] = {
        {4, MarkerScrollLockOn}, {5, KeyNumLock}, {6, KeyCapsLock}, {7, MarkerInsertModeOn}};
    for (const auto& t : toggles) {
        if (value & (1 << t.bit))
            held.add(t.marker);
        else
            held.remove(t.marker);
    }
    keyboard_flags_write(held);
}

void keyboard_flags_sync() {
    std::lock_guard<std::mutex> guard(keyboard_lock());
    keyboard_flags_write(keyboard_state.held);
}

}  // namespace input
