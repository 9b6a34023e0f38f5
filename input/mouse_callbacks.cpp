// Mouse callbacks; mouse intake arrives with the input devices.
#include "input/mouse_callbacks.h"

namespace input {

void on_mouse(int, int, int, int) {}
void on_motion(int, int) {}
void on_mouse_wheel(int, int, int, int) {}

}  // namespace input
