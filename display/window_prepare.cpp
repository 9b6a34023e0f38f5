// freeglut's fatal errors and warnings, the renderer's environment, and the unusable window.
#include "display/window_prepare.h"

#include <GL/freeglut.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "input/window_events.h"
#include "platform/x_errors.h"
#include "runtime/process_exit.h"

namespace display {

namespace {

// freeglut's messages as one line of ours on standard error; returns the message.
std::string report(const char* format, va_list args) {
    char message[512];
    std::vsnprintf(message, sizeof message, format, args);
    message[std::strcspn(message, "\n")] = '\0';
    std::fprintf(stderr, "%s: freeglut: %s\n", program_invocation_short_name, message);
    return message;
}

// freeglut calls this where it cannot go on (no display, no GLX, no visual, no context) and
// would otherwise call exit(), running static destructors under the worker threads. Such a
// process never had a usable window, as when the display mode is refused.
void on_glut_error(const char* format, va_list args) {
    // Started over ssh without forwarding or from a console, the user needs to hear what
    // would give the program a screen.
    if (report(format, args).find("failed to open display") != std::string::npos)
        std::fprintf(stderr,
                     "%s: no X display to open a window on: run it on the desktop, over ssh -X, "
                     "or under xvfb-run\n",
                     program_invocation_short_name);
    runtime::process_exit(1);
}

void on_glut_warning(const char* format, va_list args) {
    report(format, args);
}

// The window is gone or cannot be drawn into: the same orderly end as closing it.
void on_window_unusable() {
    input::window_event_hook(1, 0, 0);
}

}  // namespace

void window_prepare() {
    // Mesa's software renderer splits every frame among worker threads. A 640 x 400 picture
    // drawn a few times a second takes it less time to draw than the threads cost to wake,
    // so it draws on the window thread, unless the user has chosen otherwise. Other drivers
    // ignore the setting.
    setenv("LP_NUM_THREADS", "0", /*overwrite=*/0);
    glutInitErrorFunc(on_glut_error);
    glutInitWarningFunc(on_glut_warning);
    platform::set_window_unusable_handler(on_window_unusable);
}

}  // namespace display
