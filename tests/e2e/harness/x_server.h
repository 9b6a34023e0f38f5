// A private Xvfb for one test: started on a free display, torn down with its owner.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace e2e {

class XServer {
public:
    // Starts Xvfb on the first free display number (-displayfd) with one 1024x768x24 screen
    // and no TCP listener, plus `extra_args` (e.g. {"-extension", "GLX"}), and returns once
    // it accepts connections. Throws std::runtime_error, with Xvfb's log, when it does not
    // come up within 15 s.
    explicit XServer(const std::vector<std::string>& extra_args = {});
    // Terminates the server (SIGTERM, then SIGKILL) and reaps it, also after a failed test.
    ~XServer();
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    // The DISPLAY value of this server, e.g. ":3".
    const std::string& display() const { return display_; }
    // What Xvfb has written to standard error.
    std::string log() const;

private:
    void stop();

    pid_t pid_ = -1;
    std::string display_;
    std::string log_path_;
};

}  // namespace e2e
