// The items of a translated PRINT statement: a string item is copied into a fresh string and
// printed through print_item; a number prints as its STR$ text and one space. Nothing is
// printed while a run-time error is pending. The comma between items is print_next_zone and
// the line end print_string(blank_string, 1), both in console/print.h.
#pragma once

#include <cstdint>

#include "values/basic_string.h"

namespace program {

void print_item_string(values::BasicString* s);
void print_item_integer(int16_t x);
void print_item_long(int32_t x);
void print_item_single(float x);
void print_item_double(double x);

}  // namespace program
