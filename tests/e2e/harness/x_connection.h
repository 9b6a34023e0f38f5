// A short-lived Xlib connection for the harness's window queries, with X errors recorded
// instead of ending the test process (Xlib's default handler calls exit()).
#pragma once

#include <X11/Xlib.h>

#include <string>

namespace e2e {

// Replaces Xlib's fatal default error handler with one that only counts errors; idempotent.
// Also protects screen_capture and every other Xlib user in the test process.
void install_x_error_handler();

class XConnection {
public:
    explicit XConnection(const std::string& display_name);
    ~XConnection();
    XConnection(const XConnection&) = delete;
    XConnection& operator=(const XConnection&) = delete;

    Display* get() const { return display_; }
    explicit operator bool() const { return display_ != nullptr; }

    // Waits for the server to process every request sent so far; false when any of them
    // failed with an X error since the connection opened or the last sync.
    bool sync();

private:
    Display* display_;
    unsigned long errors_seen_;
};

}  // namespace e2e
