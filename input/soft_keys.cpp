// The function keys' texts and the user-defined keys.
#include "input/soft_keys.h"

#include <algorithm>
#include <cstring>
#include <mutex>

#include "input/key_traps.h"
#include "input/keyboard.h"
#include "runtime/low_memory.h"

namespace input {

namespace {

// The texts live here, not in the string store, whose compaction may move a text while the
// key intake reads it: each trap's descriptor points at its own fixed buffer for good.
struct SoftKeyTexts {
    uint8_t text[KeyTrapCount][SoftKeyLength];
    values::BasicString strings[KeyTrapCount];
};

SoftKeyTexts soft_key_texts;

}  // namespace

void soft_key_set(int32_t trap, const uint8_t* text, int32_t length) {
    if (trap < 0 || trap >= KeyTrapCount) return;
    length = std::clamp(length, 0, SoftKeyLength);
    std::lock_guard<std::mutex> guard(keyboard_lock());
    KeyTrap& t = key_trap_table[trap];
    if (length == 0 || text[0] == 0) {
        runtime::shared_store(&t.soft_key_text, static_cast<values::BasicString*>(nullptr));
        return;
    }
    values::BasicString& s = soft_key_texts.strings[trap];
    std::memcpy(soft_key_texts.text[trap], text, size_t(length));
    s = values::BasicString{};
    s.text = soft_key_texts.text[trap];
    s.length = length;
    s.fixed_length = 1;  // storage the string store does not own
    runtime::shared_store(&t.soft_key_text, &s);
}

int32_t soft_key_get(int32_t trap, uint8_t out[SoftKeyLength]) {
    if (trap < 0 || trap >= KeyTrapCount) return 0;
    const values::BasicString* s = runtime::shared_load(&key_trap_table[trap].soft_key_text);
    if (s == nullptr) return 0;
    std::memcpy(out, s->text, size_t(s->length));
    return s->length;
}

void user_key_define(int32_t trap, uint8_t shift_flags, uint8_t scan) {
    if (trap < 0 || trap >= KeyTrapCount) return;
    std::lock_guard<std::mutex> guard(keyboard_lock());
    KeyTrap& t = key_trap_table[trap];
    runtime::shared_store(&t.shift_flags, shift_flags);
    runtime::shared_store(&t.scan_code, scan);
}

}  // namespace input
