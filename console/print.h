// PRINT: text output to the dest image with the print position, control characters, wrap,
// scrolling of the VIEW PRINT window and the print zones of a comma.
#pragma once

#include <cstdint>

#include "values/basic_string.h"

namespace console {

// Program thread only.
struct PrintSwitches {
    // Every byte prints as a glyph: set by the statement that turns control-character
    // interpretation off (never in this program).
    uint8_t control_chars_as_glyphs;
    // Set while the function-key label line prints single characters as glyphs.
    uint8_t key_bar_drawing;
};

extern PrintSwitches print_switches;

// Both switches off; the bell sleeps for real.
void print_reset();

// Prints the text of `s` (not freed, not changed) at the dest's print position; a non-zero
// `newline` ends the line unless the last character already did. Nothing while a run-time
// error is pending.
void print_string(const values::BasicString* s, int32_t newline);

// Starts a new line first when `s` would not fit in the rest of the line.
void print_fit(const values::BasicString* s);

// A comma between PRINT items: pads with spaces to the next 14-column zone. Returns at once
// while an error is pending (the padding could never move the cursor).
void print_next_zone();

// Moves to column 1 of the next row, scrolling the view window when it passes its bottom.
void text_newline();

// Writes one character at the print position without moving it.
void put_character(int32_t code);

// VIEW PRINT: the text window becomes rows top to bottom (all rows when not given); the
// cursor goes to its first row. Error 5 for rows outside the screen.
void view_print(int32_t top, int32_t bottom, int32_t given);

// BEEP: the bell, as printing CHR$(7) sounds it (800 Hz for a quarter of a second, waited
// for unless the music runs in the background). Nothing while an error is pending.
void beep();

// Tests replace the bell (250 ms of the program thread) through this seam; null restores
// the real tone.
using BellPause = void (*)(int32_t ms);
void set_bell_pause(BellPause pause);

}  // namespace console
