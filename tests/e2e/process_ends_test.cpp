// How a process ends, or carries on, when something other than its window decides:
// freeglut's fatal errors, X protocol errors, the end signals, and a start without standard
// descriptors. e2e_process_ends reports "static destructors ran" if it ends through exit().
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <ostream>

#include "harness/e2e.h"

namespace {

using namespace std::chrono_literals;
using namespace e2e;

const std::string ProcessEnds = std::string(E2E_BIN_DIR) + "/e2e_process_ends";
constexpr const char* DestructorsRan = "static destructors ran";

size_t count_of(const std::string& text, const std::string& needle) {
    size_t count = 0;
    for (size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1))
        ++count;
    return count;
}

// A report file of e2e_process_ends, removed with the test.
struct ReportFile {
    std::string path = detail::make_temp_file("report");
    ~ReportFile() { unlink(path.c_str()); }
    // The report once the program has written it; empty at the deadline.
    std::string wait(const Deadline& deadline) const {
        std::string text;
        poll_until(deadline, [&] {
            text = detail::read_file(path);
            return !text.empty();
        });
        return text;
    }
};

void close_and_expect_orderly_exit(const XServer& x, Process& program) {
    const std::optional<WindowId> window = find_window(x, "^Untitled$", 30s);
    ASSERT_TRUE(window) << program.stderr_text();
    ASSERT_TRUE(send_close_request(x, *window));
    EXPECT_EQ(program.wait_exit(20s), 0) << program.stderr_text();
}

// Where freeglut cannot go on, the process ends with code 1 and freeglut's message as one
// line, without running static destructors under the worker threads.
struct FatalStart {
    const char* name;
    bool with_server;
    std::vector<std::string> server_args;
    std::vector<std::string> env;
    const char* message;
    const char* advice = nullptr;  // a second line that says what to do
};
void PrintTo(const FatalStart& start, std::ostream* out) {
    *out << start.name;
}

class FreeglutFatalError : public ::testing::TestWithParam<FatalStart> {};

TEST_P(FreeglutFatalError, EndsWithCodeOneAndOneLineAndAdviceWhereItHelps) {
    const FatalStart& start = GetParam();
    std::optional<XServer> x;
    if (start.with_server) x.emplace(start.server_args);
    Process program({ProcessEnds}, x ? x->display() : "", start.env);
    EXPECT_EQ(program.wait_exit(30s), 1);
    const std::string err = program.stderr_text();
    EXPECT_EQ(count_of(err, "\n"), start.advice ? 2u : 1u) << err;
    EXPECT_NE(err.find(start.message), std::string::npos) << err;
    if (start.advice) EXPECT_NE(err.find(start.advice), std::string::npos) << err;
    EXPECT_EQ(err.find(DestructorsRan), std::string::npos) << err;
}

INSTANTIATE_TEST_SUITE_P(
    Starts, FreeglutFatalError,
    ::testing::Values(
        FatalStart{"NoDisplay",
                   false,
                   {},
                   {},
                   "failed to open display",
                   "run it on the desktop, over ssh -X, or under xvfb-run"},
        FatalStart{
            "ServerWithoutGlx", true, {"-extension", "GLX"}, {}, "GLX extension not supported"},
        // Xvfb refuses indirect GLX contexts unless started with +iglx.
        FatalStart{
            "IndirectRendering", true, {}, {"LIBGL_ALWAYS_INDIRECT=1"}, "Unable to create OpenGL"}),
    [](const ::testing::TestParamInfo<FatalStart>& info) { return info.param.name; });

TEST(XProtocolError, IsLoggedOnceAndTheProgramGoesOn) {
    XServer x;
    Process program({ProcessEnds, "x-error"}, x.display());
    ASSERT_TRUE(program.wait_for_stderr("survived", 30s)) << program.stderr_text();
    close_and_expect_orderly_exit(x, program);
    const std::string err = program.stderr_text();
    EXPECT_EQ(count_of(err, "X error"), 1u) << err;
    EXPECT_NE(err.find("BadWindow"), std::string::npos) << err;
    EXPECT_EQ(err.find(DestructorsRan), std::string::npos) << err;
}

struct EndSignal {
    const char* name;
    int number;
};
void PrintTo(const EndSignal& signal, std::ostream* out) {
    *out << signal.name;
}

class EndSignals : public ::testing::TestWithParam<EndSignal> {};

TEST_P(EndSignals, EndTheProgramInOrderAsClosingTheWindowDoes) {
    XServer x;
    Process program({STUDENT_SCHEDULE}, x.display());
    ASSERT_TRUE(find_window(x, "^Untitled$", 30s)) << program.stderr_text();
    ASSERT_EQ(kill(program.pid(), GetParam().number), 0);
    EXPECT_EQ(program.wait_exit(20s), 0) << program.stderr_text();
}

INSTANTIATE_TEST_SUITE_P(Signals, EndSignals,
                         ::testing::Values(EndSignal{"TERM", SIGTERM}, EndSignal{"INT", SIGINT},
                                           EndSignal{"HUP", SIGHUP}),
                         [](const ::testing::TestParamInfo<EndSignal>& info) {
                             return info.param.name;
                         });

// Started without them, the X connections would take descriptors 0 to 2, and messages for
// standard error would go into a connection.
TEST(StandardStreams, ClosedAtStartAreOpenedOnDevNull) {
    XServer x;
    ReportFile report;
    Process program({ProcessEnds, "report", report.path}, x.display(), {}, 0b111);
    const std::string text = report.wait(30s);
    EXPECT_EQ(text.substr(0, text.find("LP_NUM_THREADS")),
              "0 /dev/null\n1 /dev/null\n2 /dev/null\n");
    close_and_expect_orderly_exit(x, program);
}

// The environment must not change while other threads may read it.
TEST(RendererSetting, IsInPlaceBeforeTheProgramThreadStarts) {
    XServer x;
    ReportFile report;
    Process program({ProcessEnds, "report", report.path}, x.display());
    const char* own = std::getenv("LP_NUM_THREADS");  // a user's choice is kept
    const std::string expected = "LP_NUM_THREADS=" + std::string(own ? own : "0") + "\n";
    const std::string text = report.wait(30s);
    EXPECT_NE(text.find(expected), std::string::npos) << text;
    close_and_expect_orderly_exit(x, program);
}

}  // namespace
