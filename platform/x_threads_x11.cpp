// Xlib's thread support, and what happens when a connection breaks or a request fails.
#include <X11/Xlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <mutex>

#include "platform/private/x_errors.h"
#include "platform/x_threads.h"

namespace platform {

namespace {

// A broken connection (the X server ended or went away) leaves no window and no keyboard,
// so the process ends with code 1. Xlib's own handler would call exit(): with every thread
// that holds a connection failing at about the same time, static destructors would then
// run under the others, and the process could crash on its way out.
int on_connection_lost(Display*) {
    std::fprintf(stderr, "%s: lost the connection to the X server\n",
                 program_invocation_short_name);
    _exit(1);
}

}  // namespace

void x_threads_init() {
    static std::once_flag once;
    std::call_once(once, [] {
        XInitThreads();
        XSetIOErrorHandler(on_connection_lost);
        // Xlib's default protocol-error handler calls exit() as well.
        x_errors_install();
    });
}

}  // namespace platform
