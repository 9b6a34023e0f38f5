// Presentation on the window thread: the redisplay pacing, reshapes, and on_display, which
// shows the newest software frame scaled into the window.
#include "display/presentation.h"

// GLEW must come before any other GL header.
#include <GL/glew.h>
// (kept apart so that include sorting leaves it first)
#include <GL/freeglut.h>

#include <algorithm>
#include <chrono>

#include "display/frame_ring.h"
#include "display/gl_state.h"
#include "display/hardware_images.h"
#include "display/picture_stale.h"
#include "display/presentation_logic.h"
#include "display/shared_words.h"
#include "input/window_events.h"
#include "platform/native_window.h"
#include "platform/window_keys.h"
#include "runtime/errors.h"
#include "runtime/run_state.h"

namespace display {

namespace {

// A 1 x 1 black picture for the bars beside a picture that keeps its aspect.
int32_t black_texture = 0;
const uint32_t BlackPixel = 0;

void apply(const WindowRequest& request) {
    if (request.full_screen || request.reshape || request.post_redisplay)
        presentation.glut_work_asked = 1;
    if (request.full_screen) {
        platform::window_free_size();
        glutFullScreen();
    }
    if (request.reshape) {
        // The size hints must allow the new size before the window manager is asked for it.
        if (presentation.resize_mode == 0) platform::window_fix_size(request.width, request.height);
        glutReshapeWindow(request.width, request.height);
    }
    if (request.post_redisplay) glutPostRedisplay();
}

// Whether the software screen's texture holds the frame the given one was copied from, at
// its own size, so that uploading the rectangle drawn since brings it to the new frame.
bool texture_extends_to(const SoftwareFrame& frame) {
    const PresentationState& s = presentation;
    const HardwareImage* image = hardware_image_get(s.software_screen_hardware_frame);
    return image && image->texture != 0 && image->power_of_two_state == 0 &&
           frame.change.base_number != 0 && frame.change.base_number == s.texture_frame_number &&
           image->width == frame.width && image->height == frame.height;
}

// Brings the texture to a newly picked frame: only the changed rectangle where the texture
// extends to it (the cursor's blink changes one cell), else a new texture of the whole frame.
bool update_software_screen(const SoftwareFrame& frame, bool extend) {
    const FrameChange& change = frame.change;
    return extend && hardware_image_update(presentation.software_screen_hardware_frame,
                                           frame.pixels, frame.width, change.x1, change.y1,
                                           change.x2 - change.x1 + 1, change.y2 - change.y1 + 1);
}

void draw_software_screen(int32_t position, const SoftwareFrame& frame, bool pick_is_new,
                          bool extend, const Destination& destination) {
    PresentationState& s = presentation;
    if (pick_is_new && !update_software_screen(frame, extend) &&
        s.software_screen_hardware_frame != 0) {
        free_hardware_img(s.software_screen_hardware_frame);
        s.software_screen_hardware_frame = 0;
    }
    if (s.software_screen_hardware_frame == 0)
        s.software_screen_hardware_frame =
            hardware_image_create(frame.width, frame.height, frame.pixels, 0);
    s.texture_frame_number = frame.number.load(std::memory_order_relaxed);
    const int32_t handle = s.software_screen_hardware_frame;
    if (handle == 0) runtime::alert("Invalid software_screen_hardware_frame!!");
    const HardwareImage* image = hardware_image_get(handle);
    if (!image) {
        runtime::alert("Invalid software_screen_hardware_frame!");
        return;
    }
    const Rect source{0, 0, image->width - 1, image->height - 1};
    const Rect dest{0, 0, frame.width - 1, frame.height - 1};
    draw_image_quad(dest, handle, 0, source, position > 1, destination.smooth, destination);
    flush_batch();
}

// Covers the window outside the destination with black, drawn without blending.
void draw_bars(const Destination& d, int32_t window_width, int32_t window_height) {
    if (black_texture == 0) black_texture = hardware_image_create(1, 1, &BlackPixel, 0);
    const Destination unit = compute_destination(1, 1, 1, 1, 0, 0, 0);
    const Rect source{0, 0, 0, 0};
    Rect first, second;
    if (d.bar_mode == 1) {
        first = Rect{0, 0, d.x1 - 1, window_height - 1};
        second = Rect{d.x2 + 1, 0, window_width - 1, window_height - 1};
    } else {
        first = Rect{0, 0, window_width - 1, d.y1 - 1};
        second = Rect{0, d.y2 + 1, window_width - 1, window_height - 1};
    }
    // The bars are given in window pixels: draw them through a unit destination.
    for (const Rect& bar : {first, second}) {
        if (bar.x2 < bar.x1 || bar.y2 < bar.y1) continue;
        draw_image_quad(bar, black_texture, 0, source, false, false, unit);
    }
    flush_batch();
}

// Reads what our own connection saw happen to the window: an exposure makes the picture
// stale; a window destroyed by another client ends the process as a close request does, since
// no close request will come for it and nothing can be shown any more.
void watch_native_window() {
    const platform::WindowEvents events = platform::window_take_events();
    if (events.exposed) {
        presentation.present_whole = 1;  // the window lost part of its picture
        picture_mark_stale();
    }
    if (events.destroyed && !presentation.window_destroyed) {
        presentation.window_destroyed = 1;
        input::window_event_hook(1, 0, 0);
    }
}

// Shows what was drawn: the whole window by a swap, which leaves the back buffer undefined; a
// part by copying it from the back buffer, which keeps the back buffer as the window shows
// it, so that the next part may be drawn alone.
void present(const PresentArea& area, const Destination& destination, bool paused) {
    PresentationState& s = presentation;
    // While paused the picture in the window stays as it was.
    if (paused) {
        s.canvas_shown = 0;  // the back buffer holds a picture the window does not show
        s.present_whole = 1;
        return;
    }
    if (area.whole) {
        glutSwapBuffers();
        s.canvas_shown = 0;
        s.present_whole = 0;
    } else {
        const Rect& r = area.rect;
        if (r.x2 >= r.x1 && r.y2 >= r.y1)
            platform::window_present_area(r.x1, r.y1, r.x2 - r.x1 + 1, r.y2 - r.y1 + 1,
                                          s.window_height);
        s.canvas_shown = 1;
    }
    s.presented_destination = destination;
}

int64_t newest_frame_number() {
    return frame_ring.last_frame_number.load(std::memory_order_acquire);
}

// The redraw rule over the shared words' present values.
bool redraw_wanted(int64_t last_frame_number, bool picture_stale, bool pick_is_new) {
    return redraw_needed(last_frame_number, presentation.shown_frame_number, pick_is_new,
                         display_shared.full_screen_request, picture_stale,
                         /*hardware_queue_empty=*/true);
}

}  // namespace

int32_t presentation_step() {
    platform::poll_window_keys();
    watch_native_window();
    PresentationState& s = presentation;
    // Another client destroyed the window: nothing can be shown any more, and the
    // housekeeping thread is ending the process.
    if (s.window_destroyed) return -1;
    if (s.glut_work_asked) {
        s.glut_work_asked = 0;
        return 0;
    }
    // Every redisplay costs a pass through freeglut and the GL driver, even one that draws
    // nothing: ask for one only when the picture needs it.
    const bool wanted =
        redraw_wanted(newest_frame_number(), picture_is_stale(), frame_waiting(frame_ring));
    const int64_t now_ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                               std::chrono::steady_clock::now().time_since_epoch())
                               .count();
    const int32_t wait_ms =
        redisplay_wait_ms(wanted, now_ms, s.last_redisplay_request_ms, s.display_rate);
    if (wait_ms == 0) {
        glutPostRedisplay();
        s.last_redisplay_request_ms = now_ms;
    }
    return wait_ms;
}

