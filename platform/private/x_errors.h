// The X error handler's insides, for x_threads_init (which installs it) and for tests
// (which feed it errors on made-up connections).
#pragma once

#include "platform/x_errors.h"

namespace platform {

// The GLX extension's request major opcode and first error code on a connection; -1 where
// the server has no GLX.
struct GlxCodes {
    int major_opcode = -1;
    int first_error = -1;
};

// x_connection_add with the GLX codes given instead of asked of the server.
void x_connection_add(Display* display, XConnectionRole role, unsigned long window, GlxCodes glx);

// What the handler needs of an XErrorEvent.
struct XErrorReport {
    int error_code = 0;
    int request_code = 0;  // major opcode of the failed request
    int minor_code = 0;
    unsigned long resource = 0;
};

// Makes our handler Xlib's protocol-error handler (XSetErrorHandler); x_threads_init calls it.
void x_errors_install();

// What the handler does with one error on `display`: logs it, and closes the box or asks
// for the orderly end where the error means that. Never ends the process and never touches
// `display`: Xlib holds the connection while its handler runs.
void x_error_report(Display* display, const XErrorReport& error);

// Forgets every connection and the unusable-window handler (tests).
void x_errors_reset();

}  // namespace platform
