// END on the headless run time with the real housekeeping thread: the prompt on the bottom
// row, earlier keys discarded, and the process end with its exit code.
#include "process/end_program.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "console/print.h"
#include "input/keyboard_ring.h"
#include "process/startup.h"
#include "runtime/errors.h"
#include "runtime/low_memory.h"
#include "runtime/process_exit.h"
#include "runtime/run_state.h"
#include "screen/fonts.h"
#include "screen/image_store.h"
#include "screen/screen_mode.h"
#include "tests/support/poll.h"
#include "values/string_ops.h"

namespace {

using namespace std::chrono_literals;
using runtime::run_state;

using test_support::eventually;

std::atomic<int> exit_code{-1};
std::atomic<bool> routine_at_end{false};

// Puts one key into the BIOS keyboard ring as the key intake does.
void type_key(uint8_t character, uint8_t scan) {
    input::keyboard_ring_store(character, scan);
}

std::string display_row(int32_t row) {
    const screen::ImageRecord* page = screen::display_image();
    std::string text;
    for (int32_t c = 0; c < page->width; ++c)
        text += char(runtime::shared_load(&page->pixels[((row - 1) * page->width + c) * 2]));
    return text;
}

// A program that prints three lines, leaves junk on row 25 and two keys in the ring, and
// stops frames before END.
void program_ending_mid_screen() {
    for (const char* line : {"10: 0", "10: 10", "10: 20"})
        console::print_string(values::string_from_terminated_literal(line), 1);
    screen::ImageRecord* dest = screen::dest_image();
    for (int32_t c = 0; c < dest->width; ++c)
        runtime::shared_store(&dest->pixels[(24 * dest->width + c) * 2], uint8_t('Z'));
    type_key('a', 30);
    type_key(13, 28);
    run_state.auto_display = 0;
    routine_at_end = true;
    process::end_program();
}

class EndProgram : public ::testing::Test {
protected:
    void SetUp() override {
        runtime::set_message_box_handler(
            [](const char*, const char*, uint32_t) { return runtime::IDOK; });
        runtime::set_process_exit_hook([](int code) { exit_code = code; });
        process::start_headless(0, nullptr, program_ending_mid_screen);
        // END turns frames back on once the prompt is shown and earlier keys are gone.
        ASSERT_TRUE(eventually([] { return routine_at_end && run_state.auto_display == 1; }));
    }
};

TEST_F(EndProgram, PromptIsAloneOnTheBottomRowAndAKeyEndsWithCodeZero) {
    EXPECT_EQ(display_row(25), "Press any key to continue" + std::string(55, ' '));
    EXPECT_EQ(display_row(3).substr(0, 6), "10: 20");
    EXPECT_EQ(display_row(4), std::string(80, ' '));

    // The keys typed before the prompt were discarded: nothing ends the wait yet.
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(exit_code, -1);
    EXPECT_EQ(run_state.break_requested, 0);

    type_key('q', 16);
    ASSERT_TRUE(eventually([] { return exit_code != -1; }));
    EXPECT_EQ(exit_code, 0);
    EXPECT_EQ(run_state.break_requested, 1);
    EXPECT_EQ(run_state.threads_parked, 3);
}

TEST_F(EndProgram, ClosingTheWindowAtThePromptEndsWithCodeZeroWithoutAKey) {
    run_state.exit_request = 1;
    ASSERT_TRUE(eventually([] { return exit_code != -1; }));
    EXPECT_EQ(exit_code, 0);
    EXPECT_EQ(run_state.break_requested, 0);
    EXPECT_EQ(run_state.threads_parked, 3);
}

// A graphics screen whose font has no cell height (a loaded proportional font as the font
// tables hold it): END counts its rows as PRINT does, one pixel row each, instead of
// dividing by zero.
void program_on_a_screen_with_a_heightless_font() {
    screen::screen_set(13, 0, 0, 0, 0, screen::ScreenModeGiven);
    static screen::LoadedFont loaded_font_object{};
    screen::fonts.object[32] = &loaded_font_object;
    screen::fonts.width[32] = 0;
    screen::fonts.height[32] = 0;
    screen::font_set(32, 0, 0);
    run_state.auto_display = 0;
    routine_at_end = true;
    process::end_program();
}

TEST(EndProgramOnGraphics, AFontWithoutHeightStillGivesTheBottomRow) {
    runtime::set_message_box_handler(
        [](const char*, const char*, uint32_t) { return runtime::IDOK; });
    runtime::set_process_exit_hook([](int code) { exit_code = code; });
    process::start_headless(0, nullptr, program_on_a_screen_with_a_heightless_font);
    ASSERT_TRUE(eventually([] { return routine_at_end && run_state.auto_display == 1; }));
    const screen::ImageRecord* dest = screen::dest_image();
    EXPECT_EQ(run_state.error_code, 0);
    EXPECT_EQ(dest->view_top, 200);
    EXPECT_EQ(dest->view_bottom, 200);
    type_key('q', 16);
    ASSERT_TRUE(eventually([] { return exit_code != -1; }));
    EXPECT_EQ(exit_code, 0);
}

}  // namespace
