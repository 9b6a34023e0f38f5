// The keyboard pipeline: presses and releases through key_down / key_up into the keyboard
// ring, the key event ring, the scan code queue and the BIOS status bytes.
#include <optional>
#include <ostream>
#include <string>

#include "display/picture_stale.h"
#include "input/keyboard_flags.h"
#include "keyboard_fixture.h"

// The case table leaves the optional checks out where a case does not need them.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace {

using namespace input;
using input_test::drain_events;
using input_test::drain_ring;
using input_test::queued_scan_codes;
using input_test::status_byte;
using Slots = std::vector<std::pair<int, int>>;

// One keyboard action: D builds a press and U a release, and the test feeds them to key_down and
// key_up in table order.
struct Step {
    bool down;
    KeyCode code;
};
Step D(KeyCode c) {
    return {true, c};
}
Step U(KeyCode c) {
    return {false, c};
}

// One table row: `ring` is every (character, scan) pair the keyboard ring must hold, in order.
// Events record a press as its code and a release as the negated code. Events and scan codes are
// checked only when set, and the two status bytes default to 0.
struct KeyCase {
    std::string name;
    std::vector<Step> steps;
    Slots ring;
    std::optional<std::vector<int32_t>> events;
    std::optional<std::vector<int>> scan_codes;
    int flags1 = 0;  // 0x417
    int flags2 = 0;  // 0x418
};

// Presses and releases the letters a to p, sixteen keys in all.
std::vector<Step> sixteen_presses() {
    std::vector<Step> steps;
    for (int i = 0; i < 16; ++i) {
        steps.push_back(D('a' + i));
        steps.push_back(U('a' + i));
    }
    return steps;
}

// The ring holds at most 15 entries, so only a to o arrive, each with the scan listed in order.
Slots fifteen_slots() {
    const int scans[] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50, 49, 24};
    Slots slots;
    for (int i = 0; i < 15; ++i) slots.emplace_back('a' + i, scans[i]);
    return slots;
}

// Lets googletest name a failing parameter by its case name instead of dumping the struct's bytes.
void PrintTo(const KeyCase& c, std::ostream* os) {
    *os << c.name;
}

