// freeglut keyboard callbacks: characters and special keys become KeyCodes for the pipeline.
#include "input/keyboard_callbacks.h"

#include <GL/freeglut.h>

#include "input/key_codes.h"
#include "input/keyboard.h"

namespace input {

KeyCode character_key_code(unsigned char ch, int glut_modifiers) {
    KeyCode code = ch;
    if (glut_modifiers & GLUT_ACTIVE_CTRL) {
        // X turns Ctrl+letter into the control character and Ctrl+J/Ctrl+Enter into line feed;
        // the pipeline wants the key itself and applies Ctrl through its own table.
        if (code == 10)
            code = 13;
        else if (code >= 1 && code <= 26)
            code += (glut_modifiers & GLUT_ACTIVE_SHIFT) ? 64 : 96;
    }
    if (code == 127) code = KeyDelete;
    return code;
}

KeyCode special_key_code(int key) {
    if (key >= GLUT_KEY_F1 && key <= GLUT_KEY_F10) return KeyF1 + (key - GLUT_KEY_F1) * 256;
    switch (key) {
        case GLUT_KEY_F11:
            return KeyF11;
        case GLUT_KEY_F12:
            return KeyF12;
        case GLUT_KEY_LEFT:
            return KeyLeft;
        case GLUT_KEY_UP:
            return KeyUp;
        case GLUT_KEY_RIGHT:
            return KeyRight;
        case GLUT_KEY_DOWN:
            return KeyDown;
        case GLUT_KEY_PAGE_UP:
            return KeyPageUp;
        case GLUT_KEY_PAGE_DOWN:
            return KeyPageDown;
        case GLUT_KEY_HOME:
            return KeyHome;
        case GLUT_KEY_END:
            return KeyEnd;
        case GLUT_KEY_INSERT:
            return KeyInsert;
        case 112:
            return KeyLeftShift;  // GLUT_KEY_SHIFT_L
        case 113:
            return KeyRightShift;
        case 114:
            return KeyLeftCtrl;
        case 115:
            return KeyRightCtrl;
        case 116:
            return KeyLeftAlt;
        case 117:
            return KeyRightAlt;
        default:
            return 0;
    }
}

// glutGetModifiers is valid only inside an input callback, so it is read here.
void on_keyboard(unsigned char ch, int, int) {
    key_down(character_key_code(ch, glutGetModifiers()));
}

void on_keyboard_up(unsigned char ch, int, int) {
    key_up(character_key_code(ch, glutGetModifiers()));
}

void on_special(int key, int, int) {
    if (const KeyCode code = special_key_code(key)) key_down(code);
}

void on_special_up(int key, int, int) {
    if (const KeyCode code = special_key_code(key)) key_up(code);
}

}  // namespace input
