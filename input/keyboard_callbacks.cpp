// Keyboard callbacks; the key pipeline behind them arrives with keyboard intake.
#include "input/keyboard_callbacks.h"

namespace input {

void on_keyboard(unsigned char, int, int) {}
void on_keyboard_up(unsigned char, int, int) {}
void on_special(int, int, int) {}
void on_special_up(int, int, int) {}

}  // namespace input
