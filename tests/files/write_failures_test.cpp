// A write the system refuses raises its error at the statement that wrote: a file-size
// limit (the process limit, with SIGXFSZ ignored as a program would) and a full device.
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "console/print.h"
#include "program/print_items.h"
#include "tests/files/file_fixture.h"
#include "values/string_ops.h"

namespace {

using test_support::FileTest;

// Runs `body` in a child process and returns its exit code (the child's limits stay there).
template <typename Body>
int in_child(Body body) {
    const pid_t pid = fork();
    if (pid == 0) _exit(body());
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 255;
}

void print_line(int32_t number, const char* text) {
    files::print_begin(number);
    program::print_item_string(
        values::string_from_literal(text, int32_t(std::char_traits<char>::length(text))));
    console::print_string(values::blank_string, 1);
    files::print_end();
}

TEST_F(FileTest, FileSizeLimitIsDiskFullAtTheWritingStatement) {
    const int code = in_child([] {
        signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{10, 10};
        setrlimit(RLIMIT_FSIZE, &limit);
        files::open_file(text("big.txt"), files::ModeOutput, 0, 1, 0, 0);
        print_line(1, "12345678");  // 10 bytes with CR LF: within the limit
        if (error() != 0) return 100 + error();
        print_line(1, "x");
        return error();
    });
    EXPECT_EQ(code, 61);
    EXPECT_EQ(bytes_of("big.txt"), "12345678\r\n");
}

TEST_F(FileTest, RandomPutPastTheLimitIsDiskFull) {
    const int code = in_child([] {
        signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{64, 64};
        setrlimit(RLIMIT_FSIZE, &limit);
        files::open_file(text("r.dat"), files::ModeRandom, 0, 1, 32, 1);
        files::put_record(1, 2, 1);
        if (error() != 0) return 100 + error();
        files::put_record(1, 3, 1);
        return error();
    });
    EXPECT_EQ(code, 61);
}

TEST_F(FileTest, FullDeviceIsDiskFull) {
    files::open_file(text("/dev/full"), files::ModeOutput, 0, 1, 0, 0);
    ASSERT_EQ(error(), 0);
    print_line(1, "lost");
    EXPECT_EQ(error(), 61);
}

}  // namespace
