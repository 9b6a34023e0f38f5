// freeglut keyboard callbacks: characters and special keys become KeyCodes.
#pragma once

#include "input/key_codes.h"

namespace input {

void on_keyboard(unsigned char ch, int x, int y);
void on_keyboard_up(unsigned char ch, int x, int y);
void on_special(int key, int x, int y);
void on_special_up(int key, int x, int y);

// The KeyCode of a character callback with GLUT's modifier bits (GLUT_ACTIVE_*).
KeyCode character_key_code(unsigned char ch, int glut_modifiers);
// The KeyCode of a GLUT special key; 0 for keys the pipeline ignores.
KeyCode special_key_code(int key);

}  // namespace input
