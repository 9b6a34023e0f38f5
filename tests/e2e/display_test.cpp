// The text screen in the real window, read back with the screen reader: exact text and
// colours, blinking, the window kept at the frame size, and the close request.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "harness/e2e.h"

namespace {

using namespace std::chrono_literals;
using namespace e2e;

const std::string ColourTextProgram = std::string(E2E_BIN_DIR) + "/e2e_colour_text";

struct Line {
    int row, column;
    std::string text;
    uint8_t attribute;
};

// What e2e_colour_text writes (tests/e2e/programs/colour_text.cpp).
const Line Lines[] = {
    {0, 0, "Plain grey on black", 0x07}, {2, 4, "Bright white on blue", 0x1F},
    {4, 10, "Black on grey", 0x70},      {6, 0, "Yellow on red", 0x4E},
    {8, 20, "BLINKING", 0x8A},           {24, 60, "Bottom row, green", 0x02},
};
constexpr int BlinkRow = 8;
constexpr int BlinkColumn = 20;

struct Started {
    XServer x;
    Process program{{ColourTextProgram}, x.display()};
    WindowId window = 0;
};

void start(Started& s) {
    ASSERT_TRUE(s.program.wait_for_stderr("ready", 30s)) << s.program.stderr_text();
    const std::optional<WindowId> window = find_window(s.x, "^Untitled$", 30s);
    ASSERT_TRUE(window) << s.program.stderr_text();
    s.window = *window;
}

bool blink_visible(const ScreenRead& r) {
    return r.rows[BlinkRow].substr(BlinkColumn, 8) == "BLINKING";
}
bool blink_hidden(const ScreenRead& r) {
    return r.rows[BlinkRow].substr(BlinkColumn, 8) == std::string(8, ' ');
}

// The screen as the program wrote it: every cell decoded, the text in place, the blinking
// word either shown or hidden.
bool screen_matches(const ScreenRead& r) {
    if (r.rows.size() != 25) return false;
    const bool hidden = blink_hidden(r);
    if (!hidden && !blink_visible(r)) return false;
    for (int row = 0; row < 25; ++row) {
        std::string want(80, ' ');
        for (const Line& line : Lines)
            if (line.row == row && !(row == BlinkRow && hidden))
                want.replace(size_t(line.column), line.text.size(), line.text);
        if (r.rows[row] != want) return false;
    }
    return true;
}

// Every cell as the program wrote it: the lines in their colours (the blinking word either
// shown or hidden), every other cell a blank on black.
void expect_screen(const ScreenRead& r) {
    ASSERT_EQ(r.rows.size(), 25u);
    std::vector<std::string> want(25, std::string(80, ' '));
    std::vector<std::vector<int>> want_attribute(25, std::vector<int>(80, 0x07));
    for (const Line& line : Lines) {
        const bool hidden = line.row == BlinkRow && blink_hidden(r);
        for (size_t i = 0; i < line.text.size(); ++i) {
            if (!hidden) want[line.row][line.column + i] = line.text[i];
            // A hidden blinking character is drawn as a plain background cell.
            want_attribute[line.row][line.column + i] = line.attribute & 0x7F;
        }
    }
    for (int row = 0; row < 25; ++row) {
        EXPECT_EQ(r.rows[row], want[row]) << "row " << row;
        for (int column = 0; column < 80; ++column) {
            const screen_capture::ScreenCell& cell = r.cells.at(column, row);
            const int want_attr = want_attribute[row][column];
            ASSERT_TRUE(cell.decoded) << column << "," << row;
            ASSERT_TRUE(cell.background_known) << column << "," << row;
            EXPECT_EQ(cell.attribute >> 4, want_attr >> 4) << column << "," << row;
            // A blank cell shows no foreground.
            if (cell.foreground_known)
                EXPECT_EQ(cell.attribute & 15, want_attr & 15) << column << "," << row;
            else
                EXPECT_EQ(want[row][column], ' ') << column << "," << row;
        }
    }
}

TEST(TextScreen, ReaderReturnsTheWrittenTextAndColours) {
    Started s;
    start(s);
    std::string error;
    const std::optional<ScreenRead> read = poll_screen(s.x, s.window, 20s, screen_matches, error);
    ASSERT_TRUE(read) << error;
    expect_screen(*read);
}

TEST(TextScreen, BlinkingTextAlternatesAndTheRestStaysPut) {
    Started s;
    start(s);
    std::string error;
    // Eight frame slots on, eight off: the word must be seen shown, hidden and shown again.
    for (bool visible : {true, false, true}) {
        const std::optional<ScreenRead> read = poll_screen(
            s.x, s.window, 10s,
            [&](const ScreenRead& r) {
                return screen_matches(r) && (visible ? blink_visible(r) : blink_hidden(r));
            },
            error);
        ASSERT_TRUE(read) << error;
        ASSERT_TRUE(visible ? blink_visible(*read) : blink_hidden(*read))
            << "blinking word never " << (visible ? "shown" : "hidden") << ": "
            << read->rows[BlinkRow];
        expect_screen(*read);
    }
}

TEST(TextScreen, ResizeByAnotherClientIsUndone) {
    Started s;
    start(s);
    // The window first takes the new size, then is brought back to the frame size.
    const std::vector<std::pair<int, int>> sizes =
        resize_window_watching(s.x, s.window, 800, 600, 640, 400, 10s);
    ASSERT_FALSE(sizes.empty());
    EXPECT_EQ(sizes.front(), std::make_pair(800, 600));
    EXPECT_EQ(sizes.back(), std::make_pair(640, 400));
    std::string error;
    const std::optional<ScreenRead> read = poll_screen(s.x, s.window, 10s, screen_matches, error);
    ASSERT_TRUE(read) << error;
    expect_screen(*read);
}

TEST(TextScreen, CloseRequestEndsTheProcessWithCodeZeroWithinHalfASecond) {
    Started s;
    start(s);
    std::string error;
    ASSERT_TRUE(poll_screen(s.x, s.window, 20s, screen_matches, error));
    ASSERT_TRUE(send_close_request(s.x, s.window));
    EXPECT_EQ(s.program.wait_exit(500ms), 0) << s.program.stderr_text();
}

}  // namespace
