// The executable's window in a private Xvfb: its title, size, capture and close request.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

#include "harness/e2e.h"
#include "harness/x_connection.h"

// After GoogleTest: Xlib's macros (None, Bool) break its headers.
#include <X11/Xatom.h>
#include <X11/Xutil.h>

namespace {

using namespace std::chrono_literals;
using namespace e2e;

TEST(Window, OpensTitledUntitledWithA640By400ClientArea) {
    XServer x;
    Process program({STUDENT_SCHEDULE}, x.display());
    const std::optional<WindowId> window = find_window(x, "^Untitled$", 30s);
    ASSERT_TRUE(window) << program.stderr_text();
    EXPECT_EQ(window_title(x, *window), "Untitled");
    const std::optional<Geometry> geometry = window_geometry(x, *window);
    ASSERT_TRUE(geometry);
    EXPECT_EQ(geometry->width, 640);
    EXPECT_EQ(geometry->height, 400);

    screen_capture::Capture shot;
    std::string error;
    // The window starts partly off screen; capture moves it on screen first.
    EXPECT_TRUE(poll_capture(
        x, *window, 10s, [](const screen_capture::Capture& c) { return !c.pixels.empty(); }, shot,
        error))
        << error;
    EXPECT_EQ(shot.width, 640);
    EXPECT_EQ(shot.height, 400);
    EXPECT_EQ(window_geometry(x, *window)->x, 0);
    EXPECT_TRUE(program.running());
}

// A desktop names and groups the window by its class and its process, read here as a window
// manager reads them; the title stays "Untitled".
TEST(Window, CarriesTheProgramsNameAsItsClassAndItsProcessId) {
    XServer x;
    Process program({STUDENT_SCHEDULE}, x.display());
    const std::optional<WindowId> window = find_window(x, "^Untitled$", 30s);
    ASSERT_TRUE(window) << program.stderr_text();
    XConnection c(x.display());
    ASSERT_TRUE(c);
    XClassHint hint{};
    ASSERT_NE(XGetClassHint(c.get(), *window, &hint), 0);
    EXPECT_STREQ(hint.res_name, "student-schedule");
    EXPECT_STREQ(hint.res_class, "Student-schedule");
    XFree(hint.res_name);
    XFree(hint.res_class);

    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    ASSERT_EQ(XGetWindowProperty(c.get(), *window, XInternAtom(c.get(), "_NET_WM_PID", False), 0, 1,
                                 False, XA_CARDINAL, &type, &format, &count, &after, &data),
              Success);
    ASSERT_TRUE(data);
    ASSERT_EQ(count, 1u);
    EXPECT_EQ(*reinterpret_cast<const long*>(data), long(program.pid()));
    XFree(data);
    EXPECT_EQ(window_title(x, *window), "Untitled");
}

TEST(Window, CloseRequestEndsTheProgramWithCodeZero) {
    XServer x;
    Process program({STUDENT_SCHEDULE}, x.display());
    const std::optional<WindowId> window = find_window(x, "^Untitled$", 30s);
    ASSERT_TRUE(window) << program.stderr_text();
    ASSERT_TRUE(send_close_request(x, *window));
    EXPECT_EQ(program.wait_exit(20s), 0) << program.stderr_text();
}

// xdotool windowclose destroys the window outright: no close request comes, and freeglut calls
// no callback for it. The process must still end, as a close request ends it. Repeated, since
// the destruction may meet the window thread anywhere in its work.
TEST(Window, DestroyedByAnotherClientEndsTheProgramWithCodeZero) {
    for (int round = 0; round < 3; ++round) {
        XServer x;
        Process program({STUDENT_SCHEDULE}, x.display());
        const std::optional<WindowId> window = find_window(x, "^Untitled$", 30s);
        ASSERT_TRUE(window) << program.stderr_text();
        ASSERT_TRUE(
            run_command({"xdotool", "windowclose", std::to_string(*window)}, x.display(), 10s)
                .ok());
        EXPECT_EQ(program.wait_exit(20s), 0) << "round " << round << ": " << program.stderr_text();
    }
}

TEST(Window, RefusedDisplayModeExitsWithCodeOneAndNoWindow) {
    XServer x({"-extension", "GLX"});
    Process program({STUDENT_SCHEDULE}, x.display());
    bool window_seen = false;
    std::optional<int> exit_code;
    poll_until(Deadline(30s), [&] {
        window_seen = window_seen || !search_windows(x, "^Untitled$").empty();
        exit_code = program.wait_exit(0s);
        return exit_code.has_value();
    });
    EXPECT_EQ(exit_code, 1) << program.stderr_text();
    EXPECT_FALSE(window_seen);
}

// Every thread with a connection sees it break; the process must end once, with code 1,
// and not crash in the middle of ending. Repeated, since which thread notices first varies.
TEST(Window, LosingTheXServerEndsTheProcessWithCodeOne) {
    for (int round = 0; round < 4; ++round) {
        std::optional<XServer> x(std::in_place);
        Process program({STUDENT_SCHEDULE}, x->display());
        ASSERT_TRUE(find_window(*x, "^Untitled$", 30s)) << program.stderr_text();
        x.reset();
        EXPECT_EQ(program.wait_exit(20s), 1) << "round " << round << ": " << program.stderr_text();
        EXPECT_NE(program.stderr_text().find("lost the connection to the X server"),
                  std::string::npos)
            << program.stderr_text();
    }
}

}  // namespace
