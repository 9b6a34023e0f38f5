// Frames of the headless run time: the housekeeping thread produces them from what the
// program thread writes, and the caller takes them as the window would.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "display/frame_ring.h"
#include "process/startup.h"
#include "runtime/low_memory.h"
#include "runtime/park.h"
#include "runtime/run_state.h"
#include "screen/fonts.h"
#include "screen/image_store.h"

namespace {

using namespace std::chrono_literals;

// The program: a white 'H' on blue at the top-left corner, then it goes on running (as a
// program that computes does, without waiting in the run time) until the process ends.
void routine() {
    uint8_t* cells = screen::display_image()->pixels;
    runtime::shared_store(reinterpret_cast<uint16_t*>(cells), uint16_t(0x1F00 | 'H'));
    while (runtime::run_state.stop_requested == 0) std::this_thread::sleep_for(1ms);
    runtime::program_park();
}

bool shows_h(const display::TakenFrame& f) {
    if (f.width != 640 || f.height != 400) return false;
    const uint32_t* palette = screen::display_image()->palette;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 8; ++x) {
            const bool ink = screen::fonts.font_8x16['H' * 128 + y * 8 + x] != 0;
            if (f.pixels[size_t(y) * 640 + x] != palette[ink ? 15 : 1]) return false;
        }
    return true;
}

TEST(HeadlessFrames, HousekeepingThreadProducesWhatTheProgramWrites) {
    char name[] = "headless";
    char* argv[] = {name, nullptr};
    process::start_headless(1, argv, routine);
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    display::TakenFrame frame;
    while (!shows_h(frame) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(5ms);
        const display::TakenFrame taken = display::take_newest_frame();
        if (taken.number != 0) frame = taken;
    }
    EXPECT_TRUE(shows_h(frame));

    // Frames stop with auto_display 0 while frame slots go on being counted.
    runtime::run_state.auto_display = 0;
    const int32_t tick = runtime::run_state.frame_tick;
    while (runtime::run_state.frame_tick < tick + 2 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(5ms);
    const int64_t last = display::frame_ring.last_frame_number;
    const int32_t later = runtime::run_state.frame_tick;
    while (runtime::run_state.frame_tick < later + 2 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(5ms);
    EXPECT_EQ(display::frame_ring.last_frame_number, last);
    EXPECT_GE(runtime::run_state.frame_tick, later + 2);
}

}  // namespace
