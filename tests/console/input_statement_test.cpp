// The INPUT editor at keystroke level on the headless run time: keys go into the BIOS
// keyboard ring, the statement runs on this thread, and the screen cells and variables are
// read back afterwards.
#include "console/input_statement.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "console/input_fields.h"
#include "console/print.h"
#include "input/keyboard_ring.h"
#include "process/startup.h"
#include "runtime/errors.h"
#include "runtime/low_memory.h"
#include "runtime/nap.h"
#include "runtime/run_state.h"
#include "screen/image_store.h"
#include "tests/support/dest_row.h"
#include "values/basic_string.h"
#include "values/string_ops.h"
#include "values/string_store.h"

namespace {

using namespace std::chrono_literals;
using runtime::run_state;

struct Key {
    uint8_t character;
    uint8_t scan;
};
constexpr Key Enter{13, 28};
constexpr Key Backspace{8, 14};
constexpr Key Tab{9, 15};
constexpr Key UpArrow{0, 0x48};
constexpr Key Bell{7, 0};

std::vector<Key> keys_of(std::string_view text) {
    std::vector<Key> keys;
    for (char c : text) keys.push_back({uint8_t(c), 0});
    return keys;
}

std::vector<Key> operator+(std::vector<Key> a, const std::vector<Key>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Types keys into the BIOS keyboard ring as the key intake does, waiting for room when
// the ring is full.
class KeyFeeder {
public:
    explicit KeyFeeder(std::vector<Key> keys)
        : thread_([this, keys = std::move(keys)] {
              for (const Key& key : keys) {
                  while (!input::keyboard_ring_store(key.character, key.scan)) {
                      if (stop_) return;
                      std::this_thread::sleep_for(1ms);
                  }
              }
          }) {}
    ~KeyFeeder() {
        stop_ = true;
        thread_.join();
    }

private:
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

struct Screen {
    std::vector<uint8_t> cells;
    int32_t column;
    int32_t row;
    bool operator==(const Screen&) const = default;
};

Screen screen_now() {
    const screen::ImageRecord* dest = screen::dest_image();
    const uint8_t* p = dest->pixels;
    return {std::vector<uint8_t>(p, p + dest->width * dest->height * 2), dest->cursor_column,
            dest->cursor_row};
}

using test_support::dest_row_text;

class InputStatement : public ::testing::Test {
protected:
    void SetUp() override { fresh(); }

    // A clean screen with the prompt "? " printed on the first row. The tables are built
    // once per test; later scenarios clear the screen with a form feed (CLS), which leaves
    // it exactly as start-up made it.
    void fresh() {
        if (!built_)
            process::build_tables(0, nullptr);
        else
            console::print_string(values::string_from_terminated_literal("\f"), 0);
        built_ = true;
        console::print_string(values::string_from_terminated_literal("? "), 0);
    }
    bool built_ = false;

    // Runs INPUT for the targets set up in the tables with `keys` typed.
    void run_input(int32_t count, uint8_t newline, std::vector<Key> keys) {
        KeyFeeder feeder(std::move(keys));
        console::input_values(count, newline);
    }

    // One SINGLE variable typed into on a fresh screen.
    Screen single_after(std::vector<Key> keys, float* value = nullptr) {
        fresh();
        float target = -1;
        console::input_targets[0] = &target;
        console::input_types[0] = console::InputSingle;
        run_input(1, 0, keys + std::vector<Key>{Enter});
        if (value) *value = target;
        return screen_now();
    }
};

TEST_F(InputStatement, TypedDigitsEchoAndEnterEndsTheLine) {
    float target = 5;
    console::input_targets[0] = &target;
    console::input_types[0] = console::InputSingle;
    run_input(1, 1, keys_of("123") + std::vector<Key>{Enter});
    EXPECT_EQ(target, 123.0f);
    EXPECT_EQ(dest_row_text(1), "? 123");
    EXPECT_EQ(screen::dest_image()->cursor_row, 2);
    EXPECT_EQ(screen::dest_image()->cursor_column, 1);
    EXPECT_EQ(screen::dest_image()->cursor_visible, 0);
}

TEST_F(InputStatement, NewlineZeroLeavesTheCursorAfterTheText) {
    float target = 0;
    console::input_targets[0] = &target;
    console::input_types[0] = console::InputSingle;
    run_input(1, 0, keys_of("42") + std::vector<Key>{Enter});
    EXPECT_EQ(target, 42.0f);
    EXPECT_EQ(screen::dest_image()->cursor_row, 1);
    EXPECT_EQ(screen::dest_image()->cursor_column, 5);
}

TEST_F(InputStatement, RefusedKeysLeaveTheScreenExactlyAsBefore) {
    float value = 0;
    const Screen expected = single_after(keys_of("12"), &value);
    EXPECT_EQ(value, 12.0f);
    for (const char* refused : {"x", "+", " ", ",", "\"", "&"}) {
        float typed = 0;
        EXPECT_EQ(single_after(keys_of(std::string("12") + refused), &typed), expected) << refused;
        EXPECT_EQ(typed, 12.0f) << refused;
    }
    // Refused in the middle of typing, with more accepted keys after it.
    EXPECT_EQ(single_after(keys_of("1x2")), expected);
    EXPECT_EQ(single_after(keys_of("1.2.")), single_after(keys_of("1.2")));
    EXPECT_EQ(single_after(keys_of("05")), single_after(keys_of("0")));
}

TEST_F(InputStatement, BackspaceTakesBackTheLastCharacter) {
    float value = 0;
    EXPECT_EQ(single_after(keys_of("12") + std::vector<Key>{Backspace}, &value),
              single_after(keys_of("1")));
    single_after(keys_of("12") + std::vector<Key>{Backspace}, &value);
    EXPECT_EQ(value, 1.0f);
    // On an empty line it does nothing.
    EXPECT_EQ(single_after(std::vector<Key>{Backspace} + keys_of("5"), &value),
              single_after(keys_of("5")));
    EXPECT_EQ(value, 5.0f);
}

TEST_F(InputStatement, ExtendedKeysAndIgnoredControlsChangeNothing) {
    const Screen expected = single_after(keys_of("12"));
    float value = 0;
    const std::vector<Key> noise{UpArrow, {10, 0}, {11, 0}, {12, 0},
                                 {28, 0}, {29, 0}, {30, 0}, {31, 0}};
    EXPECT_EQ(single_after(keys_of("1") + noise + keys_of("2"), &value), expected);
    EXPECT_EQ(value, 12.0f);
}

TEST_F(InputStatement, BellLeavesTheLineUnchanged) {
    float value = 0;
    EXPECT_EQ(single_after(keys_of("1") + std::vector<Key>{Bell} + keys_of("2"), &value),
              single_after(keys_of("12")));
    EXPECT_EQ(value, 12.0f);
}

TEST_F(InputStatement, LoneMinusStoresZero) {
    float value = 7;
    single_after(keys_of("-"), &value);
    EXPECT_EQ(value, 0.0f);
    EXPECT_EQ(dest_row_text(1), "? -");
}

TEST_F(InputStatement, TabTypesSpacesToTheNextMultipleOfEight) {
    values::BasicString* s = values::string_new(0, 0);
    console::input_targets[0] = s;
    console::input_types[0] = console::InputString;
    run_input(1, 0,
              keys_of("ab") + std::vector<Key>{Tab} + keys_of("c") + std::vector<Key>{Tab, Enter});
    EXPECT_EQ(std::string(reinterpret_cast<char*>(s->text), size_t(s->length)), "ab      c       ");
    EXPECT_EQ(screen::dest_image()->cursor_column, 3 + 16);
}

TEST_F(InputStatement, LineStopsGrowingAt255Characters) {
    values::BasicString* s = values::string_new(0, 0);
    console::input_targets[0] = s;
    console::input_types[0] = console::InputString;
    std::vector<Key> keys(32, Tab);  // 256 spaces
    run_input(1, 0, keys + keys_of("x") + std::vector<Key>{Enter});
    EXPECT_EQ(s->length, 255);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(s->text), size_t(s->length)),
              std::string(255, ' '));
    // "? " and 255 characters: 257 cells, so the cursor is on row 4, column 18.
    EXPECT_EQ(screen::dest_image()->cursor_row, 4);
    EXPECT_EQ(screen::dest_image()->cursor_column, 18);
}

TEST_F(InputStatement, CommaStartsTheNextVariableAndIsRefusedAfterTheLast) {
    int16_t a = 9;
    values::BasicString* b = values::string_new(0, 0);
    console::input_targets[0] = &a;
    console::input_types[0] = console::InputInteger;
    console::input_targets[1] = b;
    console::input_types[1] = console::InputString;
    run_input(2, 1, keys_of("-32768,\"x,y\",z") + std::vector<Key>{Enter});
    EXPECT_EQ(a, -32768);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(b->text), size_t(b->length)), "x,y");
    EXPECT_EQ(dest_row_text(1), "? -32768,\"x,y\"");
}

