// Presentation on the window thread: the redisplay pacing, reshapes, and on_display, which
// shows the newest software frame scaled into the window.
#include "display/presentation.h"

// GLEW must come before any other GL header.
#include <GL/glew.h>
// (kept apart so that include sorting leaves it first)
#include <GL/freeglut.h>

#include <chrono>
#include <thread>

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

void draw_software_screen(int32_t position, const SoftwareFrame& frame, bool pick_is_new,
                          const Destination& destination) {
    PresentationState& s = presentation;
    if (s.software_screen_hardware_frame != 0 && pick_is_new) {
        free_hardware_img(s.software_screen_hardware_frame);
        s.software_screen_hardware_frame = 0;
    }
    if (pick_is_new || s.software_screen_hardware_frame == 0)
        s.software_screen_hardware_frame =
            hardware_image_create(frame.width, frame.height, frame.pixels, 0);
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
    if (events.exposed) picture_mark_stale();
    if (events.destroyed && !presentation.window_destroyed) {
        presentation.window_destroyed = 1;
        input::window_event_hook(1, 0, 0);
    }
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

void on_timer(int) {
    platform::poll_window_keys();
    watch_native_window();
    // After a close request freeglut destroys the window while its timers still run; after
    // another client destroyed it, freeglut still believes it exists. Either way the
    // housekeeping thread is ending the process, and the timer is not armed again.
    if (glutGetWindow() == 0 || presentation.window_destroyed) return;
    PresentationState& s = presentation;
    // Every redisplay costs a pass through freeglut and the GL driver, even one that draws
    // nothing; at a prompt nearly all of them would be such passes.
    const bool redisplay =
        redraw_wanted(newest_frame_number(), picture_is_stale(), frame_waiting(frame_ring));
    if (redisplay) {
        glutPostRedisplay();
        std::this_thread::sleep_for(std::chrono::milliseconds(4));
    }
    glutTimerFunc(unsigned(timer_delay_ms(s.display_rate, redisplay)), on_timer, 0);
}

void on_reshape(int width, int height) {
    PresentationState& s = presentation;
    s.previous_window_width = s.window_width;
    s.previous_window_height = s.window_height;
    s.window_width = width;
    s.window_height = height;
    s.reshape_pending = 0;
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
    const Destination destination =
        compute_destination(frame_width, frame_height, s.window_width, s.window_height,
                            shared.full_screen_mode, shared.full_screen_smooth, s.resize_mode);

    const DisplayOrder& order = frame_ring.display_order;
    for (int32_t position = 0; position <= 5; ++position) {
        if (position == 0) {
            select_render_target(0);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        }
        if (position == order.software_screen && position != 0)
            draw_software_screen(position, frame, pick.is_new, destination);
        // The hardware layers run the hardware command queue, which holds no commands
        // unless hardware-image statements have queued some.
        if (position == 5 && destination.bar_mode != 0)
            draw_bars(destination, s.window_width, s.window_height);
    }

    s.shown_frame_number = last_number;
    // While paused the picture in the window stays as it was.
    if (runtime::run_state.pause_state == 0) glutSwapBuffers();
    s.in_progress = 0;
}

}  // namespace display
