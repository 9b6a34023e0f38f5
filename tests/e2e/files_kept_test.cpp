// Nothing a program wrote is lost however it ends: e2e_files_kept (a BASIC program built by
// basc) writes a line and a part line to a file, and is then ended in each way a program can
// end; the file must hold every byte.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <ostream>

#include "harness/e2e.h"

namespace {

using namespace std::chrono_literals;
using namespace e2e;

const std::string FilesKeptProgram = std::string(E2E_BIN_DIR) + "/e2e_files_kept";
const std::string Written = "first line\r\nsecond";

struct Ending {
    const char* name;
    // Ends the program waiting for its key; the exit code it must end with.
    std::function<void(const XServer&, Process&, WindowId)> end;
    int exit_code;
};
void PrintTo(const Ending& e, std::ostream* out) {
    *out << e.name;
}

void key_then_end_prompt(const XServer& x, WindowId w, const char* key) {
    ASSERT_TRUE(press_keys(x, w, {key}));
    std::string error;
    ASSERT_TRUE(poll_screen(
        x, w, 20s,
        [](const ScreenRead& r) { return r.rows[24].rfind("Press any key to continue", 0) == 0; },
        error))
        << error;
    ASSERT_TRUE(press_keys(x, w, {"space"}));
}

void answer_box(const XServer& x, const char* title, const char* key) {
    const std::optional<WindowId> box = find_window(x, title, 30s);
    ASSERT_TRUE(box);
    ASSERT_TRUE(press_keys(x, *box, {key}));
}

const Ending endings[] = {
    {"End", [](const XServer& x, Process&, WindowId w) { key_then_end_prompt(x, w, "e"); }, 0},
    {"FallingOffTheEnd",
     [](const XServer& x, Process&, WindowId w) { key_then_end_prompt(x, w, "f"); }, 0},
    {"System", [](const XServer& x, Process&, WindowId w) { ASSERT_TRUE(press_keys(x, w, {"s"})); },
     0},
    {"ErrorAnsweredNo",
     [](const XServer& x, Process&, WindowId w) {
         ASSERT_TRUE(press_keys(x, w, {"n"}));
         answer_box(x, "^Unhandled Error #5$", "n");
     },
     4},
    {"CriticalError",
     [](const XServer& x, Process&, WindowId w) {
         ASSERT_TRUE(press_keys(x, w, {"c"}));
         answer_box(x, "^Critical Error$", "Return");
     },
     4},
    {"CtrlBreak",
     [](const XServer& x, Process&, WindowId w) { ASSERT_TRUE(press_keys(x, w, {"ctrl+Pause"})); },
     0},
    {"WindowClosed",
     [](const XServer& x, Process&, WindowId w) { ASSERT_TRUE(send_close_request(x, w)); }, 0},
    {"Sigterm", [](const XServer&, Process& p, WindowId) { ::kill(p.pid(), SIGTERM); }, 0},
    {"Sigint", [](const XServer&, Process& p, WindowId) { ::kill(p.pid(), SIGINT); }, 0},
    {"Sighup", [](const XServer&, Process& p, WindowId) { ::kill(p.pid(), SIGHUP); }, 0},
    // Not even a kill that gives the program no chance loses what a statement wrote.
    {"Sigkill", [](const XServer&, Process& p, WindowId) { ::kill(p.pid(), SIGKILL); },
     128 + SIGKILL},
};

class FilesKept : public ::testing::TestWithParam<Ending> {};

TEST_P(FilesKept, EveryWrittenByteIsInTheFile) {
    const std::string path = detail::make_temp_file("kept");
    XServer x;
    Process program({FilesKeptProgram, path}, x.display());
    const std::optional<WindowId> window = find_window(x, "^Untitled$", 30s);
    ASSERT_TRUE(window) << program.stderr_text();
    std::string error;
    ASSERT_TRUE(poll_screen(
        x, *window, 20s, [](const ScreenRead& r) { return r.rows[0].rfind("written", 0) == 0; },
        error))
        << error;

    GetParam().end(x, program, *window);
    EXPECT_EQ(program.wait_exit(30s), GetParam().exit_code) << program.stderr_text();
    EXPECT_EQ(detail::read_file(path), Written);
    unlink(path.c_str());
}

INSTANTIATE_TEST_SUITE_P(Endings, FilesKept, ::testing::ValuesIn(endings),
                         [](const ::testing::TestParamInfo<Ending>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
