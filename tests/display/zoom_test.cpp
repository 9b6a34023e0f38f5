// The window zoom: the size a window asks for, where the frame lands, and the setting's text.
#include <gtest/gtest.h>

#include "display/presentation_logic.h"

namespace display {
namespace {

TEST(Zoom, TheWindowAsksForTheFrameTimesTheZoom) {
    PresentationState s;
    s.zoom = 2;
    s.window_width = 320;  // the frame's own size: too small at zoom 2
    s.window_height = 200;
    const WindowRequest r = window_size_rule(s, 320, 200);
    EXPECT_TRUE(r.reshape);
    EXPECT_EQ(r.width, 640);
    EXPECT_EQ(r.height, 400);
    // At 2 x 640 x 480 nothing more is asked.
    s.window_width = 1280;
    s.window_height = 960;
    s.zoom = 2;
    window_size_rule(s, 640, 480);
    EXPECT_FALSE(window_size_rule(s, 640, 480).reshape);
    // Back from full screen the window takes the zoomed size again.
    int32_t mode = 1, request = 0;
    s.reshape_pending = 0;
    const WindowRequest back = full_screen_step(s, mode, request, 320, 200);
    EXPECT_EQ(back.width, 640);
    EXPECT_EQ(back.height, 400);
}

TEST(Zoom, EachFramePixelBecomesAnExactSquare) {
    for (int32_t zoom = 1; zoom <= 4; ++zoom) {
        SCOPED_TRACE(zoom);
        const Destination d = compute_destination(320, 200, 320 * zoom, 200 * zoom, 0, 0, 0, zoom);
        EXPECT_EQ(d.x1, 0);
        EXPECT_EQ(d.y1, 0);
        EXPECT_EQ(d.x2, 320 * zoom - 1);
        EXPECT_EQ(d.y2, 200 * zoom - 1);
        EXPECT_EQ(d.scale_x, float(zoom));
        EXPECT_EQ(d.scale_y, float(zoom));
        EXPECT_FALSE(d.smooth);
        // Frame pixel (10, 7) covers window pixels 10z to 10z + z - 1 across.
        const Rect p = map_to_window(d, 10, 7, 10, 7);
        EXPECT_EQ(p.x1, 10 * zoom);
        EXPECT_EQ(p.y1, 7 * zoom);
    }
    // Full screen ignores the zoom: it stretches to the screen.
    const Destination full = compute_destination(320, 200, 1280, 800, 1, 0, 0, 3);
    EXPECT_EQ(full.x2, 1279);
}

TEST(Zoom, OnlyTheDigitsOneToFourAreAZoom) {
    const struct {
        const char* text;
        int32_t zoom;
    } cases[] = {{nullptr, 1}, {"", 1},  {"1", 1},  {"2", 2},  {"3", 3},  {"4", 4},
                 {"5", 1},     {"0", 1}, {"22", 1}, {"2x", 1}, {"-2", 1}, {" 2", 1}};
    for (const auto& c : cases)
        EXPECT_EQ(zoom_from_text(c.text), c.zoom) << (c.text ? c.text : "(unset)");
}

}  // namespace
}  // namespace display
