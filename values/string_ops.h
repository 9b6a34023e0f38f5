// The operations on BASIC strings: literals, assignment, concatenation, equality, the
// substring functions and INKEY$.
//
// Ownership rule: a temporary operand is consumed (freed or reused as the result) by the
// operation that receives it; a permanent operand changes only as an assignment's target.
#pragma once

#include <cstdint>

#include "values/basic_string.h"
#include "values/string_views.h"

namespace values {

// A temporary string over a literal's characters; nothing is copied, so the literal must
// outlive the string.
BasicString* string_from_literal(const char* text, int32_t length);
// The same for NUL-terminated text; null gives the empty string.
BasicString* string_from_terminated_literal(const char* text);

// dest = src. A temporary heap src hands its text over instead of being copied.
BasicString* string_assign(BasicString* dest, BasicString* src);
// a + b as a new temporary (or the non-empty operand itself when the other is empty).
BasicString* string_concat(BasicString* a, BasicString* b);
// dest = dest + b for a variable dest where dest can grow where it stands, as a string built
// a piece at a time usually can: b's text goes after dest's own (b consumed when temporary)
// instead of a copy of all of dest for every piece. False, with nothing changed, otherwise.
bool string_append_in_place(BasicString* dest, BasicString* b);
// The same with characters read in place (values/string_views.h) for b.
bool string_append_in_place(BasicString* dest, StringView piece);

// BASIC truth values: -1 or 0. Neither frees its operands.
int32_t string_equal(const BasicString* a, const BasicString* b);
int32_t string_not_equal(const BasicString* a, const BasicString* b);

// LEFT$, RIGHT$, MID$ (count used only when `count_given` is non-zero), LTRIM$, RTRIM$.
BasicString* string_left(BasicString* s, int32_t count);
BasicString* string_right(BasicString* s, int32_t count);
BasicString* string_mid(BasicString* s, int32_t start, int32_t count, int32_t count_given);
BasicString* string_ltrim(BasicString* s);
BasicString* string_rtrim(BasicString* s);

// INKEY$: the next key of the BIOS keyboard ring as a temporary string of 0, 1 or 2
// characters (2 for an extended key: 0 and the scan code).
BasicString* inkey_read();

}  // namespace values