void on_reshape(int width, int height) {
    PresentationState& s = presentation;
    s.previous_window_width = s.window_width;
    s.previous_window_height = s.window_height;
    s.window_width = width;
    s.window_height = height;
    s.reshape_pending = 0;
    s.canvas_shown = 0;  // the back buffer is made anew for the new size
    s.present_whole = 1;
    picture_mark_stale();
    gl_cache.projection = ProjectionNone;  // the next 2D drawing sets up the new size
}

void on_display() {
    PresentationState& s = presentation;
    if (s.in_progress) return;
    watch_native_window();
    if (s.window_destroyed) return;
    s.in_progress = 1;
    hardware_images_collect();  // GL objects of images the program freed

    // Taken before the pick: a frame published after the pick marks the picture again and
    // is drawn by the next redraw, never lost between the two.
    const bool stale = picture_take_stale();
    const FramePick pick = frame_pick(frame_ring);
    if (pick.index < 0) {
        s.in_progress = 0;
        return;
    }
    const SoftwareFrame& frame = frame_ring.frames[pick.index];
    DisplayShared& shared = display_shared;
    const int64_t last_number = newest_frame_number();
    if (!redraw_wanted(last_number, stale, pick.is_new)) {
        s.in_progress = 0;
        return;
    }

    const int32_t frame_width = frame.width;
    const int32_t frame_height = frame.height;

    if (shared.full_screen_mode == 0 && shared.full_screen_request == -1)
        apply(window_size_rule(s, frame_width, frame_height));

    int32_t mode = shared.full_screen_mode;
    int32_t request = shared.full_screen_request;
    const WindowRequest full_screen = full_screen_step(s, mode, request, frame_width, frame_height);
    shared.full_screen_mode = mode;
    shared.full_screen_request = request;
    apply(full_screen);

    gl_set_window_size(s.window_width, s.window_height);
    const Destination destination = compute_destination(
        frame_width, frame_height, s.window_width, s.window_height, shared.full_screen_mode,
        shared.full_screen_smooth, s.resize_mode, s.zoom);
    const bool paused = runtime::run_state.pause_state != 0;
    const bool extend = pick.is_new && texture_extends_to(frame);
    const PresentArea area =
        present_area(destination, s.presented_destination,
                     s.present_whole != 0 || !platform::window_can_present_area(), extend,
                     frame.change, s.window_width, s.window_height);
    const Rect& part = area.rect;
    // Where the back buffer holds what the window shows, only the changed part is drawn;
    // otherwise all of it (and still only the part presented).
    const bool draw_part = !area.whole && s.canvas_shown;
    if (draw_part) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(part.x1, s.window_height - 1 - part.y2, std::max(0, part.x2 - part.x1 + 1),
                  std::max(0, part.y2 - part.y1 + 1));
    }

    const DisplayOrder& order = frame_ring.display_order;
    for (int32_t position = 0; position <= 5; ++position) {
        if (position == 0) {
            select_render_target(0);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        }
        if (position == order.software_screen && position != 0)
            draw_software_screen(position, frame, pick.is_new, extend, destination);
        // The hardware layers run the hardware command queue, which holds no commands
        // unless hardware-image statements have queued some.
        if (position == 5 && destination.bar_mode != 0)
            draw_bars(destination, s.window_width, s.window_height);
    }
    flush_batch();
    if (draw_part) glDisable(GL_SCISSOR_TEST);

    s.shown_frame_number = last_number;
    present(area, destination, paused);
    s.in_progress = 0;
}

}  // namespace display
