// student-schedule through the real window: typed with xdotool, read back with the screen reader.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "harness/e2e.h"
#include "harness/screen_text.h"
#include "tests/support/schedule_screen.h"

namespace {

using namespace schedule_screen;
using namespace std::chrono_literals;
using namespace e2e;

class ScheduleWindow : public ::testing::Test {
protected:
    // SetUp waits up to 30 s for the window titled Untitled and moves it to the origin. Every test
    // then begins with the prompt already on row 0, and a failed ASSERT ends the test before
    // window_ is used.
    void SetUp() override {
        window_ = find_window(x_, "^Untitled$", 30s);
        ASSERT_TRUE(window_) << program_.stderr_text();
        ASSERT_TRUE(move_window(x_, *window_, 0, 0, 10s));
        ASSERT_TRUE(wait_for_row(0, Prompt));
    }

    // Polls the window until screen row `row` (0-based) begins with `text`.
    bool wait_for_row(int row, const std::string& text) {
        std::string error;
        screen_ = poll_screen(
            x_, *window_, 10s,
            [&](const ScreenRead& read) {
                return read.rows[size_t(row)].compare(0, text.size(), text) == 0;
            },
            error);
        // The predicate is tested again on the result, so no read at all, or a read whose row
        // never matched, gives false.
        return screen_ && screen_->rows[size_t(row)].compare(0, text.size(), text) == 0;
    }

    // The members are built in declaration order, so x_ exists before program_ uses its display;
    // each test gets its own server and program.
    XServer x_;
    Process program_{{STUDENT_SCHEDULE}, x_.display()};
    std::optional<WindowId> window_;
    std::optional<ScreenRead> screen_;
};

TEST_F(ScheduleWindow, StudentNumber12345GivesTheTableAndAKeyEndsTheProgram) {
    ASSERT_TRUE(type_text(x_, *window_, "12345"));
    ASSERT_TRUE(press_keys(x_, *window_, {"Return"}));
    ASSERT_TRUE(wait_for_row(24, EndPrompt));

    const ScreenRead& screen = *screen_;
    EXPECT_EQ(screen.rows[0], padded(std::string(Prompt) + "12345"));
    // Rows 1 to 10 hold the ten table rows for 12345, and rows 11 to 23 must be blank padded rows.
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(screen.rows[size_t(1 + i)], table_row(Table12345[i][0], Table12345[i][1]));
    for (int r = 11; r < 24; ++r) EXPECT_EQ(screen.rows[size_t(r)], padded("")) << "row " << r;
    EXPECT_EQ(screen.rows[24], padded(EndPrompt));

    // END discards keys that arrive before its wait begins; a user presses again.
    std::optional<int> code;
    // Up to 20 presses, each followed by a 500 ms wait for exit (about 10 s in all); the loop
    // stops once wait_exit returns a code.
    for (int attempt = 0; attempt < 20 && !code; ++attempt) {
        ASSERT_TRUE(press_keys(x_, *window_, {"space"}));
        code = program_.wait_exit(500ms);
    }
    EXPECT_EQ(code, 0) << program_.stderr_text();
}

TEST_F(ScheduleWindow, RefusedLetterAndBackspaceLeaveExactlyTheAcceptedNumber) {
    // The letter x is refused, so 123 stays, and Backspace then removes the 3, leaving 12.
    ASSERT_TRUE(type_text(x_, *window_, "123x"));
    ASSERT_TRUE(press_keys(x_, *window_, {"BackSpace"}));
    ASSERT_TRUE(press_keys(x_, *window_, {"Return"}));
    ASSERT_TRUE(wait_for_row(24, EndPrompt));
    EXPECT_EQ(screen_->rows[0], padded(std::string(Prompt) + "12"));
}

TEST_F(ScheduleWindow, ClosingTheWindowAtTheEndPromptEndsWithCodeZero) {
    ASSERT_TRUE(type_text(x_, *window_, "7"));
    ASSERT_TRUE(press_keys(x_, *window_, {"Return"}));
    ASSERT_TRUE(wait_for_row(24, EndPrompt));
    ASSERT_TRUE(send_close_request(x_, *window_));
    EXPECT_EQ(program_.wait_exit(10s), 0) << program_.stderr_text();
}

}  // namespace