TEST_F(InputStatement, QuotedDigitsStoreTheNumber) {
    float value = 0;
    EXPECT_EQ(single_after(keys_of("\"12\"3"), &value), single_after(keys_of("\"12\"")));
    EXPECT_EQ(value, 12.0f);
}

TEST_F(InputStatement, IntegerLimitsAndRadixForms) {
    int16_t v = 0;
    console::input_targets[0] = &v;
    console::input_types[0] = console::InputInteger;
    run_input(1, 0, keys_of("32768") + std::vector<Key>{Enter});
    EXPECT_EQ(v, 3276);
    fresh();
    run_input(1, 0, keys_of("&HFFFF") + std::vector<Key>{Enter});
    EXPECT_EQ(v, -1);
}

TEST_F(InputStatement, TargetsAreClearedFirst) {
    double d = 3.5;
    int32_t kept = 77;
    values::BasicString* s = values::string_new(0, 0);
    values::string_assign(s, values::string_from_terminated_literal("old"));
    uint8_t buffer[4] = {'a', 'b', 'c', 'd'};
    values::BasicString* fixed = values::string_over_buffer(buffer, 4, 0);
    console::input_targets[0] = &d;
    console::input_types[0] = console::InputDouble;
    console::input_targets[1] = s;
    console::input_types[1] = console::InputString;
    console::input_targets[2] = fixed;
    console::input_types[2] = console::InputString;
    console::input_targets[3] = &kept;
    console::input_types[3] = console::InputLong | console::InputNoStore;
    run_input(4, 1, {Enter});
    EXPECT_EQ(d, 0.0);
    EXPECT_EQ(s->length, 0);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), 4), "    ");
    EXPECT_EQ(kept, 77);
}

