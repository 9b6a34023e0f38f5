// Window creation and the GLUT main loop.
#include "display/window.h"

// GLEW must come before any other GL header.
#include <GL/glew.h>
// (kept apart so that include sorting leaves it first)
#include <GL/freeglut.h>

#include <cstdlib>

#include "display/presentation.h"
#include "display/presentation_logic.h"
#include "input/mouse_callbacks.h"
#include "input/window_events.h"
#include "platform/native_window.h"
#include "platform/window_keys.h"
#include "platform/window_wait.h"
#include "runtime/errors.h"
#include "runtime/process_exit.h"
#include "runtime/run_state.h"

namespace display {

namespace {

// GLUT_RGBA | GLUT_DOUBLE | GLUT_DEPTH
constexpr unsigned WindowDisplayMode = 18;

// The window manager's close request: the housekeeping thread ends the process in order.
void on_close() {
    input::window_event_hook(1, 0, 0);
}

// Keys reach the pipeline from our own X connection on the window (platform/window_keys),
// which the window thread drains whenever it wakes. freeglut sees the same key events on its
// own connection; its key callbacks drain ours too, so that keys stay in the order the server
// sent them beside the mouse events freeglut reports.
void on_key(unsigned char, int, int) {
    platform::poll_window_keys();
}
void on_special_key(int, int, int) {
    platform::poll_window_keys();
}

}  // namespace

void window_run(int argc, char** argv) {
    runtime::RunState& rs = runtime::run_state;
    glutInit(&argc, argv);
    glutInitDisplayMode(WindowDisplayMode);
    // The first screen is 640 x 400; the zoom the user asked for multiplies it.
    presentation.zoom = zoom_from_environment();
    const int32_t zoom = presentation.zoom;
    glutInitWindowSize(640 * zoom, 400 * zoom);
    if (glutGet(GLUT_DISPLAY_MODE_POSSIBLE) == 0) runtime::process_exit(1);

    const char* title = rs.window_title.load();
    glutCreateWindow(title ? title : "Untitled");
    rs.window_created = 1;
    // The window keeps the frame size: no sizing border while the picture is not stretched.
    platform::native_window_attach();
    platform::window_fix_size(640 * zoom, 400 * zoom);
    // Select the key events of the window now, before it is mapped, so that no key typed into
    // the new window is missed.
    platform::poll_window_keys();

    const GLenum glew_result = glewInit();
    if (glew_result != GLEW_OK)
        runtime::alert(reinterpret_cast<const char*>(glewGetErrorString(glew_result)));
    if (glewIsSupported("GL_EXT_framebuffer_object")) rs.fbo_supported = 1;

    glutDisplayFunc(on_display);
    glutKeyboardFunc(on_key);
    glutKeyboardUpFunc(on_key);
    glutSpecialFunc(on_special_key);
    glutSpecialUpFunc(on_special_key);
    glutMouseFunc(input::on_mouse);
    glutMotionFunc(input::on_motion);
    glutPassiveMotionFunc(input::on_motion);
    glutReshapeFunc(on_reshape);
    glutMouseWheelFunc(input::on_mouse_wheel);

    // Closing the window must not end the process behind the housekeeping thread's back.
    glutSetOption(GLUT_ACTION_ON_WINDOW_CLOSE, GLUT_ACTION_CONTINUE_EXECUTION);
    glutCloseFunc(on_close);

    // freeglut's own main loop sleeps watching its connection only, and waking it would take
    // a timer or an X event from another thread. This loop lets freeglut handle whatever came
    // (events, callbacks, redisplays), then sleeps until an event arrives on its connection or
    // ours, another thread rings (a new frame, a close request), or the redisplay pacing is due.
    // While nothing is to be presented the thread does not wake at all.
    platform::window_wait_open();
    for (;;) {
        glutMainLoopEvent();
        // After a close request freeglut has destroyed the window; the housekeeping thread
        // ends the process.
        if (glutGetWindow() == 0) break;
        const int32_t wait_ms = presentation_step();
        if (wait_ms != 0) platform::window_wait(wait_ms);
    }
    for (;;) pause();
}

}  // namespace display
