// The key event ring: every press (positive code) and release (negative code) with its keypad
// flag, for the key-hit reader. A full ring drops its oldest event.
#pragma once

#include <array>
#include <cstdint>

#include "input/key_codes.h"

namespace input {

struct KeyEvent {
    int32_t code;    // translated code, negative for a release
    int32_t keypad;  // 1 when the key came from the keypad
};

struct KeyEventRing {
    static constexpr int32_t Size = 8192;
    static constexpr int32_t Mask = Size - 1;

    std::array<KeyEvent, Size> entries{};
    int32_t write = 0;
    int32_t read = 0;

    void reset() { write = read = 0; }
    void append(int32_t code, int32_t keypad);
    bool take(KeyEvent& event);
    int32_t count() const { return (write - read) & Mask; }
};

}  // namespace input
