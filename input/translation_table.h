// The US-layout key translation table: for every character, extended key and keypad key, its
// PC scan code and what it produces plain, with Shift, Ctrl or Alt, and as a keypad key.
#pragma once

#include <cstdint>

namespace input {

// Column values: below 256 a character; a non-zero second byte an extended code (character 0,
// scan code = value >> 8); 0 the combination produces nothing.
struct TranslationRow {
    int32_t scan;          // the key's set-1 scan code
    int32_t plain;         // column 0
    int32_t shift;         // column 1
    int32_t ctrl;          // column 2
    int32_t alt;           // column 3
    int32_t keypad;        // column 4: keypad digit (Num Lock behaviour)
    int32_t keypad_shift;  // column 7: keypad with Shift
};

// Rows 0-255 by character, 256 + s by extended scan code s, 512-522 by keypad key in the
// order of the navigation codes 200000-200010, 523-527 keypad / * - + Enter.
inline constexpr int32_t TranslationRowCount = 528;
inline constexpr int32_t ExtendedRowBase = 256;
inline constexpr int32_t KeypadRowBase = 512;

// The row for `row`; an all-zero row for anything outside 0-527.
const TranslationRow& translation_row(int32_t row);

// The value of one modifier column (0 plain, 1 Shift, 2 Ctrl, 3 Alt, 4 keypad, 7 keypad with
// Shift); 0 for any other column number.
int32_t translation_column(const TranslationRow& row, int32_t column);

}  // namespace input
