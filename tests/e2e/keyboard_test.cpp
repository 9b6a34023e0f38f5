// Keys typed into the real window (xdotool through XTEST) as e2e_inkey_codes reads them from
// the BIOS keyboard ring, plus Pause, Ctrl+Break and Caps Lock through the X server.
#include <gtest/gtest.h>

#include <chrono>
#include <sstream>

#include "harness/e2e.h"
#include "harness/x_connection.h"

namespace {

using namespace std::chrono_literals;
using namespace e2e;

const std::string InkeyCodesProgram = std::string(E2E_BIN_DIR) + "/e2e_inkey_codes";

// The "slot C S" lines the program has reported, in order.
std::vector<std::string> slots(const Process& program) {
    std::vector<std::string> lines;
    std::istringstream in(program.stderr_text());
    for (std::string line; std::getline(in, line);)
        if (line.rfind("slot ", 0) == 0) lines.push_back(line);
    return lines;
}

bool wait_for_slots(const Process& program, size_t count, const Deadline& deadline) {
    return poll_until(deadline, [&] { return slots(program).size() >= count; });
}

// The newest value of a "<name> N" line the program has reported; -1 before the first.
int last_report(const Process& program, const std::string& name) {
    int value = -1;
    std::istringstream in(program.stderr_text());
    const std::string prefix = name + " ";
    for (std::string line; std::getline(in, line);)
        if (line.rfind(prefix, 0) == 0) value = std::stoi(line.substr(prefix.size()));
    return value;
}
int last_flags(const Process& program) {
    return last_report(program, "flags");
}

struct Running {
    XServer x;
    Process program{{InkeyCodesProgram}, x.display()};
    WindowId window = 0;

    void open() {
        const std::optional<WindowId> found = find_window(x, "^Untitled$", 30s);
        ASSERT_TRUE(found) << program.stderr_text();
        window = *found;
        ASSERT_TRUE(move_window(x, window, 0, 0, 10s));
        ASSERT_TRUE(focus_window(x, window, 10s));
        ASSERT_TRUE(program.wait_for_stderr("ready", 10s));
    }
};

TEST(KeyboardWindow, TypedKeysGiveTheirCharacterAndScanCodes) {
    Running r;
    r.open();
    ASSERT_TRUE(press_keys(r.x, r.window,
                           {"shift+a", "b", "Return", "Up", "F11", "shift+Tab", "ctrl+a", "alt+a"},
                           60));
    const std::vector<std::string> want = {"slot 65 30", "slot 98 48", "slot 13 28", "slot 0 72",
                                           "slot 0 133", "slot 0 15",  "slot 1 30",  "slot 0 30"};
    wait_for_slots(r.program, want.size(), 10s);
    EXPECT_EQ(slots(r.program), want) << r.program.stderr_text();
}

TEST(KeyboardWindow, PauseThenAKeyStoresNothing) {
    Running r;
    r.open();
    ASSERT_TRUE(press_keys(r.x, r.window, {"Pause", "x", "y"}, 150));
    ASSERT_TRUE(wait_for_slots(r.program, 1, 10s)) << r.program.stderr_text();
    EXPECT_EQ(slots(r.program), std::vector<std::string>{"slot 121 21"});
}

TEST(KeyboardWindow, AltLetGoWhileAnotherWindowHadTheKeyboardIsReleased) {
    Running r;
    r.open();
    ASSERT_TRUE(key_down(r.x, r.window, {"alt"}));
    ASSERT_TRUE(poll_until(Deadline(10s), [&] { return (last_flags(r.program) & 0x08) != 0; }))
        << r.program.stderr_text();
    {
        // The keyboard goes nowhere (as while another window has it); Alt is let go there.
        XConnection c(r.x.display());
        ASSERT_TRUE(c);
        XSetInputFocus(c.get(), None, RevertToNone, CurrentTime);
        ASSERT_TRUE(c.sync());
    }
    ASSERT_TRUE(run_command({"xdotool", "keyup", "alt"}, r.x.display(), Deadline(10s)).ok());
    ASSERT_TRUE(press_keys(r.x, r.window, {"a"}));  // focuses the window again first
    ASSERT_TRUE(wait_for_slots(r.program, 1, 10s)) << r.program.stderr_text();
    EXPECT_EQ(slots(r.program), std::vector<std::string>{"slot 97 30"});
}

TEST(KeyboardWindow, CtrlBreakEndsTheProcessWithCodeZero) {
    Running r;
    r.open();
    ASSERT_TRUE(press_keys(r.x, r.window, {"ctrl+Pause"}));
    EXPECT_EQ(r.program.wait_exit(20s), 0) << r.program.stderr_text();
}

TEST(KeyboardWindow, HeldKeyRepeatsButAddsOneKeyboardSnapshot) {
    Running r;
    r.open();
    ASSERT_TRUE(
        poll_until(Deadline(10s), [&] { return last_report(r.program, "snapshots") == 2; }));
    ASSERT_TRUE(run_command({"xdotool", "keydown", "a"}, r.x.display(), Deadline(10s)).ok());
    // Auto-repeat starts after the server's delay; a few repeats show the key is held.
    const bool repeated = wait_for_slots(r.program, 3, 10s);
    ASSERT_TRUE(run_command({"xdotool", "keyup", "a"}, r.x.display(), Deadline(10s)).ok());
    ASSERT_TRUE(repeated) << r.program.stderr_text();
    EXPECT_TRUE(poll_until(Deadline(5s), [&] { return last_report(r.program, "snapshots") == 4; }))
        << r.program.stderr_text();
    EXPECT_EQ(last_report(r.program, "snapshots"), 4);  // one press, one release
}

TEST(KeyboardWindow, CapsLockIsFollowedIntoTheStatusByte) {
    Running r;
    r.open();
    ASSERT_TRUE(poll_until(Deadline(10s), [&] { return last_flags(r.program) == 0; }))
        << r.program.stderr_text();
    ASSERT_TRUE(press_keys(r.x, r.window, {"Caps_Lock"}));
    // Two housekeeping cycles are about 32 ms; the poll allows for a loaded machine.
    EXPECT_TRUE(poll_until(Deadline(5s), [&] { return (last_flags(r.program) & 0x40) != 0; }))
        << r.program.stderr_text();
    ASSERT_TRUE(press_keys(r.x, r.window, {"Caps_Lock"}));
    EXPECT_TRUE(poll_until(Deadline(5s), [&] { return last_flags(r.program) == 0; }))
        << r.program.stderr_text();
}

}  // namespace
