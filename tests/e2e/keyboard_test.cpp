// Keys typed into the real window (xdotool through XTEST) as e2e_inkey_codes reads them from
// the BIOS keyboard ring, plus Pause, Ctrl+Break and Caps Lock through the X server.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <iterator>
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
                           {"shift+a", "b", "Return", "Up", "F11", "shift+Tab", "ctrl+a", "alt+a",
                            "Delete", "KP_Delete"},
                           60));
    // Num Lock is off on a new server, so the keypad's Delete is Delete.
    const std::vector<std::string> want = {"slot 65 30", "slot 98 48", "slot 13 28", "slot 0 72",
                                           "slot 0 133", "slot 0 15",  "slot 1 30",  "slot 0 30",
                                           "slot 0 83",  "slot 0 83"};
    wait_for_slots(r.program, want.size(), 10s);
    EXPECT_EQ(slots(r.program), want) << r.program.stderr_text();
}

// One combination typed with xdotool and the slot it must store ("" for none). The pairs
// are the PC BIOS's for a US keyboard: Ctrl turns a key into its control character or an
// extended code, Alt into an extended code, and a combination the BIOS has no code for
// stores nothing.
struct Combination {
    const char* keys;
    const char* slot;
};

const Combination CtrlCombinations[] = {
    {"ctrl+Return", "slot 10 28"},
    {"ctrl+Tab", "slot 0 148"},
    {"ctrl+BackSpace", "slot 127 14"},
    {"ctrl+bracketleft", "slot 27 26"},
    {"ctrl+bracketright", "slot 29 27"},
    {"ctrl+backslash", "slot 28 43"},
    {"ctrl+2", "slot 0 3"},
    {"ctrl+6", "slot 30 7"},
    {"ctrl+space", "slot 32 57"},
    {"ctrl+8", ""},
    {"ctrl+3", ""},
    {"ctrl+slash", ""},
    {"ctrl+1", ""},
    {"ctrl+a", "slot 1 30"},
    {"ctrl+z", "slot 26 44"},
    {"ctrl+minus", "slot 31 12"},
    {"ctrl+Escape", "slot 27 1"},
    {"ctrl+Up", "slot 0 141"},
    {"ctrl+Home", "slot 0 119"},
    {"ctrl+Delete", "slot 0 147"},
    {"ctrl+F1", "slot 0 94"},
    {"ctrl+F12", "slot 0 138"},
};

const Combination CtrlShiftCombinations[] = {
    {"ctrl+shift+Tab", "slot 0 148"},    {"ctrl+shift+a", "slot 1 30"},
    {"ctrl+shift+2", "slot 0 3"},        {"ctrl+shift+6", "slot 30 7"},
    {"ctrl+shift+minus", "slot 31 12"},  {"ctrl+shift+bracketleft", "slot 27 26"},
    {"ctrl+shift+Return", "slot 10 28"}, {"ctrl+shift+8", ""},
};

const Combination AltCombinations[] = {
    {"alt+a", "slot 0 30"},
    {"alt+1", "slot 0 120"},
    {"alt+0", "slot 0 129"},
    {"alt+minus", "slot 0 130"},
    {"alt+equal", "slot 0 131"},
    {"alt+bracketleft", "slot 0 26"},
    {"alt+semicolon", "slot 0 39"},
    {"alt+grave", "slot 0 41"},
    {"alt+backslash", "slot 0 43"},
    {"alt+slash", "slot 0 53"},
    {"alt+BackSpace", "slot 0 14"},
    {"alt+Tab", ""},
    {"alt+Escape", ""},
    {"alt+F1", "slot 0 104"},
    {"alt+Up", "slot 0 152"},
    {"alt+Delete", "slot 0 163"},
};

// Types the combinations and compares every slot stored with the table. They go in batches
// of eight, each read before the next, so a slow reader cannot lose a key to a full keyboard
// buffer (15 slots); a final "z" shows that nothing comes after the last combination.
void expect_combinations(const std::vector<Combination>& combinations) {
    Running r;
    r.open();
    std::vector<std::string> want;
    for (size_t first = 0; first < combinations.size(); first += 8) {
        std::vector<std::string> keys;
        for (size_t i = first; i < combinations.size() && i < first + 8; ++i) {
            keys.push_back(combinations[i].keys);
            if (*combinations[i].slot) want.push_back(combinations[i].slot);
        }
        ASSERT_TRUE(press_keys(r.x, r.window, keys, 40));
        ASSERT_TRUE(wait_for_slots(r.program, want.size(), 10s)) << r.program.stderr_text();
    }
    ASSERT_TRUE(press_keys(r.x, r.window, {"z"}));
    want.push_back("slot 122 44");
    wait_for_slots(r.program, want.size(), 10s);
    EXPECT_EQ(slots(r.program), want);
}

