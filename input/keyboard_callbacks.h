// freeglut keyboard callbacks: characters and special keys become KeyCodes.
#pragma once

namespace input {

void on_keyboard(unsigned char ch, int x, int y);
void on_keyboard_up(unsigned char ch, int x, int y);
void on_special(int key, int x, int y);
void on_special_up(int key, int x, int y);

}  // namespace input
