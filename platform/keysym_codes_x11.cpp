// X keysyms as KeyCodes: characters, the keys the PC BIOS reports as extended keys, the six
// Shift, Ctrl and Alt keys, Pause and Break.
#include <X11/X.h>
#include <X11/keysym.h>

#include "platform/keysym_codes.h"

namespace platform {

using input::KeyCode;
using namespace input;

KeyCode key_code_for_keysym(unsigned long keysym, unsigned state) {
    const KeySym sym = keysym;
    // Keysyms 0x20-0x7E and 0xA0-0xFF are the Latin-1 characters of the same codes.
    if ((sym >= XK_space && sym <= XK_asciitilde) ||
        (sym >= XK_nobreakspace && sym <= XK_ydiaeresis))
        return KeyCode(sym);
    if (sym >= XK_F1 && sym <= XK_F10) return KeyF1 + KeyCode(sym - XK_F1) * 256;
    // With Num Lock on the keypad gives digits; the PC reports them as the characters.
    if (sym >= XK_KP_0 && sym <= XK_KP_9) return '0' + KeyCode(sym - XK_KP_0);
    switch (sym) {
        case XK_BackSpace:
            return 8;
        case XK_Tab:
        case XK_KP_Tab:
        case XK_ISO_Left_Tab:  // Shift+Tab in X's keymaps
            return 9;
        case XK_Return:
        case XK_KP_Enter:
            return 13;
        case XK_Escape:
            return 27;
        case XK_KP_Space:
            return ' ';
        case XK_KP_Multiply:
            return '*';
        case XK_KP_Add:
            return '+';
        case XK_KP_Separator:
            return ',';
        case XK_KP_Subtract:
            return '-';
        case XK_KP_Decimal:
            return '.';
        case XK_KP_Divide:
            return '/';
        case XK_KP_Equal:
            return '=';
        case XK_F11:
            return KeyF11;
        case XK_F12:
            return KeyF12;
        // With Num Lock off the keypad gives the navigation keys, which the PC reports as the
        // keys of the separate block; its centre key (XK_KP_Begin) gives nothing.
        case XK_Home:
        case XK_KP_Home:
            return KeyHome;
        case XK_Up:
        case XK_KP_Up:
            return KeyUp;
        case XK_Page_Up:
        case XK_KP_Page_Up:
            return KeyPageUp;
        case XK_Left:
        case XK_KP_Left:
            return KeyLeft;
        case XK_Right:
        case XK_KP_Right:
            return KeyRight;
        case XK_End:
        case XK_KP_End:
            return KeyEnd;
        case XK_Down:
        case XK_KP_Down:
            return KeyDown;
        case XK_Page_Down:
        case XK_KP_Page_Down:
            return KeyPageDown;
        case XK_Insert:
        case XK_KP_Insert:
            return KeyInsert;
        case XK_Delete:
        case XK_KP_Delete:
            return KeyDelete;
        case XK_Shift_L:
            return KeyLeftShift;
        case XK_Shift_R:
            return KeyRightShift;
        case XK_Control_L:
            return KeyLeftCtrl;
        case XK_Control_R:
            return KeyRightCtrl;
        // The Alt keys' second level is Meta: Alt pressed while Shift is held gives Meta.
        case XK_Alt_L:
        case XK_Meta_L:
            return KeyLeftAlt;
        case XK_Alt_R:
        case XK_Meta_R:
            return KeyRightAlt;
        // Keymaps give Break for Ctrl+Pause; a keymap without that level still gives Pause.
        case XK_Pause:
            return (state & ControlMask) ? KeyBreak : KeyPause;
        case XK_Break:
            return KeyBreak;
        default:
            return 0;
    }
}

}  // namespace platform
