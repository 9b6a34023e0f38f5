// KEY n, text and the user-defined keys: what each n stores, the errors, and the function
// key typing its text; the bar across screen changes. (The corpus case key_bar reads the
// bar and KEY LIST back from the screen.)
#include "console/key_bar.h"

#include <gtest/gtest.h>

#include <string>

#include "console/text_screen.h"
#include "input/key_traps.h"
#include "input/keyboard.h"
#include "input/keyboard_ring.h"
#include "runtime/run_state.h"
#include "screen/image_store.h"
#include "screen/screen_mode.h"
#include "tests/support/screen_startup.h"
#include "values/string_store.h"

namespace {

// Each test starts from the start-up screen with key traps, trap codes, keyboard, key ring and key
// bar all reset. TearDown clears screen_rebuilt_hook because it is global and one test points it
// at key_bar_redraw, which would otherwise keep running on later screen changes.
class KeyBar : public ::testing::Test {
protected:
    void SetUp() override {
        test_support::start_screen();
        input::key_traps_reset();
        input::key_trap_codes_init();
        input::keyboard_reset();
        input::keyboard_ring_reset();
        console::key_bar_reset();
    }
    void TearDown() override { screen::screen_rebuilt_hook = nullptr; }

    static values::BasicString* text(const std::string& s) {
        values::BasicString* r = values::string_new(int32_t(s.size()), 1);
        for (size_t i = 0; i < s.size(); ++i) r->text[i] = uint8_t(s[i]);
        return r;
    }
    // Clears error_code both before and after key_define, so each call reports only its own error
    // and none leaks into the next case; the result is 0 when the definition was accepted.
    static int32_t define(int32_t n, const std::string& s) {
        runtime::run_state.error_code = 0;
        console::key_define(n, text(s));
        const int32_t e = runtime::run_state.error_code;
        runtime::run_state.error_code = 0;
        return e;
    }
    // Cells are two bytes with the character first, so each character sits at ((height - 1) *
    // width + c) * 2; on 80 x 25, column 0 of the last row is byte 3840.
    static std::string bottom_row() {
        const screen::ImageRecord& d = *screen::dest_image();
        std::string row;
        for (int32_t c = 0; c < d.width; ++c)
            row += char(d.pixels[((d.height - 1) * d.width + c) * 2]);
        return row;
    }
};

// Keys 1 to 10, 30 and 31 take any text. Keys 15 and 25 need exactly two bytes, and other lengths
// raise 5. Key numbers 0, 11, 14, 26, 29, 32 and -1 raise 5.
TEST_F(KeyBar, EachKeyNumberStoresItsKindOrRaisesFive) {
    const struct {
        int32_t n;
        std::string text;
        int32_t error;
    } cases[] = {
        {1, "LIST", 0},
        {10, "RUN", 0},
        {30, "F11", 0},
        {31, "F12", 0},
        {15, std::string("\x04\x1e", 2), 0},  // Ctrl+A
        {25, std::string("\0\x3b", 2), 0},    // F1 unshifted
        {15, "a", 5},
        {20, "abc", 5},
        {0, "x", 5},
        {11, "x", 5},
        {14, "x", 5},
        {26, "ab", 5},
        {29, "x", 5},
        {32, "x", 5},
        {-1, "x", 5},
    };
    for (const auto& c : cases) EXPECT_EQ(define(c.n, c.text), c.error) << c.n;
    // The second definition of key 15 failed, so the table still holds Ctrl+A: the first byte went
    // to shift_flags and the second to scan_code.
    const input::KeyTrap& user = input::key_trap_table[15];
    EXPECT_EQ(user.shift_flags, 0x04);
    EXPECT_EQ(user.scan_code, 0x1e);
    EXPECT_EQ(input::key_trap_table[25].scan_code, 0x3b);
}

// F1 arrives as scan code 0x3B in the high byte; of the 17 characters defined, only 15 reach the
// ring.
TEST_F(KeyBar, AFunctionKeyTypesItsFirstFifteenCharacters) {
    define(1, "abcdefghijklmnopq");
    input::key_down(0x3B00);  // F1
    input::key_up(0x3B00);
    std::string typed;
    uint8_t ch = 0, scan = 0;
    while (input::keyboard_ring_take(ch, scan)) typed += char(ch);
    EXPECT_EQ(typed, "abcdefghijklmno");
    // An empty text removes the definition, so F1 reaches the ring as character 0 with scan code
    // 0x3B.
    define(1, "");  // F1 is the program's again
    input::key_down(0x3B00);
    ASSERT_TRUE(input::keyboard_ring_take(ch, scan));
    EXPECT_EQ(ch, 0);
    EXPECT_EQ(scan, 0x3B);
}

// Each key takes an 8-column slot of its number and text, so "1HELLO  " fills one slot. With the
// hook set, the bar is redrawn after CLS and after the 40-column screen_set, where exactly five
// slots fit (5 x 8 = 40).
TEST_F(KeyBar, TheBarComesBackAfterClsAndANewScreen) {
    screen::screen_rebuilt_hook = console::key_bar_redraw;
    define(1, "HELLO");
    console::key_bar_switch(1);
    EXPECT_EQ(bottom_row().substr(0, 16), "1HELLO  2       ");
    console::cls(0, 0);
    EXPECT_EQ(bottom_row().substr(0, 8), "1HELLO  ");
    screen::request_text_geometry(40, 25, -1);
    screen::screen_set(0, 0, 0, 0, 0, screen::ScreenModeGiven);
    EXPECT_EQ(bottom_row(), "1HELLO  2       3       4       5       ");  // five on 40 columns
    // Switching the bar off blanks the whole bottom row.
    console::key_bar_switch(0);
    EXPECT_EQ(bottom_row(), std::string(40, ' '));
}

}  // namespace
