// The error dialog of the statement checkpoint, shown by e2e_error_dialog (error 9 on line 7)
// and answered from the keyboard and the mouse.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <ostream>

#include "harness/e2e.h"

namespace {

using namespace std::chrono_literals;
using namespace e2e;

const std::string ErrorDialogProgram = std::string(E2E_BIN_DIR) + "/e2e_error_dialog";

// Ends a program that waits in program_park through the window's close button.
void close_and_expect_orderly_exit(const XServer& x, Process& program, WindowId window) {
    ASSERT_TRUE(send_close_request(x, window));
    EXPECT_EQ(program.wait_exit(20s), 0) << program.stderr_text();
}

// The error dialog for error 9 on line 7, answered from the keyboard.
struct DialogAnswer {
    const char* name;
    std::vector<std::string> keys;
    bool continues;
};
void PrintTo(const DialogAnswer& answer, std::ostream* out) {
    *out << answer.name;
}

class ErrorDialogAnswer : public ::testing::TestWithParam<DialogAnswer> {};

TEST_P(ErrorDialogAnswer, DecidesWhetherTheProgramGoesOn) {
    XServer x;
    Process program({ErrorDialogProgram}, x.display());
    const std::optional<WindowId> box = find_window(x, "^Unhandled Error #9$", 30s);
    ASSERT_TRUE(box) << program.stderr_text();
    EXPECT_EQ(window_title(x, *box), "Unhandled Error #9");

    ASSERT_TRUE(press_keys(x, *box, GetParam().keys));
    if (GetParam().continues) {
        ASSERT_TRUE(program.wait_for_stderr("continued", 20s)) << program.stderr_text();
        EXPECT_TRUE(wait_window_gone(x, "^Unhandled Error #9$", 10s));
        const std::optional<WindowId> window = find_window(x, "^Untitled$", 10s);
        ASSERT_TRUE(window);
        close_and_expect_orderly_exit(x, program, *window);
    } else {
        // An end the error caused: code 4, apart from every orderly end's 0.
        EXPECT_EQ(program.wait_exit(20s), 4) << program.stderr_text();
        EXPECT_EQ(program.stderr_text().find("continued"), std::string::npos);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Keys, ErrorDialogAnswer,
    ::testing::Values(DialogAnswer{"N", {"n"}, false}, DialogAnswer{"Y", {"y"}, true},
                      DialogAnswer{"Escape", {"Escape"}, false},
                      DialogAnswer{"EnterOnFirstButton", {"Return"}, true},
                      DialogAnswer{"TabToNoThenSpace", {"Tab", "space"}, false}),
    [](const ::testing::TestParamInfo<DialogAnswer>& info) { return info.param.name; });

TEST(ErrorDialog, IsASystemModalDialogAboveOtherWindows) {
    XServer x;
    Process program({ErrorDialogProgram}, x.display());
    const std::optional<WindowId> box = find_window(x, "^Unhandled Error #9$", 30s);
    ASSERT_TRUE(box) << program.stderr_text();
    const std::vector<std::string> state = window_atoms(x, *box, "_NET_WM_STATE");
    EXPECT_NE(std::find(state.begin(), state.end(), "_NET_WM_STATE_ABOVE"), state.end());
    EXPECT_NE(std::find(state.begin(), state.end(), "_NET_WM_STATE_MODAL"), state.end());
    EXPECT_EQ(window_atoms(x, *box, "_NET_WM_WINDOW_TYPE"),
              std::vector<std::string>{"_NET_WM_WINDOW_TYPE_DIALOG"});
    EXPECT_TRUE(transient_for(x, *box));
}

TEST(ErrorDialog, ClickOnNoEndsTheProgram) {
    XServer x;
    Process program({ErrorDialogProgram}, x.display());
    const std::optional<WindowId> box = find_window(x, "^Unhandled Error #9$", 30s);
    ASSERT_TRUE(box) << program.stderr_text();
    const std::optional<Geometry> g = window_geometry(x, *box);
    ASSERT_TRUE(g);
    // Yes and No sit side by side, centred in the bottom row: No covers three quarters across.
    ASSERT_TRUE(click(x, *box, g->width * 3 / 4, g->height - 32));
    EXPECT_EQ(program.wait_exit(20s), 4) << program.stderr_text();
    EXPECT_EQ(program.stderr_text().find("continued"), std::string::npos);
}

// Destroyed by another client (xdotool windowclose), the box answers as its close button
// would: No, and the program ends.
TEST(ErrorDialog, DestroyedByAnotherClientAnswersAsClosed) {
    XServer x;
    Process program({ErrorDialogProgram}, x.display());
    const std::optional<WindowId> box = find_window(x, "^Unhandled Error #9$", 30s);
    ASSERT_TRUE(box) << program.stderr_text();
    ASSERT_TRUE(destroy_window(x, *box));
    EXPECT_EQ(program.wait_exit(20s), 4) << program.stderr_text();
    EXPECT_EQ(program.stderr_text().find("continued"), std::string::npos);
}

TEST(ErrorDialog, ComesBackOnTopWhenAnotherWindowIsRaised) {
    XServer x;
    Process program({ErrorDialogProgram}, x.display());
    const std::optional<WindowId> box = find_window(x, "^Unhandled Error #9$", 30s);
    ASSERT_TRUE(box) << program.stderr_text();
    const std::optional<WindowId> window = find_window(x, "^Untitled$", 10s);
    ASSERT_TRUE(window);
    // Without a window manager the box itself must answer being covered. The program's window
    // lies under the middle of the screen, where the box is.
    ASSERT_TRUE(move_window(x, *window, 200, 200, 5s));
    ASSERT_TRUE(wait_stacked_above(x, *box, *window, 5s));
    ASSERT_TRUE(raise_window(x, *window));
    EXPECT_TRUE(wait_stacked_above(x, *box, *window, 5s));
}

}  // namespace
