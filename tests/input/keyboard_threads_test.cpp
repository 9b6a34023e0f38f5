// The keyboard pipeline fed from two threads at once, as the window thread (key events)
// and the housekeeping thread (lock keys) do, while a third thread reads the keyboard ring as
// INKEY$ does. Run under ThreadSanitizer in CI.
#include <algorithm>
#include <atomic>
#include <random>
#include <thread>

#include "input/keyboard_flags.h"
#include "input/lock_keys.h"
#include "keyboard_fixture.h"
#include "runtime/run_state.h"

namespace {

using namespace input;

// Modifiers, lock keys, keypad codes, extended keys and characters, Pause and Break included.
const KeyCode Pool[] = {KeyLeftShift,
                        KeyRightShift,
                        KeyLeftCtrl,
                        KeyRightCtrl,
                        KeyLeftAlt,
                        KeyRightAlt,
                        KeyCapsLock,
                        KeyNumLock,
                        KeyScrollLock,
                        KeyPause,
                        KeyBreak,
                        KeypadDigit0,
                        KeypadDigit0 + 5,
                        KeypadEnter,
                        KeypadSlash,
                        KeypadInsert,
                        KeypadDelete,
                        KeyInsert,
                        KeyUp,
                        KeyF1,
                        KeyF11,
                        KeyDelete,
                        'a',
                        'Z',
                        '1',
                        13,
                        9,
                        27,
                        0,
                        200};

void check_ring_offsets() {
    const uint8_t* mem = runtime::low_memory();
    for (uint32_t address : {runtime::BiosKeyboardHead, runtime::BiosKeyboardTail}) {
        const uint8_t offset = runtime::shared_load(&mem[address]);
        ASSERT_TRUE(offset >= 30 && offset <= 60 && offset % 2 == 0) << int(offset);
    }
}

void check_held_set_unique() {
    std::lock_guard<std::mutex> guard(keyboard_lock());
    std::vector<KeyCode> codes = keyboard_state.held.codes;
    std::sort(codes.begin(), codes.end());
    ASSERT_EQ(std::adjacent_find(codes.begin(), codes.end()), codes.end());
}

TEST(KeyboardThreads, RandomPressesFromTwoThreadsKeepTheStateConsistent) {
    input_test::reset_keyboard_world();
    std::atomic<int> feeders_running{2};

    auto feeder = [&](unsigned seed, bool lock_keys) {
        std::mt19937 rng(seed);
        std::uniform_int_distribution<size_t> pick(0, std::size(Pool) - 1);
        for (int i = 0; i < 20000; ++i) {
            const KeyCode code = Pool[pick(rng)];
            switch (rng() % 4) {
                case 0:
                case 1:
                    key_down(code);
                    break;
                case 2:
                    key_up(code);
                    break;
                default:
                    if (lock_keys) {
                        // What the housekeeping thread does on its lock-key cycles.
                        follow_lock_keys(
                            platform::LockKeys{bool(rng() & 1), bool(rng() & 2), bool(rng() & 4)});
                    } else {
                        held_key_add(code);
                        keyboard_flags_sync();
                    }
            }
            if (i % 1000 == 0) check_held_set_unique();
        }
        --feeders_running;
    };

    std::thread window(feeder, 1u, false);
    std::thread housekeeping(feeder, 2u, true);
    long taken = 0;
    while (feeders_running > 0) {
        uint8_t ch = 0, scan = 0;
        if (keyboard_ring_take(ch, scan)) ++taken;
        check_ring_offsets();
        (void)key_is_held('a');
        (void)runtime::shared_load(&runtime::low_memory()[runtime::BiosKeyboardFlags1]);
    }
    window.join();
    housekeeping.join();
    check_ring_offsets();
    check_held_set_unique();

    // Whatever the random presses left behind (a pause, held modifiers, a full ring), the
    // pipeline still works: with the ring drained and the keys let go, a letter arrives.
    (void)taken;  // may be 0 when the feeders kept the reader from ever seeing a key
    runtime::run_state.pause_state = 0;
    for (KeyCode code : Pool) key_up(code);
    uint8_t ch = 0, scan = 0;
    while (keyboard_ring_take(ch, scan)) {
    }
    key_down('a');
    ASSERT_TRUE(keyboard_ring_take(ch, scan));
    EXPECT_EQ(ch, 'a');
    EXPECT_EQ(scan, 30);
}

}  // namespace
