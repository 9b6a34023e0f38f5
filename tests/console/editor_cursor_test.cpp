// INPUT on graphics images, where frame production draws no text cursor: the editor draws
// its own, combined with the pixels by exclusive-or, while it waits for a key.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "console/input_fields.h"
#include "console/input_statement.h"
#include "console/print.h"
#include "input/keyboard_ring.h"
#include "process/startup.h"
#include "runtime/low_memory.h"
#include "runtime/nap.h"
#include "screen/fonts.h"
#include "screen/image_store.h"
#include "tests/support/poll.h"
#include "values/clock.h"
#include "values/string_ops.h"

namespace {

using test_support::eventually;

std::atomic<int64_t> clock_ms{0};
int64_t test_clock() {
    return clock_ms;
}

// INPUT of one SINGLE, with a newline at Enter, on a thread of its own; the test types.
class InputOnItsOwnThread {
public:
    InputOnItsOwnThread()
        : thread_([this] {
              console::input_targets[0] = &value_;
              console::input_types[0] = console::InputSingle;
              console::input_values(1, 1);
              done_ = true;
          }) {}
    // Enter until the statement ends, so that a failed check does not leave it waiting.
    ~InputOnItsOwnThread() {
        while (!done_) {
            input::keyboard_ring_store(13, 28);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        thread_.join();
    }
    bool done() const { return done_; }
    float value() const { return done_ ? value_ : -1; }

private:
    float value_ = -1;
    std::atomic<bool> done_{false};
    std::thread thread_;
};

class EditorCursor : public ::testing::Test {
protected:
    void SetUp() override {
        process::build_tables(0, nullptr);
        values::set_tick_source(test_clock);
    }
    void TearDown() override { values::set_tick_source(nullptr); }

    // A graphics image as the dest with the prompt "? " printed: the cursor starts in the
    // third character cell.
    void graphics_dest(int32_t mode, int32_t width, int32_t height) {
        screen::set_dest(screen::new_image(width, height, mode, 1));
        console::print_string(values::string_from_terminated_literal("? "), 0);
    }
    uint32_t pixel(int32_t x, int32_t y) {
        const screen::ImageRecord& d = *screen::dest_image();
        const size_t index = size_t(y) * d.width + x;
        if (d.bytes_per_pixel == 4)
            return runtime::shared_load(reinterpret_cast<const uint32_t*>(d.pixels) + index);
        return runtime::shared_load(d.pixels + index);
    }
    // Whether every pixel of the rectangle has `value`.
    bool rectangle_is(int32_t x, int32_t y, int32_t width, int32_t height, uint32_t value) {
        for (int32_t row = y; row < y + height; ++row)
            for (int32_t column = x; column < x + width; ++column)
                if (pixel(column, row) != value) return false;
        return true;
    }
    void type(uint8_t character, uint8_t scan) { input::keyboard_ring_store(character, scan); }
};

// A 16-colour screen: a steady block one 8 x 16 cell in size, in the foreground colour
// (15 over the background 0), following the print position and gone once a key is taken.
TEST_F(EditorCursor, SteadyCellBlockOnASixteenColourScreen) {
    graphics_dest(12, 64, 64);  // tall enough that Enter's new line does not scroll
    InputOnItsOwnThread input;
    ASSERT_TRUE(eventually([&] { return rectangle_is(16, 0, 8, 16, 15); }));
    EXPECT_TRUE(rectangle_is(24, 0, 8, 16, 0));
    EXPECT_TRUE(rectangle_is(16, 16, 8, 16, 0));

    type('5', 6);
    ASSERT_TRUE(eventually([&] { return rectangle_is(24, 0, 8, 16, 15); }));
    // The echo in the third cell is the plain glyph: the cursor was taken away first.
    const uint8_t* glyph = screen::glyph_pixels(16, '5');
    for (int32_t y = 0; y < 16; ++y)
        for (int32_t x = 0; x < 8; ++x)
            ASSERT_EQ(pixel(16 + x, y), glyph[y * 8 + x] ? 15u : 0u) << x << "," << y;

    type(13, 28);
    ASSERT_TRUE(eventually([&] { return input.done(); }));
    EXPECT_EQ(input.value(), 5.0f);
    EXPECT_TRUE(rectangle_is(24, 0, 8, 16, 0));  // nothing left where it waited
}

// 256-colour and 32-bit screens: one pixel wide, blinking with bit 9 of the millisecond
// clock; the alpha of a 32-bit pixel stays as it was.
TEST_F(EditorCursor, ThinBlinkingLineOnByteAndThirtyTwoBitScreens) {
    struct Case {
        int32_t mode;
        uint32_t drawn;  // an empty pixel (0) with the cursor over it
    };
    for (const Case c : {Case{13, 15}, Case{32, 0x00FFFFFF}}) {
        SCOPED_TRACE(c.mode);
        SetUp();
        clock_ms = 512;                 // bit 9 set: shown
        graphics_dest(c.mode, 64, 64);  // tall enough that Enter's new line does not scroll
        const int32_t cell_width = screen::font_width(screen::dest_image()->font);
        const int32_t cell_height = screen::font_height(screen::dest_image()->font);
        const int32_t x = 2 * cell_width;
        InputOnItsOwnThread input;
        ASSERT_TRUE(eventually([&] { return rectangle_is(x, 0, 1, cell_height, c.drawn); }));
        EXPECT_TRUE(rectangle_is(x + 1, 0, cell_width - 1, cell_height, 0));

        clock_ms = 1024;  // bit 9 clear: hidden
        runtime::ring_nappers();
        ASSERT_TRUE(eventually([&] { return rectangle_is(x, 0, 1, cell_height, 0); }));
        clock_ms = 1536;
        runtime::ring_nappers();
        ASSERT_TRUE(eventually([&] { return rectangle_is(x, 0, 1, cell_height, c.drawn); }));

        type(13, 28);
        ASSERT_TRUE(eventually([&] { return input.done(); }));
        EXPECT_TRUE(rectangle_is(x, 0, 1, cell_height, 0));
    }
}

}  // namespace
