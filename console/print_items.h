// The items of a translated PRINT statement: each item's text is made, moved to a new line
// when it would not fit, and printed; a number is printed as its STR$ text and one space.
// Nothing is printed while a run-time error is pending. The comma between items is
// print_next_zone and the line end print_string(blank_string, 1), both in print.h.
#pragma once

#include <cstdint>

#include "values/basic_string.h"

namespace console {

// A string item: copied into a fresh permanent string, fitted, printed and freed (the item
// itself, when temporary, goes with the statement's temporaries).
void print_item_string(values::BasicString* s);
void print_item_integer(int16_t x);
void print_item_long(int32_t x);
void print_item_single(float x);
void print_item_double(double x);

// SPC(n): n spaces; n below 0 counts as 0 and n beyond the line width is taken modulo the
// width.
void print_spc(int16_t n);
// TAB(n): spaces up to column n, on the next line when the cursor is already past it; n
// below 1 counts as 1 and n beyond the line width is taken modulo the width.
void print_tab(int16_t n);

// CLS without an argument: what form feed does (the text window and the bottom row
// cleared, the cursor to the window's first row).
void clear_screen();

}  // namespace console
