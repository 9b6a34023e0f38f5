// Start-up seeding of the keyboard state from the real keyboard and the housekeeping
// thread's lock-key following.
#include "input/lock_keys.h"

#include <cstdlib>

#include "input/keyboard_flags.h"
#include "keyboard_fixture.h"

namespace {

using namespace input;
using input_test::status_byte;

// Reads the held codes under keyboard_lock and returns them by value, so each comparison works on
// a copy taken while the lock was held.
std::vector<KeyCode> held_codes() {
    std::lock_guard<std::mutex> guard(keyboard_lock());
    return keyboard_state.held.codes;
}

using LockKeys = input_test::KeyboardTest;

// Seeding puts the Scroll Lock marker first, then the keys down in field order (left shift before
// right alt), then Caps Lock and Num Lock. In the BIOS flags byte that is 0x10 Scroll Lock, 0x02
// left shift, 0x08 Alt, 0x20 Num Lock and 0x40 Caps Lock.
TEST_F(LockKeys, SeedingAddsLockKeysAndKeysDownInOrder) {
    platform::KeysDown down{};
    down.left_shift = true;
    down.right_alt = true;
    keyboard_seed(platform::LockKeys{true, true, true}, down);
    EXPECT_EQ(held_codes(), (std::vector<KeyCode>{MarkerScrollLockOn, KeyLeftShift, KeyRightAlt,
                                                  KeyCapsLock, KeyNumLock}));
    EXPECT_EQ(status_byte(runtime::BiosKeyboardFlags1), 0x10 | 0x02 | 0x08 | 0x20 | 0x40);
    EXPECT_EQ(status_byte(runtime::BiosKeyboardFlags3), 0x12);
    EXPECT_TRUE(input_test::drain_events().empty());  // seeded presses are not key hits
    EXPECT_TRUE(input_test::drain_ring().empty());
}

TEST_F(LockKeys, StartingWithCapsLockOnHoldsIt) {
    keyboard_seed(platform::LockKeys{true, false, false}, platform::KeysDown{});
    EXPECT_EQ(key_is_held(KeyCapsLock), 1);
    EXPECT_EQ(status_byte(runtime::BiosKeyboardFlags1), 0x40);
}

// From the fixture's all-off state every indicator differs, so each is pressed. Only Caps Lock
// (58) and Num Lock (69) reach the scan-code queue; Scroll Lock sets just the held marker.
TEST_F(LockKeys, FollowingCorrectsEachDifference) {
    follow_lock_keys(platform::LockKeys{true, true, true});
    EXPECT_EQ(key_is_held(KeyCapsLock), 1);
    EXPECT_EQ(key_is_held(KeyNumLock), 1);
    EXPECT_EQ(key_is_held(MarkerScrollLockOn), 1);
    EXPECT_EQ(status_byte(runtime::BiosKeyboardFlags1), 0x70);
    EXPECT_EQ(input_test::queued_scan_codes(), (std::vector<int>{58, 69}));

    // Caps Lock and Scroll Lock go off and Num Lock stays on. Events are signed codes, positive
    // for a press and negative for a release, so the drained list holds the first call's two
    // presses and then the Caps Lock release; the Scroll Lock marker adds none.
    follow_lock_keys(platform::LockKeys{false, true, false});
    EXPECT_EQ(key_is_held(KeyCapsLock), 0);
    EXPECT_EQ(key_is_held(MarkerScrollLockOn), 0);
    EXPECT_EQ(status_byte(runtime::BiosKeyboardFlags1), 0x20);
    EXPECT_EQ(input_test::drain_events(),
              (std::vector<int32_t>{KeyCapsLock, KeyNumLock, -KeyCapsLock}));
    follow_lock_keys(platform::LockKeys{false, true, false});  // nothing differs
    EXPECT_TRUE(input_test::drain_events().empty());
}

// A program that sets Caps Lock through 0x417 keeps it while the indicator does not change;
// the user's next press of the key (a change of the indicator) decides again.
TEST_F(LockKeys, AToggleTheProgramSetStaysUntilTheIndicatorChanges) {
    keyboard_flags_poke(0x40);
    // The indicator still reads off, as on the last reading, so the Caps Lock the poke set stays
    // held.
    follow_lock_keys(platform::LockKeys{false, false, false});
    EXPECT_EQ(key_is_held(KeyCapsLock), 1);
    follow_lock_keys(platform::LockKeys{true, false, false});  // the user turns it on
    EXPECT_EQ(key_is_held(KeyCapsLock), 1);
    follow_lock_keys(platform::LockKeys{false, false, false});  // and off
    EXPECT_EQ(key_is_held(KeyCapsLock), 0);
    EXPECT_EQ(status_byte(runtime::BiosKeyboardFlags1), 0);
    keyboard_flags_poke(0x10);  // Scroll Lock likewise
    follow_lock_keys(platform::LockKeys{false, false, false});
    EXPECT_EQ(key_is_held(MarkerScrollLockOn), 1);
}

// Left Alt and Right Shift are held, but the focus report lists only Right Shift. Left Alt is
// released and the flags drop to 0x01, and a later 'a' reaches the ring as plain 'a' with scan
// code 30.
TEST_F(LockKeys, ModifiersLetGoElsewhereAreReleasedOnFocus) {
    key_down(KeyLeftAlt);
    key_down(KeyRightShift);
    platform::KeysDown down{};
    down.right_shift = true;
    release_stale_modifiers(down);
    EXPECT_EQ(held_codes(), std::vector<KeyCode>{KeyRightShift});
    EXPECT_EQ(status_byte(runtime::BiosKeyboardFlags1), 0x01);
    key_down('a');
    EXPECT_EQ(input_test::drain_ring(), (std::vector<std::pair<int, int>>{{'a', 30}}));
}

TEST_F(LockKeys, WithoutADisplayEverythingReadsAsOff) {
    // Runs only where DISPLAY is unset. There both platform queries must report every lock and key
    // as off.
    if (std::getenv("DISPLAY") != nullptr) GTEST_SKIP() << "a display is present";
    const platform::LockKeys locks = platform::lock_key_state();
    const platform::KeysDown down = platform::keys_down();
    EXPECT_FALSE(locks.caps_lock || locks.num_lock || locks.scroll_lock);
    EXPECT_FALSE(down.left_shift || down.right_ctrl || down.scroll_lock);
}

}  // namespace
