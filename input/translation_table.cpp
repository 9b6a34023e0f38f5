// The key translation table, built at compile time from the key groups below: each group
// lists keys that share a rule (the letters, the digit row, punctuation pairs, F-keys).
#include "input/translation_table.h"

#include <array>
#include <cstddef>

namespace input {

namespace {

using Table = std::array<TranslationRow, TranslationRowCount>;

// A key with two characters on its cap (unshifted, shifted) and their shared codes.
struct KeyPair {
    char lower;
    char upper;
    int32_t scan;
    int32_t ctrl;
    int32_t alt;
};

// Keys of the typewriter block other than the letters: both characters of a key share the
// key's scan code, Ctrl and Alt codes.
constexpr KeyPair PunctuationKeys[] = {
    {'-', '_', 12, 31, 0x8200}, {'=', '+', 13, 0, 0x8300},   {'[', '{', 26, 27, 0x1A00},
    {']', '}', 27, 29, 0x1B00}, {';', ':', 39, 0, 0x2700},   {'\'', '"', 40, 0, 0x2800},
    {'`', '~', 41, 0, 0x2900},  {'\\', '|', 43, 28, 0x2B00}, {',', '<', 51, 0, 0x3300},
    {'.', '>', 52, 0, 0x3400},  {'/', '?', 53, 0, 0x3500},
};

// Scan codes of the letters a-z on the US layout.
constexpr int32_t LetterScan[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                    49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};

// The shifted characters of the digits 1-9 and 0.
constexpr char DigitShifted[10] = {'!', '@', '#', '$', '%', '^', '&', '*', '(', ')'};

// Extended navigation keys: scan code and the Ctrl and Alt codes (plain and Shift give the
// key's own extended code).
struct NavigationKey {
    int32_t scan;
    int32_t ctrl;
    int32_t alt;
};
constexpr NavigationKey NavigationKeys[] = {
    {71, 0x7700, 0x9700},  // Home
    {72, 0x8D00, 0x9800},  // Up
    {73, 0x8400, 0x9900},  // Page Up
    {75, 0x7300, 0x9B00},  // Left
    {77, 0x7400, 0x9D00},  // Right
    {79, 0x7500, 0x9F00},  // End
    {80, 0x9100, 0xA000},  // Down
    {81, 0x7600, 0xA100},  // Page Down
    {82, 0x9200, 0xA200},  // Insert
    {83, 0x9300, 0xA300},  // Delete
};

// Keypad keys 0-9 and '.' (rows 512-522): scan code, character and the Ctrl code. Plain and
// Shift-in-keypad give the navigation key (0 * 256 + scan), Shift and Num Lock the character.
struct KeypadKey {
    int32_t scan;
    char ch;
    int32_t ctrl;
};
constexpr KeypadKey KeypadKeys[] = {
    {82, '0', 0x9200}, {79, '1', 0x7500}, {80, '2', 0x9100}, {81, '3', 0x7600},
    {75, '4', 0x7300}, {76, '5', 0x8F00}, {77, '6', 0x7400}, {71, '7', 0x7700},
    {72, '8', 0x8D00}, {73, '9', 0x8400}, {83, '.', 0x9300},
};

// Keypad operators (rows 523-527): the same character in every column but Ctrl and Alt.
struct KeypadOperator {
    int32_t scan;
    int32_t ch;
    int32_t ctrl;
    int32_t alt;
    int32_t ctrl_char;  // Ctrl column when it is a character (Ctrl+Enter gives line feed)
};
constexpr KeypadOperator KeypadOperators[] = {
    {53, '/', 0x9500, 0xA400, 0}, {55, '*', 0x9600, 0x3700, 0}, {74, '-', 0x8E00, 0x4A00, 0},
    {78, '+', 0x9000, 0x4E00, 0}, {28, 13, 0, 0xA600, 10},
};

constexpr void set_char(Table& t, int32_t ch, int32_t scan, int32_t ctrl, int32_t alt) {
    t[ch] = TranslationRow{scan, ch, ch, ctrl, alt, 0, 0};
}

constexpr Table build_table() {
    Table t{};
    for (int32_t i = 0; i < 26; ++i) {
        const int32_t scan = LetterScan[i];
        set_char(t, 'a' + i, scan, i + 1, scan << 8);
        set_char(t, 'A' + i, scan, i + 1, scan << 8);
    }
    for (int32_t d = 0; d < 10; ++d) {
        const int32_t digit = d == 9 ? '0' : '1' + d;
        const int32_t scan = d + 2;  // 1-9 are scan 2-10, 0 is 11
        const int32_t ctrl = digit == '2' ? 0x0300 : digit == '6' ? 30 : 0;
        set_char(t, digit, scan, ctrl, (scan + 118) << 8);
        set_char(t, DigitShifted[d], scan, ctrl, (scan + 118) << 8);
    }
    for (const KeyPair& k : PunctuationKeys) {
        set_char(t, k.lower, k.scan, k.ctrl, k.alt);
        set_char(t, k.upper, k.scan, k.ctrl, k.alt);
    }
    set_char(t, 8, 14, 127, 0x0E00);  // backspace
    set_char(t, 9, 15, 0x9400, 0);    // tab; Shift+Tab is the extended back-tab
    t[9].shift = 0x0F00;
    set_char(t, 13, 28, 10, 0);  // enter
    set_char(t, 27, 1, 27, 0);   // escape
    set_char(t, 32, 57, 32, 0);  // space

    for (int32_t i = 0; i < 10; ++i) {  // F1-F10
        const int32_t scan = 59 + i;
        t[ExtendedRowBase + scan] = TranslationRow{
            scan, scan << 8, (0x54 + i) << 8, (0x5E + i) << 8, (0x68 + i) << 8, 0, 0};
    }
    t[ExtendedRowBase + 0x85] = TranslationRow{87, 0x8500, 0x8500, 0x8900, 0x8B00, 0, 0};  // F11
    t[ExtendedRowBase + 0x86] = TranslationRow{88, 0x8600, 0x8600, 0x8A00, 0x8C00, 0, 0};  // F12
    for (const NavigationKey& k : NavigationKeys)
        t[ExtendedRowBase + k.scan] =
            TranslationRow{k.scan, k.scan << 8, k.scan << 8, k.ctrl, k.alt, 0, 0};

    int32_t row = KeypadRowBase;
    for (const KeypadKey& k : KeypadKeys)
        t[row++] = TranslationRow{k.scan, k.scan << 8, k.ch, k.ctrl, 0, k.ch, k.scan << 8};
    for (const KeypadOperator& k : KeypadOperators)
        t[row++] =
            TranslationRow{k.scan, k.ch, k.ch, k.ctrl ? k.ctrl : k.ctrl_char, k.alt, k.ch, k.ch};
    return t;
}

constexpr Table Translation = build_table();
constexpr TranslationRow NoRow{};

}  // namespace

const TranslationRow& translation_row(int32_t row) {
    if (row < 0 || row >= TranslationRowCount) return NoRow;
    return Translation[std::size_t(row)];
}

int32_t translation_column(const TranslationRow& row, int32_t column) {
    switch (column) {
        case 0:
            return row.plain;
        case 1:
            return row.shift;
        case 2:
            return row.ctrl;
        case 3:
            return row.alt;
        case 4:
            return row.keypad;
        case 7:
            return row.keypad_shift;
        default:
            return 0;
    }
}

}  // namespace input
