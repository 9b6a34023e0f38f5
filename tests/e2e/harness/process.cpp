// Starting, waiting for and killing child processes.
#include "harness/process.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

// The test process's own environment; spawn copies it into each child, leaving out any DISPLAY
// entry.
extern char** environ;

namespace e2e {

namespace detail {

// Takes the smallest position over all markers; npos is the largest size_t, so it survives only
// when no marker occurs. Example: "runtime error:" at 50 and "ERROR: LeakSanitizer" at 120 give
// 50.
size_t sanitizer_report(const std::string& text) {
    size_t first = std::string::npos;
    for (const char* marker : {"ERROR: AddressSanitizer", "ERROR: LeakSanitizer",
                               "runtime error:", "WARNING: ThreadSanitizer"})
        first = std::min(first, text.find(marker));
    return first;
}

// An unset or empty TMPDIR falls back to /tmp. mkstemp replaces the six X's in place and creates
// the file. The descriptor is closed because callers reopen the file by path. The file stays on
// disk until its owner unlinks it.
std::string make_temp_file(const char* tag) {
    const char* dir = std::getenv("TMPDIR");
    std::string path = std::string(dir && *dir ? dir : "/tmp") + "/e2e-" + tag + "-XXXXXX";
    const int fd = mkstemp(path.data());
    if (fd < 0) throw std::runtime_error("cannot create a temporary file in " + path);
    close(fd);
    return path;
}

// Reads the whole file in binary mode, so the captured bytes come back unchanged.
std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

pid_t spawn(const std::vector<std::string>& argv, const std::string& display,
            const std::vector<std::string>& extra_env, int stdout_fd, int stderr_fd, int extra_fd,
            unsigned closed_streams) {
    if (argv.empty()) throw std::runtime_error("spawn: empty command");

    // Everything the child needs is prepared before fork: between fork and exec only
    // async-signal-safe calls are allowed in a process that may have threads.
    std::vector<std::string> env_strings;
    // DISPLAY is filtered out so that the child sees at most the one set from `display`.
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "DISPLAY=", 8) != 0) env_strings.emplace_back(*e);
    if (!display.empty()) env_strings.push_back("DISPLAY=" + display);
    for (const std::string& entry : extra_env) env_strings.push_back(entry);
    // These pointers point into env_strings and arg_strings, which stay alive in this frame
    // through fork and exec.
    std::vector<char*> envp;
    for (std::string& s : env_strings) envp.push_back(s.data());
    envp.push_back(nullptr);
    std::vector<std::string> arg_strings(argv);
    std::vector<char*> args;
    for (std::string& s : arg_strings) args.push_back(s.data());
    args.push_back(nullptr);

    // O_CLOEXEC keeps this descriptor out of other children started meanwhile; in this child, dup2
    // gives descriptor 0 a copy without that flag.
    const int null_fd = open("/dev/null", O_RDWR | O_CLOEXEC);
    if (null_fd < 0) throw std::runtime_error("spawn: cannot open /dev/null");
    // Recorded before fork so the child can tell whether its parent died before prctl took effect,
    // since it would then have a different parent.
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != parent) _exit(127);  // the test process died before prctl
        // Move the extra descriptor out of the way of 0..3 first, then place everything.
        int keep = -1;
        // F_DUPFD 10 returns the lowest free descriptor of 10 or more. That copy survives the dup2
        // calls onto 0 to 2, which could otherwise overwrite an extra_fd of 1 or 2.
        if (extra_fd >= 0) keep = fcntl(extra_fd, F_DUPFD, 10);
        dup2(null_fd, 0);
        dup2(stdout_fd >= 0 ? stdout_fd : null_fd, 1);
        dup2(stderr_fd >= 0 ? stderr_fd : null_fd, 2);
        // Example: closed_streams 4 (bit 2) closes descriptor 2 after it was placed.
        for (int fd = 0; fd <= 2; ++fd)
            if (closed_streams & (1u << fd)) close(fd);
        int first_closed = 3;
        if (keep >= 0) {
            dup2(keep, 3);
            first_closed = 4;
        }
        // Closes every descriptor from 3 (or from 4 when one is kept) upward, including the copy
        // at 10 or above.
        close_range(unsigned(first_closed), ~0u, 0);
        execvpe(args[0], args.data(), envp.data());
        // Reached only when exec fails; the test then sees exit code 127.
        _exit(127);
    }
    // The parent closes its copy on both paths.
    close(null_fd);
    if (pid < 0) throw std::runtime_error("spawn: fork failed for " + argv[0]);
    return pid;
}

}  // namespace detail

