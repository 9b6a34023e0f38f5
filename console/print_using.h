// PRINT USING format; items: the statement over the format language of
// console/using_format.h. The translated program calls print_using_begin with the format,
// one print_using_... per item (a comma or semicolon between items makes no difference), and
// print_using_end, whose `newline` is 0 when the statement ends in a comma or semicolon.
//
// Each item prints the format's literal text up to the next field and the item in that
// field; at the end of the format the next item starts again from its beginning. The end
// prints the literal text after the last field used, up to the next field. Text goes out
// through print_string, as PRINT's does (wrapping at the right edge, no zone or fit rules).
//
// Errors: a format without any field raises 5 at the beginning; a string for a number field
// or a number for a string field raises 13 (Type mismatch); a number field of more than 24
// characters or without any # raises 5. The text before the failing field is printed, as
// the items before it were. Nothing happens while an error is pending.
#pragma once

#include <cstdint>

#include "values/basic_string.h"

namespace console {

void print_using_begin(const values::BasicString* format);
// SINGLE items; DOUBLE, INTEGER and LONG items (an INTEGER or LONG is exact as a DOUBLE).
void print_using_single(float x);
void print_using_double(double x);
// STRING items (not freed; the end of the statement releases a temporary).
void print_using_string(const values::BasicString* s);
void print_using_end(int32_t newline);

}  // namespace console
