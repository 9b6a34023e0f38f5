// Presentation decisions that need no OpenGL.
#include "display/presentation_logic.h"

#include <gtest/gtest.h>

namespace {

using namespace display;

// Every row states whether hardware commands are queued: the window thread passes "none
// queued" today, so that is the path most rows take.
TEST(RedrawCondition, OnlyAStalePictureANewFrameOrAFullScreenRequestRedraws) {
    struct Case {
        int64_t last, shown;
        bool is_new;
        int32_t request;
        bool stale;
        bool hardware_queue_empty;
        bool redraw;
    };
    const Case cases[] = {
        {5, 5, false, -1, false, true, false},   // a second redisplay with nothing new
        {5, 5, false, -1, false, false, false},  // hardware commands alone are no new frame
        {6, 5, false, -1, false, true, false},   // a pass found nothing changed
        {6, 5, false, -1, false, false, true},   // ... but the hardware layers may have
        {5, 5, true, -1, false, true, true},     // a new frame
        {6, 5, true, -1, false, true, true},     // a new frame from a later pass
        {5, 5, false, 2, false, true, true},     // a full-screen request
        {5, 5, false, 0, false, true, true},     // the request to leave full screen
        {5, 5, false, -1, true, true, true},     // stale: smoothing, pause end, reshape, exposure
    };
    for (const Case& c : cases)
        EXPECT_EQ(
            redraw_needed(c.last, c.shown, c.is_new, c.request, c.stale, c.hardware_queue_empty),
            c.redraw)
            << c.last << " " << c.shown << " " << c.is_new << " " << c.request << " " << c.stale
            << " " << c.hardware_queue_empty;
}

TEST(ComputeDestination, TableOfWindowsAndModes) {
    struct Case {
        int32_t fw, fh, ww, wh, mode, smooth, resize;
        Destination want;
    };
    const Case cases[] = {
        // 80 x 25 text in its own window: whole window, scale 1, not smoothed.
        {640, 400, 640, 400, 0, 0, 0, {0, 0, 639, 399, 640, 400, 1.0f, 1.0f, false, 0}},
        {640, 400, 640, 400, 2, 1, 2, {0, 0, 639, 399, 640, 400, 1.0f, 1.0f, false, 0}},
        // Window of another size, not stretched: the frame unscaled in the top-left corner.
        {720, 400, 640, 400, 0, 0, 0, {0, 0, 719, 399, 720, 400, 1.0f, 1.0f, false, 0}},
        // Full-screen mode 2 on 1920 x 1080 keeps the aspect: bars left and right.
        {640, 400, 1920, 1080, 2, 0, 0, {96, 0, 1823, 1079, 1728, 1080, 2.7f, 2.7f, false, 1}},
        // A tall screen gives bars top and bottom.
        {640, 400, 1280, 1024, 2, 1, 0, {0, 112, 1279, 911, 1280, 800, 2.0f, 2.0f, true, 2}},
        // Full-screen mode 1 stretches over the whole screen.
        {640, 400, 1920, 1080, 1, 0, 0, {0, 0, 1919, 1079, 1920, 1080, 3.0f, 2.7f, false, 0}},
        // Stretched window, smoothed in resize mode 2.
        {640, 400, 1280, 800, 0, 0, 2, {0, 0, 1279, 799, 1280, 800, 2.0f, 2.0f, true, 0}},
    };
    for (const Case& c : cases) {
        const Destination d =
            compute_destination(c.fw, c.fh, c.ww, c.wh, c.mode, c.smooth, c.resize);
        SCOPED_TRACE(testing::Message()
                     << c.fw << "x" << c.fh << " in " << c.ww << "x" << c.wh << " mode " << c.mode);
        EXPECT_EQ(d.x1, c.want.x1);
        EXPECT_EQ(d.y1, c.want.y1);
        EXPECT_EQ(d.x2, c.want.x2);
        EXPECT_EQ(d.y2, c.want.y2);
        EXPECT_EQ(d.width, c.want.width);
        EXPECT_EQ(d.height, c.want.height);
        EXPECT_FLOAT_EQ(d.scale_x, c.want.scale_x);
        EXPECT_FLOAT_EQ(d.scale_y, c.want.scale_y);
        EXPECT_EQ(d.smooth, c.want.smooth);
        EXPECT_EQ(d.bar_mode, c.want.bar_mode);
    }
}

TEST(MapToWindow, ScalesRoundsAndOffsets) {
    const Destination unit = compute_destination(640, 400, 640, 400, 0, 0, 0);
    Rect r = map_to_window(unit, 0, 0, 639, 399);
    EXPECT_EQ(r.x1, 0);
    EXPECT_EQ(r.y1, 0);
    EXPECT_EQ(r.x2, 639);
    EXPECT_EQ(r.y2, 399);

    const Destination wide = compute_destination(640, 400, 1920, 1080, 2, 0, 0);
    r = map_to_window(wide, 0, 0, 639, 399);
    EXPECT_EQ(r.x1, 96);
    EXPECT_EQ(r.x2, 96 + 1728 - 1);
    EXPECT_EQ(r.y2, 1079);
    // One cell at column 1, row 1 (8 x 16 pixels at 8, 16): 8 x 2.7 = 21.6 rounds to 22,
    // and the width 8 x 2.7 = 21.6 is rounded up so neighbouring cells leave no gap.
    r = map_to_window(wide, 8, 16, 15, 31);
    EXPECT_EQ(r.x1, 96 + 22);
    EXPECT_EQ(r.x2, 96 + 22 + 22 - 1);
    EXPECT_EQ(r.y1, 43);  // 16 x 2.7 = 43.2
    EXPECT_EQ(r.y2, 43 + 44 - 1);
    // Ties go to the even neighbour: 5 x 1.5 = 7.5 -> 8, 3 x 1.5 = 4.5 -> 4.
    Destination half;
    half.scale_x = half.scale_y = 1.5f;
    EXPECT_EQ(map_to_window(half, 5, 3, 5, 3).x1, 8);
    EXPECT_EQ(map_to_window(half, 5, 3, 5, 3).y1, 4);
}

TEST(WindowSizeRule, WindowAtFrameSizeAsksNothing) {
    PresentationState s;
    const WindowRequest r = window_size_rule(s, 640, 400);
    EXPECT_FALSE(r.reshape);
    EXPECT_EQ(s.requested_width, 640);
    EXPECT_FLOAT_EQ(s.frame_aspect, 1.6f);
}

TEST(WindowSizeRule, ResizedOrMaximisedWindowIsBroughtBackToTheFrameSize) {
    PresentationState s;
    s.reshape_pending = 0;
    s.previous_window_width = 640;
    s.previous_window_height = 400;
    s.window_width = 1024;
    s.window_height = 740;
    const WindowRequest r = window_size_rule(s, 640, 400);
    EXPECT_TRUE(r.reshape);
    EXPECT_EQ(r.width, 640);
    EXPECT_EQ(r.height, 400);
    EXPECT_TRUE(r.post_redisplay);
    EXPECT_EQ(s.reshape_pending, 1);
}

TEST(WindowSizeRule, NewFrameSizeReshapesEvenWithoutAutoSize) {
    PresentationState s;
    s.auto_size = 0;
    WindowRequest r = window_size_rule(s, 640, 400);
    EXPECT_FALSE(r.reshape);
    s.window_width = 700;  // the user's size is kept while the frame size stays
    r = window_size_rule(s, 640, 400);
    EXPECT_FALSE(r.reshape);
    r = window_size_rule(s, 320, 200);
    EXPECT_TRUE(r.reshape);
    EXPECT_EQ(r.width, 320);
    EXPECT_EQ(r.height, 200);
}

TEST(WindowSizeRule, StretchableWindowKeepsTheFrameAspect) {
    struct Case {
        int32_t prev_w, prev_h, w, h, want_w, want_h;
    };
    const Case cases[] = {
        {640, 400, 640, 500, 800, 500},   // height dragged: width follows
        {640, 400, 960, 400, 960, 600},   // width dragged: height follows
        {640, 400, 900, 450, 900, 562},   // both, width changed more: 900 / 1.6 = 562.5
        {640, 400, 660, 700, 1120, 700},  // both, height changed more
    };
    for (const Case& c : cases) {
        PresentationState s;
        s.resize_mode = 1;  // a stretchable window is not brought back to the frame size
        s.auto_size = 0;
        s.previous_window_width = c.prev_w;
        s.previous_window_height = c.prev_h;
        s.window_width = c.w;
        s.window_height = c.h;
        const WindowRequest r = window_size_rule(s, 640, 400);
        EXPECT_TRUE(r.reshape);
        EXPECT_EQ(r.width, c.want_w) << c.w << "x" << c.h;
        EXPECT_EQ(r.height, c.want_h) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(s.applied_aspect, float(c.want_w) / float(c.want_h));
        // The chosen size is accepted when it arrives.
        s.window_width = c.want_w;
        s.window_height = c.want_h;
        EXPECT_FALSE(window_size_rule(s, 640, 400).reshape);
    }
}

TEST(FullScreenRequests, EnterLeaveAndWaitForPendingReshape) {
    PresentationState s;
    int32_t mode = 0;
    int32_t request = 2;
    // reshape_pending starts set: nothing happens until the first reshape.
    WindowRequest r = full_screen_step(s, mode, request, 640, 400);
    EXPECT_FALSE(r.full_screen);
    EXPECT_EQ(request, 2);

    s.reshape_pending = 0;
    r = full_screen_step(s, mode, request, 640, 400);
    EXPECT_TRUE(r.full_screen);
    EXPECT_EQ(mode, 2);
    EXPECT_EQ(request, -1);

    request = 1;  // already full screen: only the mode changes
    r = full_screen_step(s, mode, request, 640, 400);
    EXPECT_FALSE(r.full_screen);
    EXPECT_EQ(mode, 1);

    request = 0;
    r = full_screen_step(s, mode, request, 640, 400);
    EXPECT_TRUE(r.reshape);
    EXPECT_EQ(r.width, 640);
    EXPECT_EQ(r.height, 400);
    EXPECT_EQ(mode, 0);
    EXPECT_EQ(s.reshape_pending, 1);
    EXPECT_EQ(request, -1);
}

TEST(PresentArea, OnlyTheChangedRectangleWhereAllElseIsAsLastPresented) {
    const Destination plain = compute_destination(640, 400, 640, 400, 0, 0, 0);
    const Destination doubled = compute_destination(640, 400, 1280, 800, 1, 0, 0);
    const Destination smoothed = compute_destination(640, 400, 1280, 800, 1, 1, 0);
    const Destination small = compute_destination(640, 400, 320, 200, 0, 0, 0);
    const FrameChange cell_5_3{1, 40, 48, 47, 63};
    const FrameChange cell_1_1{1, 8, 16, 15, 31};
    const FrameChange corner{1, 600, 380, 639, 399};
    const FrameChange nothing{1, 0, 0, -1, -1};
    const struct {
        const char* what;
        Destination now, last;
        bool whole_wanted, extended;
        FrameChange change;
        int32_t window_width, window_height;
        bool whole;
        Rect part;
    } cases[] = {
        {"one cell", plain, plain, false, true, cell_5_3, 640, 400, false, {40, 48, 47, 63}},
        {"whole asked for", plain, plain, true, true, cell_5_3, 640, 400, true, {}},
        {"texture made anew", plain, plain, false, false, cell_5_3, 640, 400, true, {}},
        {"picture moved", doubled, plain, false, true, cell_5_3, 1280, 800, true, {}},
        {"nothing drawn", plain, plain, false, true, nothing, 640, 400, false, {0, 0, -1, -1}},
        // Twice the size: the cell at (8, 16) covers 16 x 32 window pixels from (16, 32).
        {"scaled", doubled, doubled, false, true, cell_1_1, 1280, 800, false, {16, 32, 31, 63}},
        // Smoothing reads a texel (2 pixels) around: 3 pixels more on each side.
        {"smoothed", smoothed, smoothed, false, true, cell_1_1, 1280, 800, false, {13, 29, 34, 66}},
        // A frame larger than the window: its corner lies outside.
        {"outside", small, small, false, true, corner, 320, 200, false, {0, 0, -1, -1}},
    };
    for (const auto& c : cases) {
        const PresentArea area = present_area(c.now, c.last, c.whole_wanted, c.extended, c.change,
                                              c.window_width, c.window_height);
        EXPECT_EQ(area.whole, c.whole) << c.what;
        if (c.whole || area.whole) continue;
        EXPECT_EQ(area.rect.x1, c.part.x1) << c.what;
        EXPECT_EQ(area.rect.y1, c.part.y1) << c.what;
        EXPECT_EQ(area.rect.x2, c.part.x2) << c.what;
        EXPECT_EQ(area.rect.y2, c.part.y2) << c.what;
    }
}

TEST(RedisplayPacing, AtMostTheDisplayRateAndNoWakeWhileNothingIsWanted) {
    const struct {
        bool wanted;
        int64_t now_ms, last_request_ms;
        double rate;
        int32_t wait_ms;
    } cases[] = {
        {false, 1000, 0, 60.0, -1},     // nothing to show: sleep until woken
        {false, 1000, 995, 60.0, -1},   // even within the period
        {true, 1000, 0, 60.0, 0},       // long since the last request: at once
        {true, 1016, 1000, 60.0, 0},    // 1000 / 60 = 16 ms (truncated) have passed
        {true, 1010, 1000, 60.0, 6},    // 6 ms of the 16 left
        {true, 1000, 1000, 60.0, 16},   // just asked: a whole period
        {true, 1000, 999, 250.0, 3},    // 4 ms periods
        {true, 1000, 1000, 2000.0, 1},  // periods below 1 ms count as 1 ms
        {true, 1000, 1000, 0.0, 1000},  // no rate: once a second
    };
    for (const auto& c : cases)
        EXPECT_EQ(redisplay_wait_ms(c.wanted, c.now_ms, c.last_request_ms, c.rate), c.wait_ms)
            << c.wanted << " " << c.now_ms << " " << c.last_request_ms << " " << c.rate;
}

}  // namespace
