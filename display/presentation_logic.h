// The decisions of presentation that need no OpenGL: when to redraw, the size the window
// should have, full-screen requests, where the frame goes in the window. The window thread
// applies them in on_display; tests call them directly.
#pragma once

#include <cstdint>

#include "display/frame_ring.h"

namespace display {

// Where the frame lands in the window (inclusive window pixels).
struct Destination {
    int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int32_t width = 0, height = 0;
    float scale_x = 1.0f, scale_y = 1.0f;
    bool smooth = false;
    int32_t bar_mode = 0;  // 0 none, 1 bars left and right, 2 bars top and bottom
};

// The window thread's presentation state (window thread only).
struct PresentationState {
    int32_t window_width = 640;  // client size reported by the last reshape
    int32_t window_height = 400;
    int32_t previous_window_width = 640;  // client size before the last reshape
    int32_t previous_window_height = 400;
    int32_t requested_width = 640;  // frame size the window should have
    int32_t requested_height = 400;
    int32_t last_frame_width = 640;  // frame size at the previous windowed redraw
    int32_t last_frame_height = 400;
    float frame_aspect = 1.6f;    // frame width / height at the last windowed redraw
    float applied_aspect = 1.6f;  // aspect of the last size the aspect rule chose
    int32_t reshape_pending = 1;  // a size change was asked for; no reshape since
    int32_t auto_size = 1;        // bring the window back to the frame size
    int32_t resize_mode = 0;      // 0 never stretched in a window, 1 stretched, 2 smoothed too
    // Whole window pixels per frame pixel in a window (1 to 4): the user's choice through the
    // environment, read once before the window is made (zoom_from_environment).
    int32_t zoom = 1;
    double display_rate = 60.0;                  // redisplay requests per second
    int64_t shown_frame_number = 0;              // last_frame_number at the last redraw
    int32_t software_screen_hardware_frame = 0;  // texture handle of the shown frame
    int64_t texture_frame_number = 0;            // the frame whose pixels that texture holds
    int32_t in_progress = 0;                     // on_display is running
    int32_t window_destroyed = 0;  // another client destroyed the window: draw no more
    // on_display asked freeglut for a reshape, full screen or redisplay, which freeglut
    // carries out in its next pass: the thread must not sleep before that pass
    int32_t glut_work_asked = 0;
    int64_t last_redisplay_request_ms = -1000000;  // steady clock, for the pacing
    // Presenting a part of the back buffer (without a swap) leaves it holding what the window
    // shows, so the next part may be drawn alone; a swap leaves it undefined.
    int32_t canvas_shown = 0;
    // The next redraw must present the whole window, by a swap: it was exposed, or a redraw
    // during a pause was not presented, or it was reshaped (Mesa's software renderer takes a
    // new window size for the part it presents only at a swap; presenting a part larger
    // than the old size fails with an X error).
    int32_t present_whole = 1;
    Destination presented_destination;  // where the last presented picture landed
};

extern PresentationState presentation;

void presentation_reset();

// What on_display must ask of the window system after a rule has run.
struct WindowRequest {
    bool reshape = false;  // glutReshapeWindow(width, height)
    int32_t width = 0;
    int32_t height = 0;
    bool full_screen = false;     // glutFullScreen
    bool post_redisplay = false;  // glutPostRedisplay
};

// Redraw only when the picture was marked stale (display/picture_stale.h: a reshape, an
// exposure, a smoothing change, the end of a pause, a new frame), a new frame was picked or a
// full-screen request waits; otherwise nothing is drawn or swapped. A new frame number without
// a new frame (a pass that found nothing changed) changes the picture only through the
// hardware layers, so with an empty hardware command queue it draws nothing.
bool redraw_needed(int64_t last_frame_number, int64_t shown_frame_number, bool pick_is_new,
                   int32_t full_screen_request, bool picture_stale, bool hardware_queue_empty);

// The window size rule (windowed, no full-screen request waiting): keeps the window at the
// frame size, or at the frame's aspect when the picture may be stretched.
WindowRequest window_size_rule(PresentationState& s, int32_t frame_width, int32_t frame_height);

// Carries out a waiting full-screen request unless a reshape is pending. `mode` and
// `request` are full_screen_mode and full_screen_request; the request is consumed.
WindowRequest full_screen_step(PresentationState& s, int32_t& mode, int32_t& request,
                               int32_t frame_width, int32_t frame_height);

// In a window that is not stretched the frame is drawn `zoom` times its size, each frame
// pixel a square of zoom x zoom window pixels.
Destination compute_destination(int32_t frame_width, int32_t frame_height, int32_t window_width,
                                int32_t window_height, int32_t full_screen_mode,
                                int32_t full_screen_smooth, int32_t resize_mode, int32_t zoom = 1);

// The zoom the user asked for in BASIC_ZOOM: a whole number from 1 to 4; anything else
// (unset, empty, not a number, out of range) is 1.
int32_t zoom_from_text(const char* text);
int32_t zoom_from_environment();

struct Rect {
    int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// Frame pixels to window pixels: scaled, rounded to nearest (ties to even), offset.
Rect map_to_window(const Destination& d, int32_t x1, int32_t y1, int32_t x2, int32_t y2);

// The part of the window a redraw draws and presents.
struct PresentArea {
    bool whole = true;  // the whole window
    Rect rect;          // otherwise this, in window pixels (inclusive); empty when x2 < x1
};

// Only the frame's changed rectangle (as it lands in the window, widened by the pixels
// smoothing draws from its neighbours) when all else is as last presented: nothing asks for
// the whole window (`whole_wanted`: a reshape, an exposure, no way to present a part), the
// texture was brought from the shown frame to this one by that rectangle alone
// (`texture_extended`), and the picture lands where it did (`destination` equals `last`).
// The cursor's blink then costs one cell, not a window.
PresentArea present_area(const Destination& destination, const Destination& last, bool whole_wanted,
                         bool texture_extended, const FrameChange& change, int32_t window_width,
                         int32_t window_height);

// Redisplay pacing: how long the window thread may wait before it asks freeglut for a
// redisplay. -1 while no redraw is wanted (it waits until something wakes it); 0 when it may
// ask now; otherwise the milliseconds until 1000 / rate (truncated, at least 1) have passed
// since the last request, so redraws come at most `display_rate` times a second however
// often frames or exposures arrive.
int32_t redisplay_wait_ms(bool redraw_wanted, int64_t now_ms, int64_t last_request_ms,
                          double display_rate);

}  // namespace display