// Rows leave trailing fields out where they need no check. In "Ab then Enter" the scan code queue
// shows each release as its press plus 128 (30 then 158, 42 then 170). "auto-repeat" stores three
// ring slots and three events but queues the make code only once. In "Pause then a key" the press
// of x ends the pause without storing anything, so only the releases reach the event ring.
const KeyCase KeyCases[] = {
    {"Ab then Enter",
     {D(KeyLeftShift), D('A'), U('A'), U(KeyLeftShift), D('b'), U('b'), D(13), U(13)},
     {{65, 30}, {98, 48}, {13, 28}},
     std::vector<int32_t>{KeyLeftShift, 65, -65, -KeyLeftShift, 98, -98, 13, -13},
     std::vector<int>{42, 30, 158, 170, 48, 176, 28, 156}},
    {"Up",
     {D(KeyUp), U(KeyUp)},
     {{0, 72}},
     std::vector<int32_t>{KeyUp, -KeyUp},
     std::vector<int>{72, 200}},
    {"F11", {D(KeyF11)}, {{0, 0x85}}, std::vector<int32_t>{KeyF11}, std::vector<int>{87}},
    {"Ctrl+A",
     {D(KeyLeftCtrl), D('a')},
     {{1, 30}},
     std::vector<int32_t>{KeyLeftCtrl, 97},
     std::vector<int>{29, 30},
     0x04,
     0x01},
    {"Alt+A",
     {D(KeyLeftAlt), D('a')},
     {{0, 30}},
     std::vector<int32_t>{KeyLeftAlt, 97},
     std::nullopt,
     0x08,
     0x02},
    {"right Ctrl and right Alt",
     {D(KeyRightCtrl), D(KeyRightAlt)},
     {},
     std::nullopt,
     std::nullopt,
     0x0C,
     0x00},
    {"Shift+Tab", {D(KeyRightShift), D(9)}, {{0, 15}}, std::nullopt, std::nullopt, 0x01},
    {"sixteen presses: the sixteenth is lost", sixteen_presses(), fifteen_slots()},
    {"auto-repeat: one held entry, one make code",
     {D('a'), D('a'), D('a')},
     {{97, 30}, {97, 30}, {97, 30}},
     std::vector<int32_t>{97, 97, 97},
     std::vector<int>{30}},
    {"Pause then a key stores nothing",
     {D(KeyPause), U(KeyPause), D('x'), U('x')},
     {},
     std::vector<int32_t>{-KeyPause, -'x'}},
    {"Ctrl+Break stores nothing",
     {D(KeyLeftCtrl), D(KeyBreak)},
     {},
     std::nullopt,
     std::nullopt,
     0x04,
     0x01},
    {"code 0 stores (0, 0)",
     {D(0), U(0)},
     {{0, 0}},
     std::vector<int32_t>{KeyZero, -KeyZero},
     std::vector<int>{}},
    {"Insert toggles insert mode",
     {D(KeyInsert)},
     {{0, 0x52}},
     std::nullopt,
     std::vector<int>{82},
     0x80,
     0x80},
    {"Insert released keeps insert mode",
     {D(KeyInsert), U(KeyInsert)},
     {{0, 0x52}},
     std::nullopt,
     std::nullopt,
     0x80,
     0x00},
    {"Insert auto-repeat toggles once",
     {D(KeyInsert), D(KeyInsert)},
     {{0, 0x52}, {0, 0x52}},
     std::nullopt,
     std::nullopt,
     0x80,
     0x80},
    {"second Insert press ends insert mode",
     {D(KeyInsert), U(KeyInsert), D(KeyInsert), U(KeyInsert)},
     {{0, 0x52}, {0, 0x52}},
     std::nullopt,
     std::nullopt,
     0x00,
     0x00},
    // Without a toggle nothing rewrites the status bytes, so 0x418 does not show Insert yet.
    {"Shift+Insert does not toggle",
     {D(KeyLeftShift), D(KeyInsert)},
     {{0, 0x52}},
     std::nullopt,
     std::nullopt,
     0x02,
     0x00},
    {"Scroll Lock toggles its marker",
     {D(KeyScrollLock)},
     {},
     std::nullopt,
     std::vector<int>{70},
     0x10,
     0x10},
    {"Scroll Lock auto-repeat toggles once",
     {D(KeyScrollLock), D(KeyScrollLock), U(KeyScrollLock)},
     {},
     std::nullopt,
     std::vector<int>{70, 198},
     0x10,
     0x00},
    {"second Scroll Lock press clears the marker",
     {D(KeyScrollLock), U(KeyScrollLock), D(KeyScrollLock), U(KeyScrollLock)},
     {},
     std::nullopt,
     std::vector<int>{70, 198, 70, 198},
     0x00,
     0x00},
    {"Caps Lock and Num Lock held",
     {D(KeyCapsLock), D(KeyNumLock)},
     {},
     std::nullopt,
     std::vector<int>{58, 69},
     0x60,
     0x00},
    {"Ctrl+Shift+A",
     {D(KeyLeftCtrl), D(KeyLeftShift), D('A')},
     {{1, 30}},
     std::vector<int32_t>{KeyLeftCtrl, KeyLeftShift, 'A'},
     std::nullopt,
     0x06,
     0x01},
    {"Ctrl+1 produces nothing",
     {D(KeyRightCtrl), D('1')},
     {},
     std::nullopt,
     std::vector<int>{29, 2},
     0x04},
    {"Alt+F1", {D(KeyLeftAlt), D(KeyF1)}, {{0, 0x68}}, std::nullopt, std::nullopt, 0x08, 0x02},
    {"character without a row stores (code, 0)",
     {D(200), D(1)},
     {{200, 0}, {1, 0}},
     std::nullopt,
     std::vector<int>{}},
    {"extended code without a row stores its scan",
     {D(0x1E00)},
     {{0, 0x1E}},
     std::nullopt,
     std::vector<int>{}},
    {"keypad digit",
     {D(KeypadDigit0 + 7)},
     {{'7', 71}},
     std::vector<int32_t>{'7'},
     std::vector<int>{71}},
    {"keypad digit with Shift is the navigation key",
     {D(KeyLeftShift), D(KeypadDigit0 + 8)},
     {{0, 72}},
     std::nullopt,
     std::nullopt,
     0x02},
    {"keypad Enter", {D(KeypadEnter)}, {{13, 28}}, std::vector<int32_t>{13}},
    {"keypad navigation key", {D(KeypadInsert + 7)}, {{0, 71}}, std::vector<int32_t>{KeyHome}},
    {"keypad navigation Insert does not toggle insert mode",
     {D(KeypadInsert)},
     {{0, 0x52}},
     std::nullopt,
     std::nullopt,
     0x00,
     0x00},
};

