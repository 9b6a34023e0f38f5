// Starting and stopping Xvfb.
#include "harness/x_server.h"

#include <X11/Xlib.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

#include "harness/deadline.h"
#include "harness/process.h"
#include "harness/x_connection.h"

namespace e2e {

namespace {

using namespace std::chrono_literals;

// Reads the display number Xvfb writes to the -displayfd pipe once it accepts connections.
// Empty when the pipe closes (Xvfb died) or the deadline passes first.
std::string read_display_number(int fd, const Deadline& deadline) {
    std::string number;
    while (!deadline.passed()) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, int(deadline.remaining().count())) <= 0) continue;
        char c;
        const ssize_t n = read(fd, &c, 1);
        if (n <= 0) return std::string();
        if (c == '\n') return number;
        number += c;
    }
    return std::string();
}

bool accepts_connections(const std::string& display) {
    Display* d = XOpenDisplay(display.c_str());
    if (!d) return false;
    XCloseDisplay(d);
    return true;
}

}  // namespace

XServer::XServer(const std::vector<std::string>& extra_args) {
    install_x_error_handler();
    log_path_ = detail::make_temp_file("xvfb");
    const int log_fd = open(log_path_.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    int ready[2];
    if (pipe2(ready, O_CLOEXEC) != 0) throw std::runtime_error("XServer: pipe failed");

    // The child receives the pipe's write end as descriptor 3.
    std::vector<std::string> argv = {"Xvfb",        "-displayfd", "3",   "-screen", "0",
                                     "1024x768x24", "-nolisten",  "tcp", "-noreset"};
    argv.insert(argv.end(), extra_args.begin(), extra_args.end());
    try {
        pid_ = detail::spawn(argv, "", {}, log_fd, log_fd, ready[1]);
    } catch (...) {
        close(ready[0]);
        close(ready[1]);
        close(log_fd);
        throw;
    }
    close(ready[1]);
    close(log_fd);

    const Deadline deadline(15s);
    const std::string number = read_display_number(ready[0], deadline);
    close(ready[0]);
    if (!number.empty()) display_ = ":" + number;
    if (number.empty() || !poll_until(deadline, [&] { return accepts_connections(display_); })) {
        const std::string why = "Xvfb did not come up:\n" + log();
        stop();
        throw std::runtime_error(why);
    }
}

XServer::~XServer() {
    stop();
}

void XServer::stop() {
    if (pid_ > 0) {
        // SIGTERM lets Xvfb remove its lock file and socket; SIGKILL if it does not go.
        kill(pid_, SIGTERM);
        int status;
        const bool gone = poll_until(
            Deadline(3s), [&] { return waitpid(pid_, &status, WNOHANG) != 0; }, 10ms);
        if (!gone) {
            kill(pid_, SIGKILL);
            waitpid(pid_, &status, 0);
        }
        pid_ = -1;
    }
    if (!log_path_.empty()) {
        unlink(log_path_.c_str());
        log_path_.clear();
    }
}

std::string XServer::log() const {
    return detail::read_file(log_path_);
}

}  // namespace e2e
