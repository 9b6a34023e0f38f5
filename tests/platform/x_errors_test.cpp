// The X protocol-error handler fed errors on made-up connections: what each error means on
// each kind of connection, and how often it is logged. The handler never touches the
// Display, so stand-in pointers serve.
#include "platform/private/x_errors.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace platform;

// Four distinct addresses that the handler uses only to tell connections apart; the last is never
// registered.
Display* const WindowConnection = reinterpret_cast<Display*>(0x1000);
Display* const KeysConnection = reinterpret_cast<Display*>(0x2000);
Display* const BoxConnection = reinterpret_cast<Display*>(0x3000);
Display* const UnknownConnection = reinterpret_cast<Display*>(0x4000);

// The GLUT window is registered on both the window and keys connections, the box window on the box
// connection, and the third window on none.
constexpr unsigned long GlutWindow = 0x400007;
constexpr unsigned long BoxWindow = 0x600003;
constexpr unsigned long OtherWindow = 0x800001;
// The GLX request code and error base for the window connection only: error 160 + 2 is reported as
// GLX error 2, and request 152 counts as a GLX request.
constexpr GlxCodes Glx{152, 160};  // as a server might number them
// The core protocol's numbers (X.h, Xproto.h).
constexpr int BadValue = 2, BadWindow = 3, BadMatch = 8, BadDrawable = 9;
constexpr int CoreChangeWindowAttributes = 2, CoreSetInputFocus = 42, CorePutImage = 72;

// Counts calls of the window-unusable handler; SetUp zeroes it before each case.
int unusable_calls = 0;
void count_unusable() {
    ++unusable_calls;
}

class XErrors : public ::testing::Test {
protected:
    void SetUp() override {
        // Reset comes first, so registrations and logged state from an earlier test or loop round
        // do not carry over.
        x_errors_reset();
        unusable_calls = 0;
        set_window_unusable_handler(count_unusable);
        x_connection_add(WindowConnection, XConnectionRole::Window, GlutWindow, Glx);
        x_connection_add(KeysConnection, XConnectionRole::Keys, GlutWindow, GlxCodes{});
        x_connection_add(BoxConnection, XConnectionRole::Dialog, BoxWindow, GlxCodes{});
    }
    void TearDown() override { x_errors_reset(); }

    // Feeds one error and returns what the handler wrote to standard error.
    static std::string feed(Display* display, int error_code, int request_code,
                            unsigned long resource) {
        ::testing::internal::CaptureStderr();
        // The third field is the minor code, shown after the dot in "request 2.0".
        x_error_report(display, XErrorReport{error_code, request_code, 0, resource});
        return ::testing::internal::GetCapturedStderr();
    }
};

// Only the window connection can mark the GLUT window unusable: BadWindow, BadDrawable or GLX
// BadDrawable on that window, or BadMatch from a GLX request. On the box connection, BadWindow or
// BadDrawable on the box mark it lost. Refused focus, other windows and other connections change
// nothing.
TEST_F(XErrors, EachErrorMeansWhatItsConnectionMakesOfIt) {
    struct Case {
        const char* name;
        Display* display;
        int error_code;
        int request_code;
        unsigned long resource;
        bool window_unusable;
        bool box_lost;
    };
    const Case cases[] = {
        {"GLUT window gone", WindowConnection, BadWindow, CoreChangeWindowAttributes, GlutWindow,
         true, false},
        {"GLUT window no longer drawable", WindowConnection, BadDrawable, CorePutImage, GlutWindow,
         true, false},
        {"GLXBadDrawable on a swap", WindowConnection, 160 + 2, 152, GlutWindow, true, false},
        {"BadMatch from a GLX request", WindowConnection, BadMatch, 152, 0, true, false},
        {"another window gone", WindowConnection, BadWindow, CoreChangeWindowAttributes,
         OtherWindow, false, false},
        {"focus refused on the window", WindowConnection, BadMatch, CoreSetInputFocus, GlutWindow,
         false, false},
        {"GLUT window gone, seen on the keys connection", KeysConnection, BadWindow,
         CoreChangeWindowAttributes, GlutWindow, false, false},
        {"box gone", BoxConnection, BadWindow, CoreSetInputFocus, BoxWindow, false, true},
        {"box no longer drawable", BoxConnection, BadDrawable, CorePutImage, BoxWindow, false,
         true},
        {"focus refused on the box", BoxConnection, BadMatch, CoreSetInputFocus, BoxWindow, false,
         false},
        {"unknown connection", UnknownConnection, BadWindow, CoreChangeWindowAttributes, GlutWindow,
         false, false},
    };
    for (const Case& c : cases) {
        // Runs SetUp again so each case starts with a fresh registry, a zero count and no logged
        // connections.
        SetUp();
        const std::string line = feed(c.display, c.error_code, c.request_code, c.resource);
        EXPECT_EQ(unusable_calls, c.window_unusable ? 1 : 0) << c.name;
        EXPECT_EQ(x_connection_window_lost(BoxConnection), c.box_lost) << c.name;
        // The first error on a connection always gives one line.
        EXPECT_NE(line.find(": X error "), std::string::npos) << c.name;
        // The only newline ends the text, so the first error gives exactly one line.
        EXPECT_EQ(line.find('\n'), line.size() - 1) << c.name;
    }
}

