// Child processes for the end-to-end tests: started on a given X display with their output
// captured to files, waited for with a deadline, and always killed when the owner goes.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

#include "harness/deadline.h"

namespace e2e {

class Process {
public:
    // Starts argv[0] (searched in PATH when it has no slash) with DISPLAY set to `display`
    // (left unset when empty) and `extra_env` entries ("NAME=value") added. Standard input
    // is /dev/null; standard output and error go to files of their own. Bit n of
    // `closed_streams` starts the process with descriptor n (0 to 2) closed instead. Throws
    // std::runtime_error when the process cannot be started.
    Process(const std::vector<std::string>& argv, const std::string& display,
            const std::vector<std::string>& extra_env = {}, unsigned closed_streams = 0);
    // Kills the process if it still runs and removes the capture files.
    ~Process();
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    pid_t pid() const { return pid_; }

    // The exit code once the process has ended (128 + signal number when a signal ended
    // it); nullopt when it still runs at the deadline.
    std::optional<int> wait_exit(const Deadline& deadline);
    bool running();
    // Ends the process with SIGKILL and reaps it; harmless when it has ended already.
    void kill();

    // What the process has written so far.
    std::string stdout_text() const;
    std::string stderr_text() const;
    // Polls standard error until it contains `needle`.
    bool wait_for_stderr(const std::string& needle, const Deadline& deadline) const;

private:
    bool reap(int options);

    pid_t pid_ = -1;
    std::optional<int> exit_code_;
    std::string stdout_path_;
    std::string stderr_path_;
};

// Runs a command to its end (killing it at the deadline) and returns what it did.
struct CommandResult {
    std::optional<int> exit_code;  // nullopt: killed at the deadline
    std::string out;
    std::string err;
    bool ok() const { return exit_code == 0; }
};
CommandResult run_command(const std::vector<std::string>& argv, const std::string& display,
                          const Deadline& deadline);

namespace detail {

// Where the first sanitizer report (AddressSanitizer, LeakSanitizer, UndefinedBehavior-
// Sanitizer, ThreadSanitizer) begins in a program's output; npos when there is none.
size_t sanitizer_report(const std::string& text);

// Output capture files, all removed by their owner.
std::string make_temp_file(const char* tag);
std::string read_file(const std::string& path);

// fork + exec with the child's standard streams on the given descriptors (-1: /dev/null),
// those of `closed_streams` (bit n: descriptor n) closed, and, when `extra_fd` >= 0, that
// descriptor kept open as descriptor 3. The child dies with the test process
// (PR_SET_PDEATHSIG), so a crashed or timed-out test leaves nothing behind.
pid_t spawn(const std::vector<std::string>& argv, const std::string& display,
            const std::vector<std::string>& extra_env, int stdout_fd, int stderr_fd, int extra_fd,
            unsigned closed_streams = 0);

}  // namespace detail

}  // namespace e2e