TEST(KeyboardWindow, CtrlCombinationsGiveTheirBiosPairs) {
    std::vector<Combination> all(std::begin(CtrlCombinations), std::end(CtrlCombinations));
    all.insert(all.end(), std::begin(CtrlShiftCombinations), std::end(CtrlShiftCombinations));
    expect_combinations(all);
}

TEST(KeyboardWindow, AltCombinationsGiveTheirBiosPairs) {
    expect_combinations({std::begin(AltCombinations), std::end(AltCombinations)});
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

// Every "<name> ..." line the program has reported, without the name, in order.
std::vector<std::string> reports(const Process& program, const std::string& name) {
    std::vector<std::string> values;
    std::istringstream in(program.stderr_text());
    const std::string prefix = name + " ";
    for (std::string line; std::getline(in, line);) {
        if (line == name)
            values.emplace_back();  // an empty list
        else if (line.rfind(prefix, 0) == 0)
            values.push_back(line.substr(prefix.size()));
    }
    return values;
}

// Holds the key until the keyboard buffer shows `repeats` auto-repeated slots, then lets it go
// and waits for the release to arrive.
void hold_until_repeated(Running& r, const std::string& key, size_t repeats,
                         const std::string& release) {
    ASSERT_TRUE(run_command({"xdotool", "keydown", key}, r.x.display(), Deadline(10s)).ok());
    // Auto-repeat starts after the server's delay.
    const bool repeated = wait_for_slots(r.program, slots(r.program).size() + repeats, 10s);
    ASSERT_TRUE(run_command({"xdotool", "keyup", key}, r.x.display(), Deadline(10s)).ok());
    ASSERT_TRUE(repeated) << r.program.stderr_text();
    ASSERT_TRUE(poll_until(Deadline(5s), [&] {
        const std::vector<std::string> events = reports(r.program, "event");
        return !events.empty() && events.back() == release;
    })) << r.program.stderr_text();
}

// The key events from `first` on: presses of `code` (two or more), then its one release.
void expect_presses_then_release(const Process& program, size_t first, int code) {
    std::vector<std::string> events = reports(program, "event");
    events.erase(events.begin(), events.begin() + std::min(first, events.size()));
    ASSERT_GE(events.size(), 3u) << program.stderr_text();
    std::vector<std::string> want(events.size() - 1, std::to_string(code));
    want.push_back(std::to_string(-code));
    EXPECT_EQ(events, want) << program.stderr_text();
}

// A held key repeats as further presses, as on the PC: no release between them, one make
// code, one held entry, and Insert switches insert mode once.
TEST(KeyboardWindow, HeldKeyRepeatsAsPressesOnly) {
    Running r;
    r.open();
    ASSERT_TRUE(
        poll_until(Deadline(10s), [&] { return last_report(r.program, "snapshots") == 2; }));
    hold_until_repeated(r, "a", 3, "-97");
    expect_presses_then_release(r.program, 0, 'a');
    EXPECT_EQ(reports(r.program, "scancodes").back(), "30 158");
    // The held-key set held 'a' once, without a gap, until the release emptied it.
    EXPECT_EQ(reports(r.program, "held"), (std::vector<std::string>{"", "97", ""}))
        << r.program.stderr_text();
    EXPECT_TRUE(poll_until(Deadline(5s), [&] { return last_report(r.program, "snapshots") == 4; }))
        << r.program.stderr_text();
    EXPECT_EQ(last_report(r.program, "snapshots"), 4);  // one press, one release

    const size_t events_before = reports(r.program, "event").size();
    const int insert = 0x5200;
    hold_until_repeated(r, "Insert", 3, std::to_string(-insert));
    expect_presses_then_release(r.program, events_before, insert);
    EXPECT_EQ(reports(r.program, "scancodes").back(), "30 158 82 210");
    // 0x417 bit 7: insert mode went on once and stayed on.
    EXPECT_EQ(reports(r.program, "flags"), (std::vector<std::string>{"0", "128"}))
        << r.program.stderr_text();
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
