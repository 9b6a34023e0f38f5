// A program that waits lets its threads sleep until something happens; these tests let it
// sleep and then check that what happens next is still seen to: keys, the tick count read
// after the wait, printing, an exposure, Alt+Enter and a close request, through the real
// window of e2e_console_waits.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "harness/e2e.h"

namespace {

using namespace std::chrono_literals;
using namespace e2e;

const std::string ConsoleWaitsProgram = std::string(E2E_BIN_DIR) + "/e2e_console_waits";

// Long enough for every thread to have gone to sleep many times over.
constexpr auto Sleep = 10s;

struct Sleeping {
    explicit Sleeping(const std::string& mode)
        : program({ConsoleWaitsProgram, mode}, x.display()) {}
    void open(const std::string& reported) {
        const std::optional<WindowId> found = find_window(x, "^Untitled$", 30s);
        ASSERT_TRUE(found) << program.stderr_text();
        window = *found;
        ASSERT_TRUE(move_window(x, window, 0, 0, 10s));
        ASSERT_TRUE(program.wait_for_stderr(reported, 20s)) << program.stderr_text();
    }
    // Polls until row `row` (0-based) of the window begins with `text`.
    bool shows(int row, const std::string& text) {
        std::string error;
        const auto starts = [&](const ScreenRead& s) {
            return s.rows[size_t(row)].rfind(text, 0) == 0;
        };
        const std::optional<ScreenRead> read = poll_screen(x, window, 10s, starts, error);
        if (!read || !starts(*read)) {
            ADD_FAILURE() << "row " << row << " never began with \"" << text
                          << "\": " << (read ? read->rows[size_t(row)] : error);
            return false;
        }
        return true;
    }
    void close() {
        ASSERT_TRUE(send_close_request(x, window));
        EXPECT_EQ(program.wait_exit(20s), 0) << program.stderr_text();
    }
    XServer x;
    Process program;
    WindowId window = 0;
};

constexpr const char* EndPrompt = "Press any key to continue";

TEST(SleepWake, KeysTypedAfterASleepAtInputAreEchoedAndTheTickCountIsCurrent) {
    Sleeping s("ticks");
    s.open("input");
    ASSERT_TRUE(s.shows(0, "Number? "));
    std::this_thread::sleep_for(Sleep);
    ASSERT_TRUE(type_text(s.x, s.window, "42"));
    EXPECT_TRUE(s.shows(0, "Number? 42"));
    ASSERT_TRUE(press_keys(s.x, s.window, {"Return"}));
    ASSERT_TRUE(s.program.wait_for_stderr("printed", 20s)) << s.program.stderr_text();

    // Read the moment INPUT returned: ten seconds stale (182 ticks) unless the count was
    // brought up to date when the wait ended. Two ticks allow for the clocks' moments.
    long ticks = -1, expected = -1;
    const std::string out = s.program.stderr_text();
    const size_t at = out.find("ticks ");
    ASSERT_NE(at, std::string::npos) << out;
    ASSERT_EQ(std::sscanf(out.c_str() + at, "ticks %ld expected %ld", &ticks, &expected), 2);
    constexpr long TicksPerDay = 1572480;
    long difference = (ticks - expected) % TicksPerDay;  // midnight may fall between
    if (difference > TicksPerDay / 2) difference -= TicksPerDay;
    if (difference < -TicksPerDay / 2) difference += TicksPerDay;
    EXPECT_LE(std::labs(difference), 2) << out;

    EXPECT_TRUE(s.shows(1, "Printed after the wait."));
    EXPECT_TRUE(s.shows(24, EndPrompt));
    s.close();
}

// The window thread sleeps while nothing new is to be shown; the program's next line must
// still wake it.
TEST(SleepWake, APrintWhileTheWindowSleepsShows) {
    Sleeping s("late");
    s.open("first");
    ASSERT_TRUE(s.shows(0, "Printed first."));
    ASSERT_TRUE(s.program.wait_for_stderr("later", 30s)) << s.program.stderr_text();
    EXPECT_TRUE(s.shows(1, "Printed after three seconds."));
    s.close();
}

// At the END prompt nothing blinks: every thread sleeps until something comes. One sleep,
// then what must still come through after it, in turn: an exposure, Alt+Enter, a close
// request.
TEST(SleepWake, AfterASleepAtTheEndPromptExposureAltEnterAndCloseStillWork) {
    Sleeping s("end");
    s.open("end");
    ASSERT_TRUE(s.shows(24, EndPrompt));
    std::this_thread::sleep_for(Sleep);

    ASSERT_TRUE(expose_window(s.x, s.window));
    // Where the covering window was, the picture is white until the program draws it again.
    EXPECT_TRUE(s.shows(0, "The table ends here."));
    EXPECT_TRUE(s.shows(24, EndPrompt));

    ASSERT_TRUE(press_keys(s.x, s.window, {"alt+Return"}));
    // The picture stretched over the larger window: the prompt's row is at its bottom.
    const auto stretched = [](const screen_capture::Capture& c) {
        if (c.width <= 640 || c.height <= 400) return false;
        for (int y = c.height - c.height / 25; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
                if (c.pixels[size_t(y) * size_t(c.width) + size_t(x)] != 0) return true;
        return false;
    };
    screen_capture::Capture shot;
    std::string error;
    EXPECT_TRUE(poll_capture(s.x, s.window, 10s, stretched, shot, error))
        << error << " " << shot.width << " x " << shot.height;

    s.close();
}

}  // namespace
