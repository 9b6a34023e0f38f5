// Key events as the X server delivers them (keysym and modifier state) through
// key_code_for_keysym and deliver_key_event into the key pipeline.
#include <gtest/gtest.h>
// X.h defines None, a name gtest's headers use: it comes after them.
#include <X11/X.h>
#include <X11/keysym.h>

#include <cctype>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "input/translation_table.h"
#include "platform/keysym_codes.h"
#include "platform/window_keys.h"
#include "tests/input/keyboard_fixture.h"

namespace {

using namespace platform;
using input_test::drain_events;
using input_test::drain_ring;
using Slots = std::vector<std::pair<int, int>>;

// One key of the main block of a US keyboard: its set-1 scan code and the keysyms X gives it
// without and with Shift, with the characters a PC types there.
struct UsKey {
    int scan;
    KeySym plain;
    int plain_char;
    KeySym shifted;
    int shifted_char;
};

std::vector<UsKey> us_main_block() {
    std::vector<UsKey> keys = {
        {1, XK_Escape, 27, XK_Escape, 27},
        {2, XK_1, '1', XK_exclam, '!'},
        {3, XK_2, '2', XK_at, '@'},
        {4, XK_3, '3', XK_numbersign, '#'},
        {5, XK_4, '4', XK_dollar, '$'},
        {6, XK_5, '5', XK_percent, '%'},
        {7, XK_6, '6', XK_asciicircum, '^'},
        {8, XK_7, '7', XK_ampersand, '&'},
        {9, XK_8, '8', XK_asterisk, '*'},
        {10, XK_9, '9', XK_parenleft, '('},
        {11, XK_0, '0', XK_parenright, ')'},
        {12, XK_minus, '-', XK_underscore, '_'},
        {13, XK_equal, '=', XK_plus, '+'},
        {14, XK_BackSpace, 8, XK_BackSpace, 8},
        {15, XK_Tab, 9, XK_ISO_Left_Tab, 9},
        {26, XK_bracketleft, '[', XK_braceleft, '{'},
        {27, XK_bracketright, ']', XK_braceright, '}'},
        {28, XK_Return, 13, XK_Return, 13},
        {39, XK_semicolon, ';', XK_colon, ':'},
        {40, XK_apostrophe, '\'', XK_quotedbl, '"'},
        {41, XK_grave, '`', XK_asciitilde, '~'},
        {43, XK_backslash, '\\', XK_bar, '|'},
        {51, XK_comma, ',', XK_less, '<'},
        {52, XK_period, '.', XK_greater, '>'},
        {53, XK_slash, '/', XK_question, '?'},
        {57, XK_space, ' ', XK_space, ' '},
    };
    // The letter rows of the PC keyboard, from scan code 16, 30 and 44.
    const struct {
        int first_scan;
        const char* letters;
    } rows[] = {{16, "qwertyuiop"}, {30, "asdfghjkl"}, {44, "zxcvbnm"}};
    for (const auto& row : rows) {
        for (int i = 0; row.letters[i]; ++i) {
            const int lower = row.letters[i];
            const int upper = std::toupper(lower);
            keys.push_back({row.first_scan + i, KeySym(XK_a + (lower - 'a')), lower,
                            KeySym(XK_A + (upper - 'A')), upper});
        }
    }
    return keys;
}

// Every character row of the translation table that has a key is reached from exactly that
// key, whatever Ctrl or Alt is held: X does not change the keysym for them, and the pipeline
// applies them through the table's columns.
TEST(KeysymCodes, EveryKeyOfTheMainBlockReachesItsOwnRowAndNoOther) {
    std::map<int, std::set<int>> scans_reaching_row;
    for (const UsKey& key : us_main_block()) {
        for (const unsigned state : {0u, unsigned(ControlMask), unsigned(Mod1Mask)}) {
            SCOPED_TRACE(testing::Message() << "scan " << key.scan << " state " << state);
            const input::KeyCode plain = key_code_for_keysym(key.plain, state);
            const input::KeyCode shifted = key_code_for_keysym(key.shifted, state | ShiftMask);
            EXPECT_EQ(plain, key.plain_char);
            EXPECT_EQ(shifted, key.shifted_char);
            EXPECT_EQ(input::translation_row(plain).scan, key.scan);
            EXPECT_EQ(input::translation_row(shifted).scan, key.scan);
            scans_reaching_row[plain].insert(key.scan);
            scans_reaching_row[shifted].insert(key.scan);
        }
    }
    for (int row = 0; row < 256; ++row) {
        if (input::translation_row(row).scan == 0) continue;
        EXPECT_EQ(scans_reaching_row[row].size(), 1u) << "row " << row;
    }
}

TEST(KeysymCodes, KeysWithoutACharacter) {
    const struct {
        KeySym sym;
        unsigned state;
        input::KeyCode code;
    } keys[] = {
        {XK_F1, 0, 0x3B00},
        {XK_F10, 0, 0x4400},
        {XK_F11, 0, 0x8500},
        {XK_F12, ControlMask, 0x8600},
        {XK_Home, 0, 0x4700},
        {XK_Up, 0, 0x4800},
        {XK_Page_Up, 0, 0x4900},
        {XK_Left, 0, 0x4B00},
        {XK_Right, 0, 0x4D00},
        {XK_End, 0, 0x4F00},
        {XK_Down, 0, 0x5000},
        {XK_Page_Down, 0, 0x5100},
        {XK_Insert, 0, 0x5200},
        {XK_Delete, 0, 0x5300},
        // The keypad with Num Lock off: the navigation keys; its centre key gives nothing.
        {XK_KP_Home, 0, 0x4700},
        {XK_KP_Up, 0, 0x4800},
        {XK_KP_Page_Up, 0, 0x4900},
        {XK_KP_Left, 0, 0x4B00},
        {XK_KP_Begin, 0, 0},
        {XK_KP_Right, 0, 0x4D00},
        {XK_KP_End, 0, 0x4F00},
        {XK_KP_Down, 0, 0x5000},
        {XK_KP_Page_Down, 0, 0x5100},
        {XK_KP_Insert, 0, 0x5200},
        {XK_KP_Delete, 0, 0x5300},
        // With Num Lock on: the characters.
        {XK_KP_0, Mod2Mask, '0'},
        {XK_KP_9, Mod2Mask, '9'},
        {XK_KP_Decimal, Mod2Mask, '.'},
        {XK_KP_Divide, 0, '/'},
        {XK_KP_Multiply, 0, '*'},
        {XK_KP_Subtract, 0, '-'},
        {XK_KP_Add, 0, '+'},
        {XK_KP_Enter, 0, 13},
        {XK_Shift_L, 0, 100304},
        {XK_Shift_R, 0, 100303},
        {XK_Control_L, 0, 100306},
        {XK_Control_R, 0, 100305},
        {XK_Alt_L, 0, 100308},
        {XK_Alt_R, 0, 100307},
        {XK_Meta_L, ShiftMask, 100308},  // Alt pressed while Shift is held
        {XK_Meta_R, ShiftMask, 100307},
        {XK_Pause, 0, 100019},
        {XK_Pause, ControlMask, 100318},
        {XK_Break, ControlMask, 100318},
        {XK_udiaeresis, 0, 0xFC},  // Latin-1 goes on as its code
        // The lock keys are followed from their indicators; the rest has no PC code here.
        {XK_Caps_Lock, 0, 0},
        {XK_Num_Lock, 0, 0},
        {XK_Scroll_Lock, 0, 0},
        {XK_Print, 0, 0},
        {XK_Super_L, 0, 0},
        {XK_ISO_Level3_Shift, 0, 0},
        {XK_EuroSign, 0, 0},
        {NoSymbol, 0, 0},
    };
    for (const auto& k : keys)
        EXPECT_EQ(key_code_for_keysym(k.sym, k.state), k.code) << std::hex << k.sym;
}

// One X key event: keysym and the modifier state X reports with it (the state before the
// event, so a modifier's own press does not show it yet).
struct XKey {
    KeySym sym;
    unsigned state;
    bool press;
};
XKey P(KeySym sym, unsigned state = 0) {
    return {sym, state, true};
}
XKey R(KeySym sym, unsigned state = 0) {
    return {sym, state, false};
}

// Presses and releases `sym` with `state`.
std::vector<XKey> tap(KeySym sym, unsigned state) {
    return {P(sym, state), R(sym, state)};
}

// Ctrl held (left Ctrl) around the taps of `syms` with `extra` modifiers in their state.
std::vector<XKey> with_ctrl(std::vector<KeySym> syms, unsigned extra = 0) {
    std::vector<XKey> events = {P(XK_Control_L)};
    for (KeySym sym : syms)
        for (const XKey& e : tap(sym, ControlMask | extra)) events.push_back(e);
    events.push_back(R(XK_Control_L, ControlMask));
    return events;
}

struct XKeyCase {
    std::string name;
    std::vector<XKey> events;
    Slots ring;
    std::optional<std::vector<int32_t>> key_events = std::nullopt;
};

void PrintTo(const XKeyCase& c, std::ostream* os) {
    *os << c.name;
}

std::vector<XKey> ctrl_shift_tab() {
    return {P(XK_Control_L), P(XK_Shift_L, ControlMask),
            P(XK_ISO_Left_Tab, ControlMask | ShiftMask)};
}

std::vector<XKey> alt_after_shift() {
    return {P(XK_Shift_L),
            P(XK_Meta_L, ShiftMask),
            P(XK_A, ShiftMask | Mod1Mask),
            R(XK_A, ShiftMask | Mod1Mask),
            R(XK_Shift_L, ShiftMask | Mod1Mask),
            R(XK_Alt_L, Mod1Mask)};
}

// The pairs a PC BIOS stores for these keys on a US keyboard.
const XKeyCase XKeyCases[] = {
    {"Ctrl+Enter",
     with_ctrl({XK_Return}),
     {{10, 28}},
     std::vector<int32_t>{100306, 13, -13, -100306}},
    {"Ctrl+Tab", with_ctrl({XK_Tab}), {{0, 148}}},
    {"Ctrl+Shift+Tab", ctrl_shift_tab(), {{0, 148}}},
    {"Shift+Tab", {P(XK_Shift_R), P(XK_ISO_Left_Tab, ShiftMask)}, {{0, 15}}},
    {"Ctrl+Backspace", with_ctrl({XK_BackSpace}), {{127, 14}}},
    {"Ctrl+brackets and backslash",
     with_ctrl({XK_bracketleft, XK_bracketright, XK_backslash}),
     {{27, 26}, {29, 27}, {28, 43}}},
    {"Ctrl+2, Ctrl+6, Ctrl+Space", with_ctrl({XK_2, XK_6, XK_space}), {{0, 3}, {30, 7}, {32, 57}}},
    {"Ctrl+Shift+2 and Ctrl+Shift+6",
     with_ctrl({XK_at, XK_asciicircum}, ShiftMask),
     {{0, 3}, {30, 7}}},
    {"Ctrl+8, Ctrl+3 and Ctrl+slash store nothing",
     with_ctrl({XK_8, XK_3, XK_slash}),
     {},
     std::vector<int32_t>{100306, '8', -'8', '3', -'3', '/', -'/', -100306}},
    {"Ctrl+A", with_ctrl({XK_a}), {{1, 30}}, std::vector<int32_t>{100306, 'a', -'a', -100306}},
    {"Caps Lock gives the capital", tap(XK_A, LockMask), {{'A', 30}}},
    {"Alt pressed while Shift is held",
     alt_after_shift(),
     {{0, 30}},
     std::vector<int32_t>{100304, 100308, 'A', -'A', -100304, -100308}},
    {"Delete and the keypad's Delete",
     {P(XK_Delete), R(XK_Delete), P(XK_KP_Delete), R(XK_KP_Delete)},
     {{0, 83}, {0, 83}},
     std::vector<int32_t>{0x5300, -0x5300, 0x5300, -0x5300}},
    {"keypad with Num Lock on",
     {P(XK_KP_7, Mod2Mask), P(XK_KP_Decimal, Mod2Mask), P(XK_KP_Enter, Mod2Mask)},
     {{'7', 8}, {'.', 52}, {13, 28}}},
    {"keypad with Num Lock off", {P(XK_KP_Home), P(XK_KP_Begin), P(XK_KP_Up)}, {{0, 71}, {0, 72}}},
};

class XKeyCaseTest : public input_test::KeyboardTest,
                     public ::testing::WithParamInterface<XKeyCase> {};

TEST_P(XKeyCaseTest, StoresTheBiosPairs) {
    const XKeyCase& c = GetParam();
    for (const XKey& e : c.events) deliver_key_event(e.sym, e.state, e.press);
    EXPECT_EQ(drain_ring(), c.ring);
    if (c.key_events) {
        EXPECT_EQ(drain_events(), *c.key_events);
    }
}

INSTANTIATE_TEST_SUITE_P(XKeys, XKeyCaseTest, ::testing::ValuesIn(XKeyCases),
                         input_test::case_name<XKeyCase>);

using XKeyEvents = input_test::KeyboardTest;

// X gives Break for Ctrl+Pause but Pause for its release once Ctrl is let go.
TEST_F(XKeyEvents, CtrlPauseIsBreakAndItsReleaseMatchesAfterCtrlIsLetGo) {
    deliver_key_event(XK_Control_L, 0, true);
    deliver_key_event(XK_Break, ControlMask, true);
    EXPECT_EQ(runtime::run_state.break_requested, 1);
    EXPECT_EQ(input::key_is_held(input::KeyBreak), 1);
    deliver_key_event(XK_Control_L, ControlMask, false);
    deliver_key_event(XK_Pause, 0, false);
    EXPECT_EQ(input::key_is_held(input::KeyBreak), 0);
    EXPECT_EQ(input::key_is_held(input::KeyPause), 0);
    EXPECT_EQ(runtime::run_state.pause_state, 0);
}

TEST_F(XKeyEvents, PauseHoldsUntilTheNextKey) {
    deliver_key_event(XK_Pause, 0, true);
    deliver_key_event(XK_Pause, 0, false);
    EXPECT_EQ(runtime::run_state.pause_state, 1);
    deliver_key_event(XK_x, 0, true);
    EXPECT_EQ(runtime::run_state.pause_state, 0);
    EXPECT_TRUE(drain_ring().empty());
}

}  // namespace
