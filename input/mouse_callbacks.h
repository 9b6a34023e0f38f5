// freeglut mouse callbacks.
#pragma once

namespace input {

void on_mouse(int button, int state, int x, int y);
void on_motion(int x, int y);
void on_mouse_wheel(int wheel, int direction, int x, int y);

}  // namespace input
