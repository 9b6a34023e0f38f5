// KEY ON, KEY OFF, KEY LIST and KEY n, text: the function keys' texts and the bar of their
// labels on the screen's bottom row.
#pragma once

#include <cstdint>

#include "values/basic_string.h"

namespace console {

// Program thread only.
struct KeyBar {
    uint8_t shown;  // KEY ON until KEY OFF; a program starts without the bar
};

extern KeyBar key_bar;

void key_bar_reset();

// KEY ON (on = 1) draws the bar on the bottom row; KEY OFF (on = 0) clears that row when
// the bar was there.
void key_bar_switch(int32_t on);

// KEY LIST: a line "F1 text" for each of F1 to F12, printed at the print position.
void key_list();

// KEY n, text: 1 to 10 (and 30, 31 for F11 and F12) give function key n the text it types
// (15 characters at most; "" or a text starting with CHR$(0) takes it away); 15 to 25
// define user key n as CHR$(shift flags) + CHR$(scan code). Any other n, or a user key
// text that is not two characters, raises 5.
void key_define(int32_t n, const values::BasicString* text);

// Draws the bar again where something cleared the bottom row (CLS, a new screen), when it
// is shown.
void key_bar_redraw();

// The glyph a label shows for a character: control characters as the symbols of what they
// do (CHR$(13) as a left arrow, ...), everything else as it is.
uint8_t key_label_glyph(uint8_t c);

}  // namespace console