class KeyCaseTest : public input_test::KeyboardTest,
                    public ::testing::WithParamInterface<KeyCase> {};

// Both rings are drained completely, so a row that lists them must list every slot and event, not
// just a prefix. The status bytes are read after the last step.
TEST_P(KeyCaseTest, FillsRingsAndStatusBytes) {
    const KeyCase& c = GetParam();
    for (const Step& s : c.steps) s.down ? key_down(s.code) : key_up(s.code);
    EXPECT_EQ(drain_ring(), c.ring);
    if (c.events) {
        EXPECT_EQ(drain_events(), *c.events);
    }
    if (c.scan_codes) {
        EXPECT_EQ(queued_scan_codes(), *c.scan_codes);
    }
    EXPECT_EQ(status_byte(runtime::BiosKeyboardFlags1), c.flags1);
    EXPECT_EQ(status_byte(runtime::BiosKeyboardFlags2), c.flags2);
}

// case_name turns a name like "Ctrl+A" into "Ctrl_A", since test names allow only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Keys, KeyCaseTest, ::testing::ValuesIn(KeyCases),
                         input_test::case_name<KeyCase>);

using KeyboardPipeline = input_test::KeyboardTest;

// A second press of a held key, as auto-repeat sends it, must not add a second entry to the held
// list.
TEST_F(KeyboardPipeline, AutoRepeatKeepsOneHeldEntry) {
    key_down('a');
    key_down('a');
    std::lock_guard<std::mutex> guard(keyboard_lock());
    EXPECT_EQ(keyboard_state.held.codes, std::vector<KeyCode>{'a'});
}

TEST_F(KeyboardPipeline, PauseSetsPauseAndAttentionAndTheNextPressEndsIt) {
    key_down(KeyPause);
    EXPECT_EQ(runtime::run_state.pause_state, 1);
    EXPECT_EQ(runtime::run_state.attention, 1);
    EXPECT_FALSE(display::picture_take_stale());  // the picture holds still
    key_up(KeyPause);
    EXPECT_EQ(runtime::run_state.pause_state, 1);  // releases do not end it
    key_down('x');
    EXPECT_EQ(runtime::run_state.pause_state, 0);
    // Frames drawn while it held were never swapped in: the window must show the newest.
    EXPECT_TRUE(display::picture_take_stale());
    // The press of x went into ending the pause and was not stored, so the ring holds only the
    // press of y with its scan.
    key_down('y');
    EXPECT_EQ(drain_ring(), (Slots{{'y', 21}}));
}

// Ctrl with Num Lock takes the Pause path.
TEST_F(KeyboardPipeline, CtrlNumLockIsPause) {
    key_down(KeyRightCtrl);
    key_down(KeyNumLock);
    EXPECT_EQ(runtime::run_state.pause_state, 1);
}

// Without exit trapping, Ctrl+Break raises break_requested and leaves exit_request at 0.
TEST_F(KeyboardPipeline, CtrlBreakRequestsTheExit) {
    key_down(KeyLeftCtrl);
    key_down(KeyBreak);
    EXPECT_EQ(runtime::run_state.break_requested, 1);
    EXPECT_EQ(runtime::run_state.exit_request, 0);
}

// Ctrl with Scroll Lock is taken as Break, so the Scroll Lock toggle and its 0x10 bit in the first
// status byte stay off.
TEST_F(KeyboardPipeline, CtrlScrollLockIsBreak) {
    key_down(KeyRightCtrl);
    key_down(KeyScrollLock);
    EXPECT_EQ(runtime::run_state.break_requested, 1);
    EXPECT_EQ(status_byte(runtime::BiosKeyboardFlags1) & 0x10, 0);  // no Scroll Lock toggle
}

// With exit_trapping set, Break alone, without Ctrl, sets exit_request to 2 instead of raising
// break_requested.
TEST_F(KeyboardPipeline, BreakWhileExitTrappingSetsTheExitRequestBit) {
    runtime::run_state.exit_trapping = 1;
    key_down(KeyBreak);
    EXPECT_EQ(runtime::run_state.exit_request, 2);
    EXPECT_EQ(runtime::run_state.break_requested, 0);
}

