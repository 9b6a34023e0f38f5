// e2e_timer_keys (tests/e2e/programs/timer_keys.bas, built by basc) in the real window: ON
// TIMER moves a star right once a second while the Up and Down keys, typed with xdotool and
// trapped with ON KEY, move it a row without reaching INKEY$; q ends it with exit code 0.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "harness/e2e.h"
#include "harness/screen_text.h"

namespace {

using namespace std::chrono_literals;
using namespace e2e;

const std::string TimerKeysProgram = std::string(E2E_BIN_DIR) + "/e2e_timer_keys";

struct Star {
    int row = -1, column = -1;  // 0-based
};

// Where the one star on the screen is; row -1 when there is none, or more than one.
Star find_star(const ScreenRead& r) {
    Star star;
    int seen = 0;
    for (size_t row = 0; row < r.rows.size(); ++row)
        for (size_t column = 0; column < r.rows[row].size(); ++column)
            if (r.rows[row][column] == '*') {
                star = {int(row), int(column)};
                ++seen;
            }
    return seen == 1 ? star : Star{};
}

std::string first_row(const std::optional<ScreenRead>& r) {
    return r ? r->rows[0] : "(no screen)";
}

TEST(EventTraps, TimerMovesTheStarWhileTrappedArrowKeysMoveItAndNeverReachInkey) {
    XServer x;
    Process program({TimerKeysProgram}, x.display());
    const std::optional<WindowId> window = find_window(x, "^Untitled$", 30s);
    ASSERT_TRUE(window) << program.stderr_text();
    std::string error;

    // The timer moves the star along row 10 on its own.
    std::optional<ScreenRead> read = poll_screen(
        x, *window, 20s,
        [](const ScreenRead& r) {
            const Star s = find_star(r);
            return s.row == 9 && s.column >= 2;
        },
        error);
    ASSERT_TRUE(read && find_star(*read).row == 9) << error << program.stderr_text();

    // Up twice: two rows higher, and the keys never reached INKEY$ (row 1 stays blank).
    ASSERT_TRUE(press_keys(x, *window, {"Up", "Up"}));
    read = poll_screen(
        x, *window, 10s, [](const ScreenRead& r) { return find_star(r).row == 7; }, error);
    ASSERT_TRUE(read && find_star(*read).row == 7) << error;
    EXPECT_EQ(read->rows[0], std::string(80, ' '));
    const int column = find_star(*read).column;

    // Down once, and the timer goes on moving the star along its new row.
    ASSERT_TRUE(press_keys(x, *window, {"Down"}));
    read = poll_screen(
        x, *window, 10s,
        [&](const ScreenRead& r) {
            const Star s = find_star(r);
            return s.row == 8 && s.column > column;
        },
        error);
    ASSERT_TRUE(read && find_star(*read).row == 8 && find_star(*read).column > column) << error;

    // A key without a trap is the program's: INKEY$ counts it.
    ASSERT_TRUE(type_text(x, *window, "x"));
    read = poll_screen(
        x, *window, 10s, [](const ScreenRead& r) { return r.rows[0].rfind("keys 1", 0) == 0; },
        error);
    EXPECT_EQ(first_row(read).substr(0, 7), "keys 1 ") << error;

    ASSERT_TRUE(type_text(x, *window, "q"));
    EXPECT_EQ(program.wait_exit(20s), 0) << program.stderr_text();
}

}  // namespace
