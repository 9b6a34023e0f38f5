// INKEY$ over the BIOS keyboard ring: plain and extended keys, the ring's wrap, and the pacing
// of empty polls (a loop that only waits naps, a loop that works never does).
#include <chrono>

#include "runtime/low_memory.h"
#include "runtime/nap.h"
#include "string_test_support.h"

namespace {

using namespace string_test;
using values::BasicString;

class Inkey : public StringStoreTest {
protected:
    void SetUp() override {
        StringStoreTest::SetUp();
        ring()[runtime::BiosKeyboardHead - 0x400] = 30;
        ring()[runtime::BiosKeyboardTail - 0x400] = 30;
    }
    static uint8_t* ring() { return runtime::low_memory() + 0x400; }
    static void type(uint8_t character, uint8_t scan_code) {
        uint8_t tail = ring()[0x1C];
        ring()[tail] = character;
        ring()[tail + 1] = scan_code;
        tail = uint8_t(tail + 2);
        ring()[0x1C] = tail == 62 ? 30 : tail;
    }
};

TEST_F(Inkey, AnEmptyRingGivesTheEmptyString) {
    BasicString* key = values::inkey_read();
    EXPECT_EQ(key->length, 0);
    EXPECT_TRUE(key->temporary);
}

TEST_F(Inkey, PlainAndExtendedKeys) {
    type('a', 0x1E);
    type(0, 0x48);     // Up arrow
    type(0xE0, 0x48);  // a character byte other than 0 keeps only the character
    EXPECT_EQ(text_of(values::inkey_read()), "a");
    EXPECT_EQ(text_of(values::inkey_read()), std::string("\0\x48", 2));
    EXPECT_EQ(text_of(values::inkey_read()), "\xE0");
    EXPECT_EQ(values::inkey_read()->length, 0);
}

TEST_F(Inkey, TheHeadWrapsFromTheLastSlotToTheFirst) {
    ring()[0x1A] = 60;
    ring()[0x1C] = 60;
    type('z', 0x2C);
    EXPECT_EQ(ring()[0x1C], 30);
    EXPECT_EQ(text_of(values::inkey_read()), "z");
    EXPECT_EQ(ring()[0x1A], 30);
}

// A program waiting for a key in `DO: k$ = INKEY$: LOOP WHILE k$ = ""` must not keep a
// processor busy: back-to-back empty polls nap (up to a millisecond each, or until a key
// rings), where a spinning loop would not nap at all. Counted, not timed: only a preemption
// in the instant between two polls could spare one its nap.
TEST_F(Inkey, ATightLoopOverAnEmptyRingNapsInsteadOfSpinning) {
    constexpr int Polls = 100;
    const uint64_t naps_before = runtime::naps_begun();
    for (int i = 0; i < Polls; ++i) {
        const int32_t mark = values::temp_count();
        EXPECT_EQ(values::inkey_read()->length, 0);
        values::string_release_temps(mark, 0);
    }
    // The first poll finds no empty poll just before it; nearly all the others nap.
    EXPECT_GE(runtime::naps_begun() - naps_before, uint64_t(Polls / 2));

    // A key that waits is read at once, without a nap.
    type('k', 0x25);
    const uint64_t naps_at_key = runtime::naps_begun();
    EXPECT_EQ(text_of(values::inkey_read()), "k");
    EXPECT_EQ(runtime::naps_begun(), naps_at_key);
}

// A loop that works between its polls (here 50 microseconds of it, a busy wait that no load
// can shorten) is not waiting for a key and must run at full speed: none of its polls naps.
TEST_F(Inkey, ALoopThatWorksBetweenItsPollsNeverNaps) {
    using Clock = std::chrono::steady_clock;
    const uint64_t naps_before = runtime::naps_begun();
    for (int i = 0; i < 100; ++i) {
        const auto work_until = Clock::now() + std::chrono::microseconds(50);
        while (Clock::now() < work_until) {
        }
        const int32_t mark = values::temp_count();
        EXPECT_EQ(values::inkey_read()->length, 0);
        values::string_release_temps(mark, 0);
    }
    EXPECT_EQ(runtime::naps_begun(), naps_before);
}

TEST_F(Inkey, APendingErrorGivesTheEmptyStringAndLeavesTheRing) {
    type('a', 0x1E);
    runtime::run_state.error_code = 5;
    EXPECT_EQ(values::inkey_read()->length, 0);
    EXPECT_EQ(ring()[0x1A], 30);
}

}  // namespace
