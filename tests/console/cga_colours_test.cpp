// COLOR on SCREEN 1: the CGA's background and two palettes, read back as the colours frame
// production puts into the window's frame.
#include <gtest/gtest.h>

#include <array>

#include "console/text_screen.h"
#include "display/frame_production.h"
#include "display/frame_ring.h"
#include "display/shared_words.h"
#include "drawing/drawing.h"
#include "runtime/run_state.h"
#include "screen/image_store.h"
#include "screen/screen_mode.h"
#include "tests/support/screen_startup.h"

namespace {

using runtime::run_state;
using Colours = std::array<uint32_t, 4>;  // what attributes 0 to 3 look like

// The CGA's colours as the 16 text colours give them, written out by hand.
constexpr uint32_t Black = 0xFF000000, Blue = 0xFF0000AA, Green = 0xFF00AA00, Cyan = 0xFF00AAAA,
                   Red = 0xFFAA0000, Magenta = 0xFFAA00AA, Brown = 0xFFAA5500, White = 0xFFAAAAAA,
                   LightBlue = 0xFF5555FF, Yellow = 0xFFFFFF55;

class CgaColours : public ::testing::Test {
protected:
    void SetUp() override {
        test_support::start_screen();
        display::frame_ring_reset();
        display::frame_production_reset();
        display::display_shared_reset();
        screen::screen_set(1, 0, 0, 0, 0, screen::ScreenModeGiven);
        // Attributes 0 to 3 side by side in the top-left corner.
        for (uint8_t a = 0; a < 4; ++a) screen::dest_image()->pixels[a] = a;
    }
    Colours shown() {
        display::frame_produce();
        const display::TakenFrame f = display::take_newest_frame();
        EXPECT_EQ(f.width, 320);
        if (f.width != 320) return {};
        return {f.pixels[0], f.pixels[1], f.pixels[2], f.pixels[3]};
    }
    int32_t take_error() {
        const int32_t code = run_state.error_code;
        run_state.error_code = 0;
        run_state.attention = 0;
        return code;
    }
};

TEST_F(CgaColours, BackgroundAndPaletteTable) {
    using namespace console;
    constexpr int32_t Bg = ColorForeground, Pal = ColorBackground, Over = ColorBorder;
    struct Step {
        int32_t background, palette, override, present, error;
        Colours after;
    };
    // Each step starts from the colours the step before left.
    const Step steps[] = {
        {0, 0, 0, 0, 0, {Black, Cyan, Magenta, White}},  // the start: palette 1
        {1, 0, 0, Bg | Pal, 0, {Blue, Green, Red, Brown}},
        {0, 1, 0, Pal, 0, {Blue, Cyan, Magenta, White}},            // background kept
        {14, 0, 0, Bg, 0, {Yellow, Cyan, Magenta, White}},          // palette kept
        {25, 0, 0, Bg, 0, {LightBlue, Cyan, Magenta, White}},       // 25 is colour 9
        {0, 2, 0, Pal, 0, {LightBlue, Green, Red, Brown}},          // any even number
        {0, 255, 0, Pal, 0, {LightBlue, Cyan, Magenta, White}},     // any odd number
        {0, 1, 4, Bg | Pal | Over, 0, {Black, Green, Red, Brown}},  // the override wins
        {0, 0, 3, Over, 0, {Black, Cyan, Magenta, White}},
        {256, 0, 0, Bg, 5, {Black, Cyan, Magenta, White}},
        {0, -1, 0, Pal, 5, {Black, Cyan, Magenta, White}},
        {1, 0, 256, Bg | Pal | Over, 5, {Black, Cyan, Magenta, White}},  // nothing changes
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << s.background << ", " << s.palette << ", " << s.override
                                        << " present " << s.present);
        if (s.present != 0) color(s.background, s.palette, s.override, s.present);
        EXPECT_EQ(take_error(), s.error);
        EXPECT_EQ(shown(), s.after);
        // The drawing colours stay those of the screen.
        EXPECT_EQ(screen::dest_image()->foreground, 3u);
        EXPECT_EQ(screen::dest_image()->draw_colour, 3u);
        EXPECT_EQ(screen::dest_image()->background, 0u);
    }
}

TEST_F(CgaColours, PaletteAloneAndANewScreenBringBackTheStart) {
    const Colours start = {Black, Cyan, Magenta, White};
    console::color(1, 0, 0, console::ColorForeground | console::ColorBackground);
    drawing::palette(0, 0, 0);
    EXPECT_EQ(shown(), start);
    console::color(1, 0, 0, console::ColorForeground | console::ColorBackground);
    screen::screen_set(2, 0, 0, 0, 0, screen::ScreenModeGiven);
    screen::screen_set(1, 0, 0, 0, 0, screen::ScreenModeGiven);
    for (uint8_t a = 0; a < 4; ++a) screen::dest_image()->pixels[a] = a;
    EXPECT_EQ(shown(), start);
}

}  // namespace