// Alt stays held while Enter is pressed six times; (mode, smooth) moves from 1,0 to 1,1 to 2,0 to
// 2,1 to 0,1 and back to 1,0.
TEST_F(KeyboardPipeline, AltEnterCyclesTheFullScreenModes) {
    display::DisplayShared& ds = display::display_shared;
    key_down(KeyLeftAlt);
    // Presentation carries each request out before the next press.
    const struct {
        int mode;
        int smooth;
    } expected[] = {{1, 0}, {1, 1}, {2, 0}, {2, 1}, {0, 1}, {1, 0}};
    for (const auto& e : expected) {
        key_down(13);
        key_up(13);
        // Does what presentation does: a pending request becomes the mode and the request returns
        // to -1. Steps that only flip smoothing leave it at -1.
        if (ds.full_screen_request != -1) {
            ds.full_screen_mode = ds.full_screen_request.load();
            ds.full_screen_request = -1;
        }
        EXPECT_EQ(ds.full_screen_mode, e.mode);
        EXPECT_EQ(ds.full_screen_smooth, e.smooth);
        // Every step changes the picture, also the smoothing steps that make no request.
        EXPECT_TRUE(display::picture_take_stale()) << e.mode << " " << e.smooth;
        // Each step also asks for a full redraw; clearing it here lets the next step be checked
        // for its own request.
        EXPECT_EQ(ds.full_redraw_request, 1);
        ds.full_redraw_request = 0;
    }
    // Alt+Enter puts nothing in the keyboard ring.
    EXPECT_TRUE(drain_ring().empty());
}

TEST_F(KeyboardPipeline, TrappedKeyCountsPendingAndSwallowsItsRelease) {
    // Trap 1 belongs to F1 here. A handler with state 1 makes it catch the key, so each press adds
    // to pending instead of reaching the ring.
    KeyTrap& f1 = key_trap_table[1];
    f1.handler = 7;
    f1.state = 1;
    key_down(KeyF1);
    key_down(KeyF1);
    key_up(KeyF1);
    EXPECT_EQ(f1.pending, 2);
    EXPECT_EQ(runtime::run_state.attention, 1);
    EXPECT_TRUE(drain_ring().empty());
    // Both presses were recorded; one release is swallowed per recorded press.
    EXPECT_TRUE(drain_events().empty());
    key_up(KeyF1);
    EXPECT_TRUE(drain_events().empty());
    key_up(KeyF1);
    EXPECT_EQ(drain_events(), std::vector<int32_t>{-KeyF1});
}

TEST_F(KeyboardPipeline, StoppedTrapKeepsOnePendingEvent) {
    // Trap 11 belongs to the Up key; with state 2, a second press leaves pending at 1.
    KeyTrap& up = key_trap_table[11];
    up.handler = 1;
    up.state = 2;
    key_down(KeyUp);
    key_down(KeyUp);
    EXPECT_EQ(up.pending, 1);
}

TEST_F(KeyboardPipeline, KeypadTwinFiresTheCursorTrap) {
    // Keypad 4 counts as its cursor twin and fires trap 12, which also keeps the key out of the
    // ring.
    KeyTrap& left = key_trap_table[12];
    left.handler = 1;
    left.state = 1;
    key_down(KeypadDigit0 + 4);
    EXPECT_EQ(left.pending, 1);
    EXPECT_TRUE(drain_ring().empty());
}

TEST_F(KeyboardPipeline, TrapWithoutHandlerOrOffLetsTheKeyThrough) {
    key_trap_table[1].state = 1;    // no handler
    key_trap_table[2].handler = 1;  // OFF
    // KeyF1 + 0x100 is F2, trap 2; both keys reach the ring with scans 0x3B and 0x3C.
    key_down(KeyF1);
    key_down(KeyF1 + 0x100);
    EXPECT_EQ(drain_ring(), (Slots{{0, 0x3B}, {0, 0x3C}}));
}

TEST_F(KeyboardPipeline, SoftKeyTypesItsText) {
    // Five bytes, the last a 0, which is typed like code 0 and stores (0, 0).
    uint8_t text[] = {'r', 'u', 'n', 13, 0};
    values::BasicString s{};
    s.text = text;
    s.length = 5;
    key_trap_table[3].soft_key_text = &s;
    // Pressing F3 types the text as a press and a release per byte, each stored with its scan;
    // injecting is back at 0 once typing ends.
    key_down(KeyF1 + 0x200);  // F3
    key_up(KeyF1 + 0x200);
    EXPECT_EQ(drain_ring(), (Slots{{'r', 19}, {'u', 22}, {'n', 49}, {13, 28}, {0, 0}}));
    EXPECT_EQ(drain_events(),
              (std::vector<int32_t>{'r', -'r', 'u', -'u', 'n', -'n', 13, -13, KeyZero, -KeyZero}));
    EXPECT_EQ(injecting, 0);
}