// The extended type's nominal 256 bits would be 32 bytes; its storage is a long double, and
// clearing or storing must not pass it.
TEST_F(InputStatement, ExtendedTargetsAreClearedAndStoredWithinTheirStorage) {
    struct {
        long double value;
        uint8_t after[32];
    } target;
    std::memset(&target, 0xAA, sizeof target);
    console::input_targets[0] = &target.value;
    console::input_types[0] = console::InputExtended;
    run_input(1, 1, {Enter});
    EXPECT_EQ(target.value, 0.0L);
    for (uint8_t b : target.after) EXPECT_EQ(b, 0xAA);
    fresh();
    run_input(1, 1, keys_of("2.5") + std::vector<Key>{Enter});
    EXPECT_EQ(target.value, 2.5L);
    for (uint8_t b : target.after) EXPECT_EQ(b, 0xAA);
}

// The target tables hold 1024 variables; a count of none or beyond them has no variables to
// read into, so it is an illegal function call and nothing is touched.
TEST_F(InputStatement, ACountOutsideTheTablesIsIllegal) {
    for (const int32_t count : {0, -1, console::InputTargetCapacity + 1}) {
        runtime::run_state_reset();
        float value = 4;
        console::input_targets[0] = &value;
        console::input_types[0] = console::InputSingle;
        const Screen before = screen_now();
        run_input(count, 1, {Enter});  // an Enter, so a statement that does run comes back
        input::keyboard_ring_reset();
        EXPECT_EQ(run_state.error_code, 5) << count;
        EXPECT_EQ(value, 4.0f) << count;
        EXPECT_EQ(screen_now(), before) << count;
    }
}

TEST_F(InputStatement, FixedLengthStringTakesNoMoreThanItsLength) {
    uint8_t buffer[3] = {};
    values::BasicString* fixed = values::string_over_buffer(buffer, 3, 0);
    console::input_targets[0] = fixed;
    console::input_types[0] = console::InputString;
    run_input(1, 0, keys_of("ab") + std::vector<Key>{Enter});
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), 3), "ab ");
    fresh();
    run_input(1, 0, keys_of("abcde") + std::vector<Key>{Enter});
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), 3), "abc");
    EXPECT_EQ(dest_row_text(1), "? abc");
}

TEST_F(InputStatement, LineInputKeepsCommasAndQuotes) {
    values::BasicString* s = values::string_new(0, 0);
    console::input_targets[0] = s;
    console::input_types[0] = console::InputString | console::InputLineInput;
    run_input(1, 1, keys_of("a, \"b\" ,c") + std::vector<Key>{Enter});
    EXPECT_EQ(std::string(reinterpret_cast<char*>(s->text), size_t(s->length)), "a, \"b\" ,c");
    EXPECT_EQ(console::input_types[0], console::InputLineMode);
}