namespace {

// Example: a process ended by SIGKILL (9) gives 137.
int exit_code_of(int status) {
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return -1;
}

}  // namespace

Process::Process(const std::vector<std::string>& argv, const std::string& display,
                 const std::vector<std::string>& extra_env, unsigned closed_streams) {
    // The capture files are truncated on open. The child writes through its own copies, so the
    // parent closes its descriptors once spawn returns.
    stdout_path_ = detail::make_temp_file("stdout");
    stderr_path_ = detail::make_temp_file("stderr");
    const int out = open(stdout_path_.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    const int err = open(stderr_path_.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    try {
        pid_ = detail::spawn(argv, display, extra_env, out, err, -1, closed_streams);
    } catch (...) {
        close(out);
        close(err);
        unlink(stdout_path_.c_str());
        unlink(stderr_path_.c_str());
        throw;
    }
    close(out);
    close(err);
}

Process::~Process() {
    // Killing and reaping first means the process can write nothing more, so the output read below
    // is complete.
    kill();
    // In a sanitizer build a report fails the test, also where the test looks at no exit code
    // or the report did not end the process.
    const std::string errors = stderr_text();
    const size_t report = detail::sanitizer_report(errors);
    if (report != std::string::npos)
        ADD_FAILURE() << "sanitizer report from the program:\n" << errors.substr(report);
    unlink(stdout_path_.c_str());
    unlink(stderr_path_.c_str());
}

bool Process::reap(int options) {
    // The cached code is kept because a reaped pid cannot be waited for again.
    if (exit_code_) return true;
    int status = 0;
    // With WNOHANG, waitpid returns 0 while the child still runs, which makes this return false.
    const pid_t r = waitpid(pid_, &status, options);
    if (r == pid_) {
        exit_code_ = exit_code_of(status);
        return true;
    }
    if (r < 0 && errno == ECHILD) {  // reaped elsewhere; nothing more to learn
        exit_code_ = -1;
        return true;
    }
    return false;
}

std::optional<int> Process::wait_exit(const Deadline& deadline) {
    // Checks every 10 ms. A zero deadline still makes one check, because poll_until tries once
    // before looking at the deadline.
    poll_until(
        deadline, [&] { return reap(WNOHANG); }, std::chrono::milliseconds(10));
    return exit_code_;
}

bool Process::running() {
    return !reap(WNOHANG);
}

void Process::kill() {
    if (pid_ <= 0 || reap(WNOHANG)) return;
    ::kill(pid_, SIGKILL);
    // A blocking wait after SIGKILL leaves no zombie and records the code 137.
    reap(0);
}

std::string Process::stdout_text() const {
    return detail::read_file(stdout_path_);
}
std::string Process::stderr_text() const {
    return detail::read_file(stderr_path_);
}

bool Process::wait_for_stderr(const std::string& needle, const Deadline& deadline) const {
    // Rereads the whole file on each try, at poll_until's default interval of 20 ms.
    return poll_until(deadline, [&] { return stderr_text().find(needle) != std::string::npos; });
}

CommandResult run_command(const std::vector<std::string>& argv, const std::string& display,
                          const Deadline& deadline) {
    Process process(argv, display);
    CommandResult result;
    // The code is taken before kill, so a command killed at the deadline reports nullopt rather
    // than 137.
    result.exit_code = process.wait_exit(deadline);
    process.kill();
    result.out = process.stdout_text();
    result.err = process.stderr_text();
    return result;
}

}  // namespace e2e
