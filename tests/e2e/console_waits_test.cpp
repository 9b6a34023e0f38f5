// Ending the process while the program waits for the user (INPUT, END, the error dialog),
// and Pause holding a printing program, through the real window of e2e_console_waits.
#include <gtest/gtest.h>

#include <chrono>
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

}  // namespace