TEST_F(KeyboardPipeline, ConsumedKeysFullReportsTheReleaseNormally) {
    KeyTrap& f1 = key_trap_table[1];
    f1.handler = 1;
    f1.state = 1;
    // With Capacity + 1 trapped presses only Capacity are recorded, so Capacity releases are
    // swallowed and the last one is reported.
    for (int i = 0; i < ConsumedKeys::Capacity + 1; ++i) key_down(KeyF1);
    for (int i = 0; i < ConsumedKeys::Capacity; ++i) key_up(KeyF1);
    EXPECT_TRUE(drain_events().empty());
    key_up(KeyF1);
    EXPECT_EQ(drain_events(), std::vector<int32_t>{-KeyF1});
}

TEST_F(KeyboardPipeline, ConsumedKeysReuseFreedEntries) {
    // take(5) frees entry 0 and record(7) reuses it, so used stays 2; a code is taken back only
    // once.
    ConsumedKeys c;
    c.record(5);
    c.record(6);
    EXPECT_TRUE(c.take(5));
    c.record(7);
    EXPECT_EQ(c.used, 2);
    EXPECT_EQ(c.codes[0], 7);
    EXPECT_FALSE(c.take(5));
}

TEST_F(KeyboardPipeline, KeyIsHeldFindsKeypadTwins) {
    const struct {
        KeyCode held;
        KeyCode asked;
    } twins[] = {{KeypadEnter, 13},
                 {KeypadStar, '*'},
                 {KeypadPlus, '+'},
                 {KeypadMinus, '-'},
                 {KeypadPoint, '.'},
                 {KeypadSlash, '/'},
                 {KeypadDigit0, '0'},
                 {KeypadDigit0 + 9, '9'},
                 {KeypadInsert, KeyInsert},
                 {KeypadInsert + 1, KeyEnd},
                 {KeypadInsert + 2, KeyDown},
                 {KeypadInsert + 3, KeyPageDown},
                 {KeypadInsert + 4, KeyLeft},
                 {KeypadInsert + 5, 0x4C00},
                 {KeypadInsert + 6, KeyRight},
                 {KeypadInsert + 7, KeyHome},
                 {KeypadInsert + 8, KeyUp},
                 {KeypadInsert + 9, KeyPageUp},
                 {KeypadInsert + 10, KeyDelete}};
    // Each twin starts not held, is found both by its own code and by the asked code, and is
    // removed before the next one.
    for (const auto& t : twins) {
        SCOPED_TRACE(t.asked);
        EXPECT_EQ(key_is_held(t.asked), 0);
        held_key_add(t.held);
        EXPECT_EQ(key_is_held(t.asked), 1);
        EXPECT_EQ(key_is_held(t.held), 1);
        held_key_remove(t.held);
    }
    held_key_add(KeypadMinus);
    EXPECT_EQ(key_is_held(0x4A00), 0);  // scan 74 and 78 have no twin
    EXPECT_EQ(key_is_held('a'), 0);
}

TEST_F(KeyboardPipeline, HeldKeyRemoveKeepsTheOrder) {
    key_down('a');
    key_down('b');
    key_down('c');
    key_up('b');
    std::lock_guard<std::mutex> guard(keyboard_lock());
    EXPECT_EQ(keyboard_state.held.codes, (std::vector<KeyCode>{'a', 'c'}));
}

