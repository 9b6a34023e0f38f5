// Ending the process while the program waits for the user (INPUT, END, the error dialog),
// Pause holding a printing program, and changes of the picture that come with no new frame,
// through the real window of e2e_console_waits.
#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <string>
#include <thread>

#include "harness/e2e.h"

namespace {

using namespace std::chrono_literals;
using namespace e2e;

const std::string ConsoleWaitsProgram = std::string(E2E_BIN_DIR) + "/e2e_console_waits";

struct Running {
    explicit Running(const std::string& mode) : program({ConsoleWaitsProgram, mode}, x.display()) {}
    void open() {
        const std::optional<WindowId> found = find_window(x, "^Untitled$", 30s);
        ASSERT_TRUE(found) << program.stderr_text();
        window = *found;
        ASSERT_TRUE(move_window(x, window, 0, 0, 10s));
    }
    XServer x;
    Process program;
    WindowId window = 0;
};

TEST(ConsoleWaits, ClosingTheWindowWhileInputWaitsEndsWithCodeZero) {
    Running r("input");
    r.open();
    ASSERT_TRUE(r.program.wait_for_stderr("input", 20s)) << r.program.stderr_text();
    ASSERT_TRUE(send_close_request(r.x, r.window));
    EXPECT_EQ(r.program.wait_exit(20s), 0) << r.program.stderr_text();
    EXPECT_NE(r.program.stderr_text().find("input returned on stop"), std::string::npos);
}

TEST(ConsoleWaits, ClosingTheWindowAtTheEndPromptEndsWithCodeZero) {
    Running r("end");
    r.open();
    ASSERT_TRUE(r.program.wait_for_stderr("end", 20s)) << r.program.stderr_text();
    ASSERT_TRUE(send_close_request(r.x, r.window));
    EXPECT_EQ(r.program.wait_exit(20s), 0) << r.program.stderr_text();
}

TEST(ConsoleWaits, AKeyAtTheEndPromptEndsWithCodeZero) {
    Running r("input");
    r.open();
    ASSERT_TRUE(r.program.wait_for_stderr("input", 20s)) << r.program.stderr_text();
    ASSERT_TRUE(type_text(r.x, r.window, "12"));
    ASSERT_TRUE(press_keys(r.x, r.window, {"Return"}));
    ASSERT_TRUE(r.program.wait_for_stderr("input finished", 20s)) << r.program.stderr_text();
    // END discards what was typed before its prompt, then ends on the next key.
    std::this_thread::sleep_for(300ms);
    ASSERT_TRUE(press_keys(r.x, r.window, {"space"}));
    EXPECT_EQ(r.program.wait_exit(20s), 0) << r.program.stderr_text();
}

TEST(ConsoleWaits, ClosingTheWindowDuringTheErrorDialogWaitsForTheAnswer) {
    Running r("dialog");
    r.open();
    const std::optional<WindowId> box = find_window(r.x, "^Unhandled Error #9$", 30s);
    ASSERT_TRUE(box) << r.program.stderr_text();
    ASSERT_TRUE(send_close_request(r.x, r.window));
    // The program thread is inside the dialog and cannot park: the exit waits for it.
    EXPECT_FALSE(r.program.wait_exit(1500ms)) << r.program.stderr_text();
    ASSERT_TRUE(press_keys(r.x, *box, {"y"}));
    // Continuing reaches the next checkpoint test, which finds the shutdown and parks.
    EXPECT_EQ(r.program.wait_exit(20s), 0) << r.program.stderr_text();
}

int last_printed(const Process& program) {
    const std::string text = program.stderr_text();
    const size_t at = text.rfind("printed ");
    return at == std::string::npos ? -1 : std::stoi(text.substr(at + 8));
}

TEST(ConsoleWaits, PauseHoldsThePrintingProgramUntilTheNextKey) {
    Running r("print");
    r.open();
    ASSERT_TRUE(poll_until(Deadline(20s), [&] { return last_printed(r.program) > 5; }));
    ASSERT_TRUE(press_keys(r.x, r.window, {"Pause"}));
    // The program stops at its next checkpoint and prints nothing more.
    int held = -1;
    ASSERT_TRUE(poll_until(Deadline(10s), [&] {
        const int before = last_printed(r.program);
        std::this_thread::sleep_for(200ms);
        held = last_printed(r.program);
        return held == before;
    }));
    std::this_thread::sleep_for(500ms);
    EXPECT_EQ(last_printed(r.program), held);

    ASSERT_TRUE(press_keys(r.x, r.window, {"x"}));
    EXPECT_TRUE(poll_until(Deadline(10s), [&] { return last_printed(r.program) > held + 3; }));
    ASSERT_TRUE(send_close_request(r.x, r.window));
    EXPECT_EQ(r.program.wait_exit(20s), 0) << r.program.stderr_text();
}

bool shows_line(const ScreenRead& screen, int line) {
    const std::string text = "line " + std::to_string(line);
    for (const std::string& row : screen.rows)
        if (row == text + std::string(80 - text.size(), ' ')) return true;
    return false;
}

// A statement under way when Pause comes goes on printing; the window keeps the picture of
// the moment Pause came, and the key that ends the pause brings the newest one, although
// nothing changes on the screen after it.
TEST(ConsoleWaits, TheKeyEndingAPauseShowsWhatWasPrintedDuringIt) {
    Running r("burst");
    r.open();
    ASSERT_TRUE(poll_until(Deadline(20s), [&] { return last_printed(r.program) >= 3; }));
    ASSERT_TRUE(press_keys(r.x, r.window, {"Pause"}));
    ASSERT_TRUE(r.program.wait_for_stderr("burst done", 20s)) << r.program.stderr_text();
    const int last = last_printed(r.program);

    std::string error;
    std::this_thread::sleep_for(300ms);  // room for frames of the last lines to be drawn
    const std::optional<ScreenRead> held = read_screen(r.x, r.window, error);
    ASSERT_TRUE(held) << error;
    EXPECT_FALSE(shows_line(*held, last)) << "the picture changed while paused";

    ASSERT_TRUE(press_keys(r.x, r.window, {"x"}));
    ASSERT_TRUE(r.program.wait_for_stderr("resumed", 10s)) << r.program.stderr_text();
    const std::optional<ScreenRead> shown = poll_screen(
        r.x, r.window, 10s, [&](const ScreenRead& s) { return shows_line(s, last); }, error);
    ASSERT_TRUE(shown) << error;
    EXPECT_TRUE(shows_line(*shown, last)) << "line " << last << " never shown";
    ASSERT_TRUE(send_close_request(r.x, r.window));
    EXPECT_EQ(r.program.wait_exit(20s), 0) << r.program.stderr_text();
}

size_t colour_count(const screen_capture::Capture& shot) {
    return std::set<uint32_t>(shot.pixels.begin(), shot.pixels.end()).size();
}

// At the END prompt nothing blinks and no frame comes. Alt+Enter goes full screen (the
// picture stretched, its pixels copied: two colours); the next Alt+Enter only smooths the
// stretched picture, which blends grey and black into shades in between.
TEST(ConsoleWaits, TheSmoothingStepOfAltEnterShowsWithoutANewFrame) {
    Running r("end");
    r.open();
    ASSERT_TRUE(r.program.wait_for_stderr("end", 20s)) << r.program.stderr_text();
    std::string error;
    ASSERT_TRUE(poll_screen(
        r.x, r.window, 20s,
        [](const ScreenRead& s) {
            return s.rows[24].find("Press any key to continue") != std::string::npos;
        },
        error))
        << error;

    screen_capture::Capture shot;
    ASSERT_TRUE(press_keys(r.x, r.window, {"alt+Return"}));
    ASSERT_TRUE(poll_capture(
        r.x, r.window, 10s,
        [](const screen_capture::Capture& c) { return c.width > 640 && colour_count(c) == 2; },
        shot, error))
        << error << " " << shot.width << " x " << shot.height << ", " << colour_count(shot)
        << " colours";

    ASSERT_TRUE(press_keys(r.x, r.window, {"alt+Return"}));
    EXPECT_TRUE(poll_capture(
        r.x, r.window, 10s,
        [](const screen_capture::Capture& c) { return c.width > 640 && colour_count(c) > 2; }, shot,
        error))
        << error << " " << colour_count(shot) << " colours: not smoothed";
    ASSERT_TRUE(send_close_request(r.x, r.window));
    EXPECT_EQ(r.program.wait_exit(20s), 0) << r.program.stderr_text();
}

// In full screen nothing brings the window back to the frame size. While the cursor blinks at
// the INPUT prompt each blink draws and presents one cell (no swap), and a software renderer
// learns of a new window size only at a swap: a resize by another client must still be drawn
// at the new size, the prompt's row at the top of the window.
TEST(ConsoleWaits, AResizeInFullScreenWhileTheCursorBlinksIsDrawnAtTheNewSize) {
    Running r("input");
    r.open();
    ASSERT_TRUE(r.program.wait_for_stderr("input", 20s)) << r.program.stderr_text();
    ASSERT_TRUE(press_keys(r.x, r.window, {"alt+Return"}));
    screen_capture::Capture shot;
    std::string error;
    ASSERT_TRUE(poll_capture(
        r.x, r.window, 10s, [](const screen_capture::Capture& c) { return c.width > 640; }, shot,
        error))
        << error;
    std::this_thread::sleep_for(600ms);  // a few blinks
    ASSERT_TRUE(run_command({"xdotool", "windowsize", std::to_string(r.window), "800", "500"},
                            r.x.display(), 10s)
                    .ok());
    const auto prompt_on_top = [](const screen_capture::Capture& c) {
        if (c.width != 800 || c.height != 500) return false;
        for (int y = 0; y < 500 / 25; ++y)
            for (int x = 0; x < 800; ++x)
                if (c.pixels[size_t(y) * 800 + size_t(x)] != 0) return true;
        return false;
    };
    EXPECT_TRUE(poll_capture(r.x, r.window, 10s, prompt_on_top, shot, error))
        << error << " " << shot.width << " x " << shot.height;
    ASSERT_TRUE(send_close_request(r.x, r.window));
    EXPECT_EQ(r.program.wait_exit(20s), 0) << r.program.stderr_text();
}

}  // namespace