// A line names the error, the request as major.minor, the resource in hex and the connection's
// role. A GLX error is named by its offset from the error base, and an unknown code on an
// unregistered connection by its number.
TEST_F(XErrors, ALineNamesTheErrorTheRequestAndTheConnection) {
    EXPECT_NE(feed(KeysConnection, BadWindow, CoreChangeWindowAttributes, 0x123)
                  .find("X error BadWindow (request 2.0, resource 0x123) on a keyboard connection"),
              std::string::npos);
    EXPECT_NE(feed(WindowConnection, 160 + 2, 152, GlutWindow).find("GLX error 2"),
              std::string::npos);
    EXPECT_NE(feed(UnknownConnection, 200, 140, 0).find("error 200"), std::string::npos);
}

// The first error is logged, repeats that change nothing are not, and the first error that makes
// the window unusable is logged with "the program ends". A second such error neither logs nor
// calls the handler again, so the count stays 1.
TEST_F(XErrors, AConnectionLogsItsFirstErrorAndTheOneThatChangesSomething) {
    EXPECT_NE(feed(WindowConnection, BadMatch, CoreSetInputFocus, GlutWindow), "");
    EXPECT_EQ(feed(WindowConnection, BadMatch, CoreSetInputFocus, GlutWindow), "");
    EXPECT_EQ(feed(WindowConnection, BadWindow, CoreChangeWindowAttributes, OtherWindow), "");
    const std::string ending = feed(WindowConnection, BadDrawable, CorePutImage, GlutWindow);
    EXPECT_NE(ending.find("the program ends"), std::string::npos) << ending;
    EXPECT_EQ(feed(WindowConnection, BadDrawable, CorePutImage, GlutWindow), "");
    EXPECT_EQ(unusable_calls, 1);
    // Each connection logs on its own.
    EXPECT_NE(feed(UnknownConnection, BadValue, 1, 0), "");
    EXPECT_EQ(feed(UnknownConnection, BadValue, 1, 0), "");
    EXPECT_NE(feed(KeysConnection, BadValue, 1, 0), "");
}

// Removal forgets the lost flag and the logged state. Re-adding the same address with another
// window logs the next error as a first one, and the old box window no longer counts.
TEST_F(XErrors, AConnectionRegisteredAgainStartsAfresh) {
    feed(BoxConnection, BadWindow, CoreSetInputFocus, BoxWindow);
    ASSERT_TRUE(x_connection_window_lost(BoxConnection));
    // The next box may well get the same Display address.
    x_connection_remove(BoxConnection);
    EXPECT_FALSE(x_connection_window_lost(BoxConnection));
    x_connection_add(BoxConnection, XConnectionRole::Dialog, BoxWindow + 0x100000, GlxCodes{});
    EXPECT_NE(feed(BoxConnection, BadMatch, CoreSetInputFocus, BoxWindow), "");
    EXPECT_FALSE(x_connection_window_lost(BoxConnection));
}

// Adding WindowConnection again with empty codes replaces its registration. Request 152 and error
// 162 are then ordinary codes that leave the window usable, while BadWindow on the window itself
// still marks it.
TEST_F(XErrors, WithoutGlxOnTheServerOnlyTheWindowItselfCounts) {
    x_connection_add(WindowConnection, XConnectionRole::Window, GlutWindow, GlxCodes{});
    feed(WindowConnection, 160 + 2, 152, GlutWindow);
    EXPECT_EQ(unusable_calls, 0);
    feed(WindowConnection, BadWindow, CoreChangeWindowAttributes, GlutWindow);
    EXPECT_EQ(unusable_calls, 1);
}

}  // namespace