// Each key is held alone. f3 is 0x10 for every key but right Ctrl (0x11) and right Alt (0x12). The
// marker codes set the first byte's 0x10 and 0x80 bits, while Scroll Lock and Insert themselves
// set the second byte's.
TEST_F(KeyboardPipeline, StatusBytesFollowEveryHeldKey) {
    const struct {
        KeyCode code;
        int f1, f2, f3;
    } keys[] = {{KeyRightShift, 0x01, 0, 0x10},      {KeyLeftShift, 0x02, 0, 0x10},
                {KeyRightCtrl, 0x04, 0, 0x11},       {KeyLeftCtrl, 0x04, 0x01, 0x10},
                {KeyRightAlt, 0x08, 0, 0x12},        {KeyLeftAlt, 0x08, 0x02, 0x10},
                {MarkerScrollLockOn, 0x10, 0, 0x10}, {KeyNumLock, 0x20, 0, 0x10},
                {KeyCapsLock, 0x40, 0, 0x10},        {MarkerInsertModeOn, 0x80, 0, 0x10},
                {KeySysReq, 0, 0x04, 0x10},          {KeyPause, 0, 0x08, 0x10},
                {KeyScrollLock, 0, 0x10, 0x10},      {KeyInsert, 0, 0x80, 0x10}};
    for (const auto& k : keys) {
        SCOPED_TRACE(k.code);
        held_key_add(k.code);
        // Rewrites the status bytes from the held list before they are read.
        keyboard_flags_sync();
        EXPECT_EQ(status_byte(runtime::BiosKeyboardFlags1), k.f1);
        EXPECT_EQ(status_byte(runtime::BiosKeyboardFlags2), k.f2);
        EXPECT_EQ(status_byte(runtime::BiosKeyboardFlags3), k.f3);
        held_key_remove(k.code);
    }
}

// Forty store-and-take rounds carry the head well past the end of the ring; it must stay an even
// offset from 30 to 60, so it wraps.
TEST(KeyboardRing, WrapsFromSixtyToThirty) {
    input_test::reset_keyboard_world();
    for (int round = 0; round < 40; ++round) {
        ASSERT_TRUE(keyboard_ring_store(uint8_t(round), 1));
        uint8_t ch = 0, scan = 0;
        ASSERT_TRUE(keyboard_ring_take(ch, scan));
        EXPECT_EQ(ch, round);
        const uint8_t head = runtime::low_memory()[runtime::BiosKeyboardHead];
        EXPECT_TRUE(head >= 30 && head <= 60 && head % 2 == 0);
    }
    EXPECT_EQ(keyboard_ring_count(), 0);
}

// Fifteen stores leave the tail at offset 60 and the count at 15; the sixteenth is refused.
TEST(KeyboardRing, SixteenthKeyIsDropped) {
    input_test::reset_keyboard_world();
    for (int i = 0; i < 15; ++i) EXPECT_TRUE(keyboard_ring_store(uint8_t('a' + i), 0));
    EXPECT_FALSE(keyboard_ring_store('z', 0));
    EXPECT_EQ(keyboard_ring_count(), 15);
    EXPECT_EQ(runtime::low_memory()[runtime::BiosKeyboardTail], 60);
}

TEST(KeyEventRing, FullRingDropsTheOldestEvent) {
    // Appending Size events into a ring that keeps Size - 1 drops event 1, so the first take
    // returns 2.
    KeyEventRing ring;
    for (int i = 1; i <= KeyEventRing::Size; ++i) ring.append(i, 0);
    EXPECT_EQ(ring.count(), KeyEventRing::Size - 1);
    KeyEvent e{};
    ASSERT_TRUE(ring.take(e));
    EXPECT_EQ(e.code, 2);
}

TEST(ScanCodeQueue, StartsShowing0x81AndKeepsTheLastCode) {
    // A reset queue reads 0x81 before any code arrives; once it is empty, read keeps returning the
    // last code.
    ScanCodeQueue q;
    q.reset();
    EXPECT_EQ(q.read(), 0x81);
    q.queue(30);
    q.queue(30);  // same as the last: not queued again
    q.queue(158);
    EXPECT_EQ(q.count, 2);
    EXPECT_EQ(q.read(), 30);
    EXPECT_EQ(q.read(), 158);
    EXPECT_EQ(q.read(), 158);  // byte 0 stays the last code seen
}

TEST(ScanCodeQueue, FullQueueDropsTheOldestByte) {
    // The codes alternate 2, 1, 4, 1, ... so no two in a row match and none is skipped. Size + 1
    // of them drop the first 2, leaving 1 at the front.
    ScanCodeQueue q;
    q.reset();
    for (int i = 0; i < ScanCodeQueue::Size + 1; ++i) q.queue(uint8_t(i % 2 ? 1 : 2 + i % 200));
    EXPECT_EQ(q.count, ScanCodeQueue::Size);
    EXPECT_EQ(q.bytes[0], 1);
}

}  // namespace
