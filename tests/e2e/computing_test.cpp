// A program that computes without touching the screen (e2e_computing, built by basc) leaves
// the run time's other threads little to do: the window shows no new picture and frame
// production finds nothing changed. What the program shows next must still reach the window:
// a line after two seconds of arithmetic, another in yellow two seconds later, and a word
// that keeps blinking while the arithmetic goes on. A close request then ends it.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "harness/e2e.h"

namespace {

using namespace std::chrono_literals;
using namespace e2e;

const std::string ComputingProgram = std::string(E2E_BIN_DIR) + "/e2e_computing";

// The row begins with the text in the foreground colour (grey 7, yellow 14) on black.
bool row_starts(const ScreenRead& r, int row, const std::string& text, uint8_t attribute) {
    if (r.rows.size() != 25 || r.rows[size_t(row)].rfind(text, 0) != 0) return false;
    for (size_t column = 0; column < text.size(); ++column)
        if (text[column] != ' ' && r.attributes[size_t(row)][column] != attribute) return false;
    return true;
}

TEST(Computing, WhatTheProgramShowsAfterLongWorkReachesTheWindow) {
    XServer x;
    Process program({ComputingProgram}, x.display());
    const std::optional<WindowId> window = find_window(x, "^Untitled$", 30s);
    ASSERT_TRUE(window) << program.stderr_text();
    std::string error;
    const struct {
        int row;
        const char* text;
        uint8_t attribute;
    } lines[] = {{0, "working", 7}, {1, "two seconds later", 7}, {2, "four seconds later", 14}};
    for (const auto& line : lines) {
        const auto shown = [&](const ScreenRead& r) {
            return row_starts(r, line.row, line.text, line.attribute);
        };
        const std::optional<ScreenRead> read = poll_screen(x, *window, 30s, shown, error);
        ASSERT_TRUE(read && shown(*read)) << "row " << line.row << " never showed " << line.text
                                          << "; " << error << program.stderr_text();
    }
    // Blinking: the word shown, then hidden, then shown again, while the program computes.
    for (const bool visible : {true, false, true}) {
        const auto phase = [&](const ScreenRead& r) {
            return row_starts(r, 2, "four seconds later", 14) &&
                   (visible ? row_starts(r, 3, "BLINKING", 7) : row_starts(r, 3, "        ", 7));
        };
        const std::optional<ScreenRead> read = poll_screen(x, *window, 10s, phase, error);
        ASSERT_TRUE(read && phase(*read))
            << "blinking word never " << (visible ? "shown" : "hidden") << "; " << error;
    }
    ASSERT_TRUE(send_close_request(x, *window));
    EXPECT_EQ(program.wait_exit(30s), 0) << program.stderr_text();
}

}  // namespace
