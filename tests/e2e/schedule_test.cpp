// student-schedule through the real window: typed with xdotool, read back with the screen reader.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "harness/e2e.h"
#include "harness/screen_text.h"

namespace {

using namespace std::chrono_literals;
using namespace e2e;

constexpr const char* Prompt = "Your student number after M? ";
constexpr const char* EndPrompt = "Press any key to continue";

std::string padded(std::string text) {
    text.resize(80, ' ');
    return text;
}

// The label from column 1, the value's text (with its leading space) from column 15, and the
// space PRINT adds after a number.
std::string table_row(const std::string& label, const std::string& value) {
    std::string row = label;
    row.resize(14, ' ');
    return padded(row + " " + value + " ");
}

class ScheduleWindow : public ::testing::Test {
protected:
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
        return screen_ && screen_->rows[size_t(row)].compare(0, text.size(), text) == 0;
    }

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
    const char* expected[][2] = {
        {"10: 0", "689.2316"},  {"10: 10", "710.5572"}, {"10: 20", "727.4722"},
        {"10: 30", "737.1769"}, {"10: 40", "747.3384"}, {"10: 50", "767.1521"},
        {"11: 0", "792.4408"},  {"11: 10", "825.5109"}, {"11: 20", "830.1171"},
        {"11: 30", "852.974"},
    };
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(screen.rows[size_t(1 + i)], table_row(expected[i][0], expected[i][1]));
    for (int r = 11; r < 24; ++r) EXPECT_EQ(screen.rows[size_t(r)], padded("")) << "row " << r;
    EXPECT_EQ(screen.rows[24], padded(EndPrompt));

    ASSERT_TRUE(press_keys(x_, *window_, {"space"}));
    EXPECT_EQ(program_.wait_exit(10s), 0) << program_.stderr_text();
}

TEST_F(ScheduleWindow, RefusedLetterAndBackspaceLeaveExactlyTheAcceptedNumber) {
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
