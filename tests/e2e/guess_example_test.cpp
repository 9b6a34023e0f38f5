// examples/guess.bas built by basc and played in the real window: the test reads each hint
// back from the screen and halves the range, as a player would, so it finds the random
// number in at most seven guesses.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "harness/e2e.h"
#include "harness/screen_text.h"

namespace {

using namespace std::chrono_literals;
using namespace e2e;

std::string padded(std::string text) {
    text.resize(80, ' ');
    return text;
}

class GuessExample : public ::testing::Test {
protected:
    void SetUp() override {
        window_ = find_window(x_, "^Untitled$", 30s);
        ASSERT_TRUE(window_) << program_.stderr_text();
        ASSERT_TRUE(move_window(x_, *window_, 0, 0, 10s));
    }

    // Polls the window until screen row `row` (0-based) holds more than blanks; its text.
    std::string row_once_written(int row) {
        std::string error;
        const std::optional<ScreenRead> read = poll_screen(
            x_, *window_, 10s,
            [&](const ScreenRead& r) { return r.rows[size_t(row)] != padded(""); }, error);
        if (!read) return "(no screen: " + error + ")";
        screen_ = read;
        return read->rows[size_t(row)];
    }

    // Polls the window until screen row `row` (0-based) reads `text`. A row that ends in
    // INPUT's prompt reads so only while the blinking cursor is off: the reader cannot decode
    // the cell under the cursor.
    bool row_reads(int row, const std::string& text) {
        std::string error;
        screen_ = poll_screen(
            x_, *window_, 10s,
            [&](const ScreenRead& r) { return r.rows[size_t(row)] == padded(text); }, error);
        return screen_ && screen_->rows[size_t(row)] == padded(text);
    }

    // Types the guess and Enter; the hint the program prints on `row`.
    std::string guess(int number, int row) {
        EXPECT_TRUE(type_text(x_, *window_, std::to_string(number)));
        EXPECT_TRUE(press_keys(x_, *window_, {"Return"}));
        return row_once_written(row);
    }

    XServer x_;
    Process program_{{EXAMPLE_GUESS}, x_.display()};
    std::optional<WindowId> window_;
    std::optional<ScreenRead> screen_;
};

TEST_F(GuessExample, HalvingTheRangeFindsTheNumberAndTheGameCountsTheGuesses) {
    ASSERT_TRUE(row_reads(0, "I am thinking of a number from 1 to 100."));
    ASSERT_TRUE(row_reads(1, "Your guess? ")) << (screen_ ? screen_->rows[1] : "(no screen)");

    // A guess outside the range is refused and not counted.
    ASSERT_EQ(guess(0, 2), padded("Please guess from 1 to 100."));

    int low = 1, high = 100, tries = 0, row = 4;
    std::string hint;
    for (; tries < 7; row += 2) {
        const int middle = (low + high) / 2;
        hint = guess(middle, row);
        ++tries;
        EXPECT_EQ(screen_->rows[size_t(row - 1)], padded("Your guess? " + std::to_string(middle)));
        if (hint == padded("Higher!")) {
            low = middle + 1;
        } else if (hint == padded("Lower!")) {
            high = middle - 1;
        } else {
            EXPECT_EQ(hint, padded("Right! It was " + std::to_string(middle) +
                                   " - guesses needed: " + std::to_string(tries)));
            break;
        }
        ASSERT_LE(low, high) << "the hints contradict each other";
    }
    ASSERT_EQ(hint.compare(0, 6, "Right!"), 0) << "not found in seven guesses";

    ASSERT_TRUE(row_reads(24, "Press any key to continue"));
    // END discards keys that arrive before its wait begins; a user presses again.
    std::optional<int> code;
    for (int attempt = 0; attempt < 20 && !code; ++attempt) {
        ASSERT_TRUE(press_keys(x_, *window_, {"space"}));
        code = program_.wait_exit(500ms);
    }
    EXPECT_EQ(code, 0) << program_.stderr_text();
}

}  // namespace
