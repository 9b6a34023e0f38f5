// A program spinning in a loop whose body is empty (e2e_empty_loops, built by basc) still
// ends promptly and in order when its window is closed, on Ctrl+Break and on SIGTERM: the
// loop's back edge keeps a statement test, however fast the loop runs.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <functional>
#include <ostream>

#include "harness/e2e.h"

namespace {

using namespace std::chrono_literals;
using namespace e2e;

const std::string EmptyLoopsProgram = std::string(E2E_BIN_DIR) + "/e2e_empty_loops";

struct Spin {
    const char* loop;  // the program's argument: which loop it spins in
    const char* ending;
    std::function<void(const XServer&, Process&, WindowId)> end;
};
void PrintTo(const Spin& s, std::ostream* out) {
    *out << s.loop << " " << s.ending;
}

const auto close_window = [](const XServer& x, Process&, WindowId w) {
    ASSERT_TRUE(send_close_request(x, w));
};

const Spin spins[] = {
    {"do", "Close", close_window},
    {"while", "Close", close_window},
    {"until", "Close", close_window},
    {"for", "Close", close_window},
    {"goto", "Close", close_window},
    {"do", "CtrlBreak",
     [](const XServer& x, Process&, WindowId w) { ASSERT_TRUE(press_keys(x, w, {"ctrl+Pause"})); }},
    {"for", "Sigterm", [](const XServer&, Process& p, WindowId) { ::kill(p.pid(), SIGTERM); }},
};

class EmptyLoops : public ::testing::TestWithParam<Spin> {};

TEST_P(EmptyLoops, EndInOrderWhenAskedFromOutside) {
    XServer x;
    Process program({EmptyLoopsProgram, GetParam().loop}, x.display());
    const std::optional<WindowId> window = find_window(x, "^Untitled$", 30s);
    ASSERT_TRUE(window) << program.stderr_text();
    const std::string shown = std::string("spinning ") + GetParam().loop;
    std::string error;
    ASSERT_TRUE(poll_screen(
        x, *window, 20s, [&](const ScreenRead& r) { return r.rows[0].rfind(shown, 0) == 0; },
        error))
        << error;
    GetParam().end(x, program, *window);
    EXPECT_EQ(program.wait_exit(30s), 0) << program.stderr_text();
}

INSTANTIATE_TEST_SUITE_P(Loops, EmptyLoops, ::testing::ValuesIn(spins),
                         [](const ::testing::TestParamInfo<Spin>& info) {
                             return std::string(info.param.loop) + info.param.ending;
                         });

}  // namespace
