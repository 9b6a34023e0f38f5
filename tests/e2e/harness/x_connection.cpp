// Xlib connections that survive X errors.
#include "harness/x_connection.h"

#include <atomic>
#include <mutex>

namespace e2e {

namespace {

// One counter is shared by every connection in the process, and each XConnection compares it with
// its own snapshot, so an error on any other connection between two syncs also makes sync return
// false.
std::atomic<unsigned long> x_error_count{0};

int count_x_error(Display*, XErrorEvent*) {
    x_error_count.fetch_add(1);
    return 0;
}

}  // namespace

void install_x_error_handler() {
    static std::once_flag once;
    std::call_once(once, [] { XSetErrorHandler(count_x_error); });
}

XConnection::XConnection(const std::string& display_name) {
    install_x_error_handler();
    display_ = XOpenDisplay(display_name.c_str());
    // Taking the snapshot after opening keeps errors counted earlier out of this connection's
    // first sync.
    errors_seen_ = x_error_count.load();
}

XConnection::~XConnection() {
    if (display_) XCloseDisplay(display_);
}

bool XConnection::sync() {
    if (!display_) return false;
    XSync(display_, False);
    const unsigned long now = x_error_count.load();
    const bool clean = now == errors_seen_;
    errors_seen_ = now;
    return clean;
}

}  // namespace e2e