TEST_F(InputStatement, ARefusedKeyAtTheRightEdgeKeepsTheWrap) {
    // 78 characters fill row 1 after "? ". The comma is refused (one variable), and the
    // next accepted key must go to row 2, not over column 80.
    values::BasicString* s = values::string_new(0, 0);
    console::input_targets[0] = s;
    console::input_types[0] = console::InputString;
    const std::string text(78, '7');
    run_input(1, 0, keys_of(text + ",9") + std::vector<Key>{Enter});
    EXPECT_EQ(dest_row_text(1), "? " + text);
    EXPECT_EQ(dest_row_text(2), "9");
    EXPECT_EQ(s->length, 79);
}

TEST_F(InputStatement, PendingErrorDoesNothing) {
    float value = 4;
    console::input_targets[0] = &value;
    console::input_types[0] = console::InputSingle;
    run_state.error_code = 5;
    const Screen before = screen_now();
    console::input_values(1, 1);
    EXPECT_EQ(value, 4.0f);
    EXPECT_EQ(screen_now(), before);
}

// The exit sequence stops INPUT while it waits for the key after "12": it returns then (not
// before), keeps what was typed, and leaves everything as it stood, since the process ends.
TEST_F(InputStatement, StopRequestReturnsAtOnce) {
    float value = 4;
    console::input_targets[0] = &value;
    console::input_types[0] = console::InputSingle;
    const int32_t slots_before = screen::image_store.slots_used;
    std::atomic<bool> stop_sent{false};
    std::atomic<bool> returned{false};
    KeyFeeder feeder(keys_of("12"));
    std::thread stopper([&] {
        auto deadline = std::chrono::steady_clock::now() + 5s;
        while (dest_row_text(1) != "? 12" && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(1ms);
        stop_sent = true;
        run_state.stop_requested = 1;
        runtime::ring_nappers();  // as the exit sequence does
        // A statement deaf to the stop gets an Enter in the end, and then fails the checks
        // below instead of hanging the test.
        deadline = std::chrono::steady_clock::now() + 5s;
        while (!returned && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(1ms);
        if (!returned) input::keyboard_ring_store(Enter.character, Enter.scan);
    });
    console::input_values(1, 1);
    const bool returned_after_the_stop = stop_sent;
    returned = true;
    stopper.join();
    EXPECT_TRUE(returned_after_the_stop);
    EXPECT_EQ(value, 12.0f);
    // No clean-up: no line end, the cursor still shown, both copies of the screen kept.
    EXPECT_EQ(dest_row_text(1), "? 12");
    EXPECT_EQ(screen::dest_image()->cursor_row, 1);
    EXPECT_EQ(screen::dest_image()->cursor_column, 5);
    EXPECT_EQ(screen::dest_image()->cursor_visible, 1);
    EXPECT_EQ(screen::image_store.slots_used, slots_before + 2);
    EXPECT_EQ(screen::image_store.free_top, -1);
}

TEST_F(InputStatement, FramesOffBeforeAskForOneLastFrame) {
    float value = 0;
    console::input_targets[0] = &value;
    console::input_types[0] = console::InputSingle;
    run_state.auto_display = 0;
    // Stands in for frame production: answers the one-more-frame request.
    std::atomic<bool> asked{false};
    std::thread frames([&] {
        while (run_state.auto_display != -1) std::this_thread::sleep_for(1ms);
        asked = true;
        run_state.auto_display = 0;
    });
    run_input(1, 1, keys_of("1") + std::vector<Key>{Enter});
    frames.join();
    EXPECT_TRUE(asked);
    EXPECT_EQ(run_state.auto_display, 0);
}

TEST_F(InputStatement, SourceIsRestoredAndTheCopiesAreFreed) {
    float value = 0;
    console::input_targets[0] = &value;
    console::input_types[0] = console::InputSingle;
    const int32_t source = screen::source_handle();
    const int32_t slots_before = screen::image_store.slots_used;
    run_input(1, 1, keys_of("1") + std::vector<Key>{Enter});
    EXPECT_EQ(screen::source_handle(), source);
    // The two copies went back to the free-slot stack: the next image reuses one.
    EXPECT_EQ(screen::image_store.free_top, 1);
    EXPECT_EQ(screen::image_store.slots_used, slots_before + 2);
}

}  // namespace
