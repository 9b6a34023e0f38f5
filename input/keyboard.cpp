// The keyboard pipeline: one press or release through the special keys (Break, Pause,
// Alt+Enter), key traps and soft keys, into the key event ring, the scan code queue and the
// BIOS keyboard ring.
#include "input/keyboard.h"

#include <atomic>

#include "display/picture_stale.h"
#include "display/shared_words.h"
#include "input/key_traps.h"
#include "input/keyboard_flags.h"
#include "input/keyboard_ring.h"
#include "input/translation_table.h"
#include "runtime/housekeeping_bell.h"
#include "runtime/low_memory.h"
#include "runtime/nap.h"
#include "runtime/run_state.h"

namespace input {

// Written by the window and housekeeping threads and read by the program thread. It is touched
// only while keyboard_mutex is held.
KeyboardState keyboard_state;

namespace {

// std::mutex is not recursive. Code that already holds it, such as soft-key typing, must call the
// locked:: functions, or it deadlocks.
std::mutex keyboard_mutex;

using runtime::run_state;
using runtime::shared_load;

// Covers 16 codes, digits 0-9 then . / * - + Enter, matching the 16 entries of KeypadCharacters.
bool is_keypad_digit_code(KeyCode code) {
    return code >= KeypadDigit0 && code <= KeypadEnter;
}
bool is_keypad_nav_code(KeyCode code) {
    return code >= KeypadInsert && code <= KeypadDelete;
}

// The navigation keys the keypad keys 200000-200010 stand for.
constexpr KeyCode KeypadNavigation[11] = {KeyInsert, KeyEnd,    KeyDown,  KeyPageDown,
                                          KeyLeft,   0x4C00,    KeyRight, KeyHome,
                                          KeyUp,     KeyPageUp, KeyDelete};
// Indexed by code - KeypadDigit0. For example, KeypadStar 100268 gives index 12, which is '*'.
// Enter yields 13, a carriage return.
constexpr char KeypadCharacters[16] = {'0', '1', '2', '3', '4', '5', '6', '7',
                                       '8', '9', '.', '/', '*', '-', '+', 13};

struct Modifiers {
    bool shift;
    bool ctrl;
    bool alt;
};

// A left or right key counts for each modifier. Callers add the pressed key to the held set first,
// so pressing Ctrl sees ctrl as true.
Modifiers modifiers(const HeldKeys& held) {
    return Modifiers{held.contains(KeyRightShift) || held.contains(KeyLeftShift),
                     held.contains(KeyRightCtrl) || held.contains(KeyLeftCtrl),
                     held.contains(KeyRightAlt) || held.contains(KeyLeftAlt)};
}

// Make code of a modifier or lock key, 0 for other codes above 0xFFFF.
uint8_t modifier_scan(KeyCode code) {
    // These are make codes. The release path queues the same value + 128.
    switch (code) {
        case KeyLeftShift:
            return 42;
        case KeyRightShift:
            return 54;
        case KeyRightAlt:
        case KeyLeftAlt:
            return 56;
        case KeyRightCtrl:
        case KeyLeftCtrl:
            return 29;
        case KeyNumLock:
            return 69;
        case KeyCapsLock:
            return 58;
        default:
            return 0;
    }
}

// Translation row of an extended (256-0xFFFF) or keypad code; -1 for other codes.
int32_t extended_row(KeyCode code) {
    // An extended code's row comes from its scan byte: KeyUp 0x4800 gives ExtendedRowBase + 72. A
    // keypad digit and its navigation twin share an offset, so KeypadDigit0 + 3 and KeypadInsert +
    // 3 both read row KeypadRowBase + 3.
    if (code >= 0x100 && code <= 0xFFFF) return ExtendedRowBase + (code >> 8);
    if (is_keypad_digit_code(code)) return KeypadRowBase + (code - KeypadDigit0);
    if (is_keypad_nav_code(code)) return KeypadRowBase + (code - KeypadInsert);
    return -1;
}

// A value of a translation column: a character, or an extended code (character 0).
void store_column_value(int32_t value, int32_t row_scan) {
    // A value with a high byte is an extended key, stored as character 0 plus that byte. For
    // example, 0x3B00 stores (0, 0x3B). Any other value is stored as the character with the row's
    // scan code.
    if (value & 0xFF00)
        keyboard_ring_store(0, uint8_t(value >> 8));
    else
        keyboard_ring_store(uint8_t(value), uint8_t(row_scan));
}

void toggle_marker(HeldKeys& held, KeyCode marker) {
    if (held.contains(marker))
        held.remove(marker);
    else
        held.add(marker);
}

// Shift state a user-defined key trap asks for, in the bit layout of 0x417 plus 0x80 for
// an extended key: either Shift (bits 0-1), Ctrl (bit 2) and Alt (bit 3) must match
// exactly; Num Lock (0x20) and Caps Lock (0x40) must be on when asked for.
bool user_trap_matches(const KeyTrap& trap, KeyCode translated, const HeldKeys& held) {
    // The scan code comes from the translation table for character codes and from the high byte
    // for extended codes. Keypad, modifier and lock codes (above 0xFFFF) never match a
    // user-defined trap.
    int32_t scan;
    if (translated >= 0 && translated <= 0xFF)
        scan = translation_row(translated).scan;
    else if (translated <= 0xFFFF)
        scan = translated >> 8;
    else
        return false;
    if (scan == 0 || scan != trap.scan_code) return false;
    const uint8_t want = shared_load(&trap.shift_flags);
    const Modifiers m = modifiers(held);
    // Exact match both ways: a trap asking for Ctrl alone fails while Shift is also held, and a
    // trap asking for nothing fails while any modifier is held.
    if (m.shift != ((want & 0x03) != 0) || m.ctrl != ((want & 0x04) != 0) ||
        m.alt != ((want & 0x08) != 0))
        return false;
    if ((want & 0x20) && !held.contains(KeyNumLock)) return false;
    if ((want & 0x40) && !held.contains(KeyCapsLock)) return false;
    // Bit 0x80 accepts only extended keys, so a character key with the same scan code is refused.
    if ((want & 0x80) && translated <= 0xFF) return false;
    return true;
}

// pending is a compare-and-swap loop because the program thread also changes it. ON (1) counts one
// more event. Any other state, here STOP (2), since OFF traps never arrive, sets it to 1.
// Recording the code swallows the key's release, and attention makes the checkpoint look at the
// traps.
void fire_trap(KeyTrap& trap, KeyCode code) {
    std::atomic_ref<uint8_t> pending(trap.pending);
    const uint8_t state = shared_load(&trap.state);
    uint8_t old = pending.load();
    while (!pending.compare_exchange_weak(old, state == 1 ? uint8_t(old + 1) : uint8_t(1))) {
    }
    keyboard_state.consumed_keys.record(code);
    run_state.attention = 1;
}

// Key traps (user-defined ones first); true when one took the key.
bool check_traps(KeyCode code, KeyCode translated) {
    const HeldKeys& held = keyboard_state.held;
    // Pass 0 tries every user-defined trap before pass 1 tries any built-in one. The first match
    // returns, so one press fires at most one trap.
    for (int pass = 0; pass < 2; ++pass) {
        for (KeyTrap& trap : key_trap_table) {
            if (shared_load(&trap.handler) == 0 || shared_load(&trap.state) == 0) continue;
            const bool user_defined = shared_load(&trap.scan_code) != 0;
            bool fires;
            if (pass == 0)
                fires = user_defined && user_trap_matches(trap, translated, held);
            else
                fires = !user_defined && (shared_load(&trap.key_code) == translated ||
                                          shared_load(&trap.alt_key_code) == code);
            if (fires) {
                fire_trap(trap, code);
                return true;
            }
        }
    }
    return false;
}

// Soft keys: a key whose trap record carries a text types that text instead.
bool check_soft_keys(KeyCode code, KeyCode translated) {
    // Unlike traps, soft keys are checked even while a soft key's text is being injected.
    for (KeyTrap& trap : key_trap_table) {
        const values::BasicString* text = shared_load(&trap.soft_key_text);
        if (text == nullptr || text->length <= 0) continue;
        if (shared_load(&trap.key_code) != translated && shared_load(&trap.alt_key_code) != code)
            continue;
        // Recorded before typing so that the soft key's own release is swallowed.
        keyboard_state.consumed_keys.record(code);
        for (int32_t i = 0; i < text->length; ++i) {
            const KeyCode ch = text->text[i];
            // Set around each character so its press skips the trap check. locked:: is used
            // because the caller already holds keyboard_mutex.
            injecting = 1;
            locked::key_down(ch);
            locked::key_up(ch);
            injecting = 0;
        }
        return true;
    }
    return false;
}

// Step 12 of a press: the scan code queue and the keyboard ring.
void store_press(KeyCode code, bool insert_was_held, bool scroll_was_held) {
    KeyboardState& ks = keyboard_state;
    // KeyZero goes back to 0 here so that it reads translation row 0.
    if (code == KeyZero) code = 0;
    const Modifiers m = modifiers(ks.held);
    if (code >= 0 && code <= 0xFF) {
        const TranslationRow& row = translation_row(code);
        // A character without a scan code goes into the keyboard ring with scan 0, and nothing is
        // queued for port 0x60.
        if (row.scan == 0) {
            keyboard_ring_store(uint8_t(code), 0);
            return;
        }
        ks.scan_codes.queue(uint8_t(row.scan));
        // Later checks override earlier ones, giving Alt over Ctrl over Shift. Shift+Ctrl picks
        // column 2.
        int32_t column = 0;
        if (m.shift) column = 1;
        if (m.ctrl) column = 2;
        if (m.alt) column = 3;
        const int32_t value = translation_column(row, column);
        if (value != 0) store_column_value(value, row.scan);
        return;
    }
    const int32_t row_index = extended_row(code);
    if (row_index < 0) {
        if (code <= 0xFFFF) return;  // negative codes: nothing to store
        // Only a fresh press toggles the Scroll Lock marker. Auto-repeat still queues scan 70.
        if (code == KeyScrollLock) {
            ks.scan_codes.queue(70);
            if (!scroll_was_held) toggle_marker(ks.held, MarkerScrollLockOn);
        } else if (const uint8_t scan = modifier_scan(code)) {
            ks.scan_codes.queue(scan);
        }
        // Modifier and lock keys change only the status bytes, never the keyboard ring.
        keyboard_flags_write(ks.held);
        return;
    }
    const TranslationRow& row = translation_row(row_index);
    // A row with no plain value queues no scan code. It stores character 0 with the code's high
    // byte.
    if (row.plain == 0) {
        keyboard_ring_store(0, uint8_t(code >> 8));
        return;
    }
    ks.scan_codes.queue(uint8_t(row.scan));
    // Only a fresh, unmodified Insert toggles insert mode.
    if (code == KeyInsert && !insert_was_held && !m.shift && !m.ctrl && !m.alt) {
        toggle_marker(ks.held, MarkerInsertModeOn);
        keyboard_flags_write(ks.held);
    }
    int32_t column = 0;
    if (m.shift) column = 1;
    // Keypad digits and the point use column 4, or column 7 with Shift. Ctrl and Alt still
    // override both. Shift + keypad 5 reads column 7.
    if (code >= KeypadDigit0 && code <= KeypadPoint) column = m.shift ? 7 : 4;
    if (m.ctrl) column = 2;
    if (m.alt) column = 3;
    const int32_t value = translation_column(row, column);
    if (value != 0) store_column_value(value, row.scan);
}

// Alt+Enter: windowed -> full screen 1 -> smoothed -> full screen 2 -> smoothed -> windowed.
void full_screen_cycle() {
    display::DisplayShared& ds = display::display_shared;
    const int32_t mode = ds.full_screen_mode;
    int32_t v = ds.full_screen_request;
    // -1 means no request is pending, so the cycle continues from the current mode.
    if (v == -1) v = mode;
    // Trace from windowed (v 0, smooth 0): v becomes 1; then smooth becomes 1; then v 2 with
    // smooth 0; then smooth 1; then v 0 again.
    if (v == 2 && ds.full_screen_smooth == 1) {
        v = 0;
    } else if (ds.full_screen_smooth == 0 && v != 0) {
        ds.full_screen_smooth = 1;
    } else {
        ++v;
        ds.full_screen_smooth = 0;
    }
    // A smoothing step keeps v equal to the mode, so only the smoothing flag changes.
    if (v != mode) ds.full_screen_request = v;
    ds.full_redraw_request = 1;
    runtime::housekeeping_ring();  // frame production redraws a graphics page in full
    // A smoothing step changes no frame and asks for no full-screen change.
    display::picture_mark_stale();
}

}  // namespace

// Reuses the first cleared slot inside the used prefix, else appends. When all 256 slots are in
// use the code is dropped, and its release then goes through.
void ConsumedKeys::record(KeyCode code) {
    for (int32_t i = 0; i < used; ++i) {
        if (codes[size_t(i)] == 0) {
            codes[size_t(i)] = code;
            return;
        }
    }
    if (used < Capacity) codes[size_t(used++)] = code;
}

// Clears only the first matching entry. used never shrinks, and later records refill the freed
// slot.
bool ConsumedKeys::take(KeyCode code) {
    for (int32_t i = 0; i < used; ++i) {
        if (codes[size_t(i)] == code) {
            codes[size_t(i)] = 0;
            return true;
        }
    }
    return false;
}

std::mutex& keyboard_lock() {
    return keyboard_mutex;
}

// The key traps keep their records. Only the intake's own buffers and lock history are emptied.
void keyboard_reset() {
    std::lock_guard<std::mutex> guard(keyboard_mutex);
    KeyboardState& ks = keyboard_state;
    ks.held.clear();
    ks.events.reset();
    ks.scan_codes = ScanCodeQueue{};
    ks.consumed_keys = ConsumedKeys{};
    ks.locks_seen = platform::LockKeys{};
}

void scan_code_queue_init() {
    std::lock_guard<std::mutex> guard(keyboard_mutex);
    keyboard_state.scan_codes.reset();
}

// Only the keypad ranges translate: KeypadInsert + 8 gives KeyUp and KeypadDigit0 + 8 gives '8'.
KeyCode key_translate(KeyCode code, int32_t& keypad) {
    if (is_keypad_digit_code(code)) {
        keypad = 1;
        return KeypadCharacters[code - KeypadDigit0];
    }
    if (is_keypad_nav_code(code)) {
        keypad = 1;
        return KeypadNavigation[code - KeypadInsert];
    }
    keypad = 0;
    return code;
}

namespace locked {

void key_down(KeyCode code) {
    KeyboardState& ks = keyboard_state;
    // 0 marks a free ConsumedKeys slot and is "no key" elsewhere. KeyZero lets a CHR$(0) press
    // flow through like any other key.
    if (code == 0) code = KeyZero;
    // Auto-repeat arrives as further presses: Insert and Scroll Lock toggle only when fresh.
    const bool insert_was_held = code == KeyInsert && ks.held.contains(KeyInsert);
    const bool scroll_was_held = code == KeyScrollLock && ks.held.contains(KeyScrollLock);
    ks.held.add(code);
    const Modifiers m = modifiers(ks.held);

    // Break, Ctrl+Scroll Lock and Ctrl+Break all stop the program. With exit trapping on, the stop
    // becomes bit 2 of exit_request. The key reaches no ring.
    if (code == KeyBreak || ((code == KeyScrollLock || code == KeyCtrlBreakAlias) && m.ctrl)) {
        if (run_state.exit_trapping != 0)
            run_state.exit_request.fetch_or(2);
        else
            run_state.break_requested = 1;
        runtime::housekeeping_ring();  // it may sleep while the program waits for a key
    } else if (code == KeyPause || (code == KeyNumLock && m.ctrl)) {
        run_state.pause_state.fetch_or(1);
        run_state.attention = 1;
    } else if (run_state.pause_state & 1) {
        run_state.pause_state.fetch_and(uint8_t(~1));  // the key only ends the pause
        runtime::ring_nappers();                       // the program naps while paused
        // Frames drawn while the pause held were not swapped in: show the newest.
        display::picture_mark_stale();
    } else if (code == 13 && m.alt) {
        full_screen_cycle();
    } else {
        int32_t keypad = 0;
        const KeyCode translated = key_translate(code, keypad);
        // When injecting, traps are skipped by short-circuit. Soft keys are tried only when no
        // trap took the key.
        const bool taken =
            (injecting == 0 && check_traps(code, translated)) || check_soft_keys(code, translated);
        if (!taken) {
            ks.events.append(translated, keypad);
            store_press(code, insert_was_held, scroll_was_held);
        }
    }
    // Set for every press, including Break, Pause and keys taken by traps.
    key_activity = 1;
}

void key_up(KeyCode code) {
    KeyboardState& ks = keyboard_state;
    if (code == 0) code = KeyZero;
    // Removed before the swallow check, so a trapped key still leaves the held set.
    ks.held.remove(code);
    int32_t keypad = 0;
    const KeyCode translated = key_translate(code, keypad);
    // A swallowed release gives no event, no break code and no status-byte write.
    if (ks.consumed_keys.take(code)) return;
    ks.events.append(-translated, keypad);

    // A break code is the make code + 128.
    if (code >= 1 && code <= 0xFF) {
        const TranslationRow& row = translation_row(code);
        if (row.plain != 0) ks.scan_codes.queue(uint8_t(row.scan + 128));
        return;
    }
    // KeyZero has no translation row of its own, so no break code.
    if (code == KeyZero) return;
    const int32_t row_index = extended_row(code);
    if (row_index >= 0) {
        const TranslationRow& row = translation_row(row_index);
        if (row.plain != 0) ks.scan_codes.queue(uint8_t(row.scan + 128));
        // Bit 7 of 0x418 shows Insert physically down, so its release rewrites the flags.
        if (code == KeyInsert) keyboard_flags_write(ks.held);
        return;
    }
    if (code == KeyScrollLock) {
        ks.scan_codes.queue(70 + 128);
        keyboard_flags_write(ks.held);
    } else if (const uint8_t scan = modifier_scan(code)) {
        // For example, left Shift's make code 42 gives break code 170.
        ks.scan_codes.queue(uint8_t(scan + 128));
        keyboard_flags_write(ks.held);
    }
}

bool key_is_held(KeyCode code) {
    const HeldKeys& held = keyboard_state.held;
    if (held.contains(code)) return true;
    // Only character and extended codes have a twin. A keypad code matches only itself.
    KeyCode twin = 0;
    if (code == 13)
        twin = KeypadEnter;
    else if (code == '*')
        twin = KeypadStar;
    else if (code == '+')
        twin = KeypadPlus;
    else if (code == '-')
        twin = KeypadMinus;
    else if (code == '.')
        twin = KeypadPoint;
    else if (code == '/')
        twin = KeypadSlash;
    else if (code >= '0' && code <= '9')
        twin = KeypadDigit0 + (code - '0');
    else if (code >= 0x100 && code <= 0xFFFF && (code & 0xFF) == 0) {
        // Scan codes 71-83 of the navigation block; 74 (keypad -) and 78 (keypad +) have none.
        constexpr KeyCode twins[13] = {
            KeypadInsert + 7, KeypadInsert + 8, KeypadInsert + 9, 0,
            KeypadInsert + 4, KeypadInsert + 5, KeypadInsert + 6, 0,
            KeypadInsert + 1, KeypadInsert + 2, KeypadInsert + 3, KeypadInsert + 0,
            KeypadInsert + 10};
        const int32_t scan = code >> 8;
        // Scan 72 (KeyUp) gives index 1, which is KeypadInsert + 8, the keypad code that
        // translates to KeyUp.
        if (scan >= 71 && scan <= 83) twin = twins[scan - 71];
    }
    return twin != 0 && held.contains(twin);
}

}  // namespace locked

// The window thread's entry. The lock covers the whole press, including soft-key typing.
void key_down(KeyCode code) {
    std::lock_guard<std::mutex> guard(keyboard_mutex);
    locked::key_down(code);
}

void key_up(KeyCode code) {
    std::lock_guard<std::mutex> guard(keyboard_mutex);
    locked::key_up(code);
}

int32_t key_is_held(KeyCode code) {
    std::lock_guard<std::mutex> guard(keyboard_mutex);
    return locked::key_is_held(code) ? 1 : 0;
}

// Changes the held set alone: no event, scan code or status-byte write.
void held_key_add(KeyCode code) {
    std::lock_guard<std::mutex> guard(keyboard_mutex);
    keyboard_state.held.add(code);
}

void held_key_remove(KeyCode code) {
    std::lock_guard<std::mutex> guard(keyboard_mutex);
    keyboard_state.held.remove(code);
}

bool key_event_take(KeyEvent& event) {
    std::lock_guard<std::mutex> guard(keyboard_mutex);
    return keyboard_state.events.take(event);
}

// Port 0x60's reader, under the same lock as the writers.
uint8_t scan_code_read() {
    std::lock_guard<std::mutex> guard(keyboard_mutex);
    return keyboard_state.scan_codes.read();
}

}  // namespace input
