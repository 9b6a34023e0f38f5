// freeglut mouse callbacks: GLUT buttons and the wheel become button numbers 1-5.
#include "input/mouse_callbacks.h"

#include "input/mouse.h"

namespace input {

namespace {

// GLUT left, middle, right are buttons 1, 2, 3; anything else counts as button 1.
int32_t button_number(int glut_button) {
    return glut_button >= 0 && glut_button <= 2 ? glut_button + 1 : 1;
}

}  // namespace

void on_mouse(int button, int state, int x, int y) {
    if (state == 0)
        mouse_button_down(button_number(button), x, y);
    else if (state == 1)
        mouse_button_up(button_number(button), x, y);
}

void on_motion(int x, int y) {
    mouse_move(x, y);
}

void on_mouse_wheel(int, int direction, int x, int y) {
    if (direction == 0) return;
    const int32_t n = direction > 0 ? 4 : 5;
    mouse_button_down(n, x, y);
    mouse_button_up(n, x, y);
}

}  // namespace input
