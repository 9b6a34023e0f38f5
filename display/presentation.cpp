// Presentation callbacks. Until frames exist the window shows nothing and is never swapped.
#include "display/presentation.h"

#include <GL/freeglut.h>

#include <chrono>
#include <thread>

#include "platform/window_keys.h"

namespace display {

void on_display() {}

void on_timer(int) {
    platform::poll_window_keys();
    // After a close request freeglut destroys the window while its timers still run; the
    // housekeeping thread is ending the process by then.
    if (glutGetWindow() == 0) return;
    glutPostRedisplay();
    std::this_thread::sleep_for(std::chrono::milliseconds(4));
    glutTimerFunc(12, on_timer, 0);
}

void on_reshape(int, int) {}

}  // namespace display
