// Presentation decisions without OpenGL.
#include "display/presentation_logic.h"

#include <algorithm>
#include <cstdlib>

#include "values/clock.h"

namespace display {

// The window thread's single presentation record, which every rule below reads and updates through
// its PresentationState parameter.
PresentationState presentation;

void presentation_reset() {
    // Restores every field to its in-class default, including reshape_pending = 1 and
    // present_whole = 1, so the first redraw after a reset presents the whole window.
    presentation = PresentationState{};
}

bool redraw_needed(int64_t last_frame_number, int64_t shown_frame_number, bool pick_is_new,
                   int32_t full_screen_request, bool picture_stale, bool hardware_queue_empty) {
    // Example: last 5, shown 4 and an empty hardware queue give false unless a pick, a waiting
    // full-screen request or the stale flag forces a redraw.
    return (last_frame_number != shown_frame_number && !hardware_queue_empty) || pick_is_new ||
           full_screen_request != -1 || picture_stale;
}

WindowRequest window_size_rule(PresentationState& s, int32_t frame_width, int32_t frame_height) {
    WindowRequest out;
    // The window's size in a window is the frame's times the zoom; the aspect is the same.
    frame_width *= s.zoom;
    frame_height *= s.zoom;
    s.requested_width = frame_width;
    s.requested_height = frame_height;
    // Compared before last_frame_* is overwritten below, so only a frame size differing from the
    // previous redraw's counts.
    const bool size_changed =
        frame_width != s.last_frame_width || frame_height != s.last_frame_height;
    s.frame_aspect = float(frame_width) / float(frame_height);
    s.last_frame_width = frame_width;
    s.last_frame_height = frame_height;

    const float window_aspect = float(s.window_width) / float(s.window_height);
    // The applied_aspect test matters because truncating to whole pixels rarely gives exactly
    // frame_aspect. Recording the result's own aspect keeps the next pass, which sees the window
    // at that size, from asking for yet another reshape.
    if (s.resize_mode > 0 && window_aspect != s.applied_aspect && window_aspect != s.frame_aspect) {
        const int32_t dw = std::abs(s.previous_window_width - s.window_width);
        const int32_t dh = std::abs(s.previous_window_height - s.window_height);
        int32_t width = s.window_width;
        int32_t height = s.window_height;
        // Follow the dimension the user dragged: the one that changed (more).
        bool follow_width;
        // When both sides changed by equal amounts, dh < dw is false and the height is followed.
        if (dw == 0 && dh == 0)
            follow_width = true;  // both rules apply; the later one, by the width, wins
        else if (dw == 0)
            follow_width = false;
        else if (dh == 0)
            follow_width = true;
        else
            follow_width = dh < dw;
        if (follow_width) {
            width = s.window_width;
            // Example: 640x400 before, 700x420 now, aspect 1.6: dw 60 > dh 20, so the width is
            // kept and the height becomes 437 after truncation.
            height = int32_t(float(width) / s.frame_aspect);
        } else {
            height = s.window_height;
            width = int32_t(float(height) * s.frame_aspect);
        }
        s.applied_aspect = float(width) / float(height);
        // Holds off full_screen_step until a reshape arrives and clears this flag.
        s.reshape_pending = 1;
        out.reshape = true;
        out.width = width;
        out.height = height;
        out.post_redisplay = true;
    } else if ((s.window_width != s.requested_width || s.window_height != s.requested_height) &&
               (s.auto_size || size_changed)) {
        // The window is pulled back to the zoomed frame size only when it differs and either
        // auto_size is on or the frame itself changed size.
        out.reshape = true;
        out.width = frame_width;
        out.height = frame_height;
        out.post_redisplay = true;
        s.reshape_pending = 1;
    }
    return out;
}

WindowRequest full_screen_step(PresentationState& s, int32_t& mode, int32_t& request,
                               int32_t frame_width, int32_t frame_height) {
    WindowRequest out;
    // The request stays waiting while a reshape is pending, so it is retried on a later pass.
    if (s.reshape_pending || request == -1) return out;
    if (request == 0) {
        // Leaving full screen restores the zoomed frame size, but only when full screen was
        // actually on.
        if (mode != 0) {
            s.reshape_pending = 1;
            out.reshape = true;
            out.width = frame_width * s.zoom;
            out.height = frame_height * s.zoom;
            out.post_redisplay = true;
        }
        mode = 0;
    } else if (request == 1 || request == 2) {
        // Switching between modes 1 and 2 changes only the mode and asks nothing of the window
        // system.
        if (mode == 0) out.full_screen = true;
        mode = request;
    }
    // Every request is consumed here, including values other than 0, 1 and 2, which change
    // nothing.
    request = -1;
    return out;
}

Destination compute_destination(int32_t frame_width, int32_t frame_height, int32_t window_width,
                                int32_t window_height, int32_t full_screen_mode,
                                int32_t full_screen_smooth, int32_t resize_mode, int32_t zoom) {
    bool stretch, keep_aspect, smooth;
    // Full screen always stretches. Only mode 2 keeps the aspect.
    if (full_screen_mode != 0) {
        stretch = true;
        keep_aspect = full_screen_mode == 2;
        smooth = full_screen_smooth != 0;
    } else {
        stretch = resize_mode > 0;
        keep_aspect = false;
        smooth = resize_mode == 2;
    }

    Destination d;
    // Zoom holds in a window only; full screen has its own scaling.
    const int32_t z = full_screen_mode == 0 && zoom > 1 ? zoom : 1;
    // With an exact fit or no stretching, smooth stays false, so the frame is never filtered.
    if ((frame_width * z == window_width && frame_height * z == window_height) || !stretch) {
        // The frame at its own (zoomed) size in the top-left corner; the rest of the window
        // is black. Whole multiples keep every frame pixel an exact square.
        d.x2 = frame_width * z - 1;
        d.y2 = frame_height * z - 1;
    } else if (keep_aspect &&
               int64_t(window_width) * frame_height != int64_t(window_height) * frame_width) {
        const float frame_aspect = float(frame_width) / float(frame_height);
        d.smooth = smooth;
        // Example: a 640x400 frame in a 1920x1080 window gives 768000 > 691200. The width is 1728,
        // x1 = 960 - 864 = 96 and x2 = 1823, with bars left and right.
        if (int64_t(window_width) * frame_height > int64_t(window_height) * frame_width) {
            const int32_t width = int32_t(float(window_height) * frame_aspect);
            d.x1 = window_width / 2 - width / 2;
            d.x2 = d.x1 + width - 1;
            d.y2 = window_height - 1;
            d.bar_mode = 1;
        } else {
            const int32_t height = int32_t(float(window_width) / frame_aspect);
            d.y1 = window_height / 2 - height / 2;
            d.y2 = d.y1 + height - 1;
            d.x2 = window_width - 1;
            d.bar_mode = 2;
        }
    } else {
        d.smooth = smooth;
        d.x2 = window_width - 1;
        d.y2 = window_height - 1;
    }
    d.width = d.x2 - d.x1 + 1;
    d.height = d.y2 - d.y1 + 1;
    // Example: 1728 / 640 gives a scale of 2.7.
    d.scale_x = float(d.width) / float(frame_width);
    d.scale_y = float(d.height) / float(frame_height);
    return d;
}

Rect map_to_window(const Destination& d, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    Rect r;
    // The start is rounded and the width rounded up by +0.99, so a partly covered window pixel is
    // included. Example: scale 2.7, x 8..15, offset 96: x1 = 22 + 96 = 118, width int(22.59) = 22,
    // x2 = 139.
    r.x1 = values::round_single_to_int32(float(x1) * d.scale_x) + d.x1;
    const int32_t width = int32_t(float(std::abs(x2 - x1) + 1) * d.scale_x + 0.99f);
    r.x2 = r.x1 + width - 1;
    r.y1 = values::round_single_to_int32(float(y1) * d.scale_y) + d.y1;
    const int32_t height = int32_t(float(std::abs(y2 - y1) + 1) * d.scale_y + 0.99f);
    r.y2 = r.y1 + height - 1;
    return r;
}

namespace {

bool same_destination(const Destination& a, const Destination& b) {
    // Any difference, including smoothing or bar mode, makes present_area fall back to the whole
    // window.
    return a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2 && a.scale_x == b.scale_x &&
           a.scale_y == b.scale_y && a.smooth == b.smooth && a.bar_mode == b.bar_mode;
}

}  // namespace

PresentArea present_area(const Destination& destination, const Destination& last, bool whole_wanted,
                         bool texture_extended, const FrameChange& change, int32_t window_width,
                         int32_t window_height) {
    PresentArea area;
    // Returns the default, with whole = true.
    if (whole_wanted || !texture_extended || !same_destination(destination, last)) return area;
    area.whole = false;
    constexpr Rect Empty{0, 0, -1, -1};
    // An empty change in the x2 < x1 form still sets whole to false, so nothing is presented.
    if (change.x2 < change.x1 || change.y2 < change.y1) {
        area.rect = Empty;  // nothing drawn
        return area;
    }
    Rect r = map_to_window(destination, change.x1, change.y1, change.x2, change.y2);
    // Linear filtering mixes each window pixel from the texels around it: a changed texel
    // shows up to one texel (scale pixels) beyond its own place.
    const int32_t grow_x = destination.smooth ? int32_t(destination.scale_x) + 1 : 0;
    const int32_t grow_y = destination.smooth ? int32_t(destination.scale_y) + 1 : 0;
    r.x1 = std::max(0, r.x1 - grow_x);
    r.y1 = std::max(0, r.y1 - grow_y);
    r.x2 = std::min(window_width - 1, r.x2 + grow_x);
    r.y2 = std::min(window_height - 1, r.y2 + grow_y);
    if (r.x2 < r.x1 || r.y2 < r.y1) r = Empty;  // outside the window
    area.rect = r;
    return area;
}

int32_t redisplay_wait_ms(bool redraw_wanted, int64_t now_ms, int64_t last_request_ms,
                          double display_rate) {
    if (!redraw_wanted) return -1;
    // A rate below one a second (or none) still redraws once a second.
    const int64_t period_ms =
        display_rate >= 1.0 ? std::max<int64_t>(1, int64_t(1000.0 / display_rate)) : 1000;
    const int64_t due_ms = last_request_ms + period_ms;
    // Example: last request at 100, now 110, rate 60: due at 116, so the wait is 6.
    return now_ms >= due_ms ? 0 : int32_t(due_ms - now_ms);
}

int32_t zoom_from_text(const char* text) {
    // Short-circuiting reads text[1] only when text[0] is a digit from 1 to 4, so "12" or "0"
    // gives 1.
    if (text == nullptr || text[0] < '1' || text[0] > '4' || text[1] != '\0') return 1;
    return text[0] - '0';
}

int32_t zoom_from_environment() {
    // An unset variable yields null from getenv, which gives 1.
    return zoom_from_text(std::getenv("BASIC_ZOOM"));
}

}  // namespace display
