// The string functions as translated programs call them: LEFT$, RIGHT$ and MID$ with their
// argument checks, LEN, ASC, CHR$, INSTR, UCASE$, LCASE$, SPACE$, STRING$, HEX$, OCT$, and
// the MID$ statement.
//
// C++ types follow the BASIC result types: INTEGER is int16_t, LONG int32_t, STRING a new
// temporary BasicString. Integer arguments arrive as int32_t, already rounded by the caller.
// Functions with a string result consume a temporary operand (as string_left does); those
// with a number result leave their operands to the end of the statement (as string_equal
// does). Arguments out of range raise 5 (Illegal function call). While an error is pending
// each does nothing: LEFT$, RIGHT$ and MID$ give the operand back unchanged, the others 0 or
// an empty temporary.
#pragma once

#include <cstdint>

#include "values/basic_string.h"
#include "values/string_views.h"

namespace values {

// LEFT$, RIGHT$ and MID$: error 5 for a negative count or a start below 1, then the string
// operations of string_ops.h. MID$(s, start) when count_given is 0.
BasicString* left_function(BasicString* s, int32_t count);
BasicString* right_function(BasicString* s, int32_t count);
BasicString* mid_function(BasicString* s, int32_t start, int32_t count, int32_t count_given);

// LEN, a LONG as the translator has it; no string is longer than MaxStringLength.
inline int32_t len_function(const BasicString* s) {
    return s->length;
}

// ASC: the code of the first character; "" raises 5. Also of characters read in place.
int16_t string_asc(StringView s);
inline int16_t string_asc(const BasicString* s) {
    return string_asc(view_of(s));
}

// CHR$: the one-character string of `code`; outside 0 to 255 raises 5.
BasicString* string_chr(int32_t code);

// INSTR(start, haystack, needle): the position (from 1) of the first needle at or after
// `start`, 0 when there is none; a LONG, as LEN is. INSTR(haystack, needle) is start 1.
// start < 1 raises 5. An empty needle is found at `start` when start is within the haystack,
// else 0. Also of characters read in place.
int32_t string_instr(int32_t start, StringView haystack, StringView needle);
inline int32_t string_instr(int32_t start, const BasicString* haystack, const BasicString* needle) {
    return string_instr(start, view_of(haystack), view_of(needle));
}

// UCASE$ and LCASE$: the letters A to Z and a to z changed; every other code stays.
BasicString* string_ucase(BasicString* s);
BasicString* string_lcase(BasicString* s);

// SPACE$(count), STRING$(count, code) and STRING$(count, text) (its first character):
// a negative count, a code outside 0 to 255 or an empty text raise 5; a count above
// MaxStringLength raises 14.
BasicString* string_space(int32_t count);
BasicString* string_repeat_code(int32_t count, int32_t code);
BasicString* string_repeat_text(int32_t count, BasicString* text);

// HEX$ and OCT$ of an INTEGER value (16-bit two's complement: HEX$(-1) is "FFFF") and of a
// LONG value (32-bit: "FFFFFFFF"). Upper-case digits, no prefix.
BasicString* hex_of_integer(int16_t value);
BasicString* hex_of_long(int32_t value);
BasicString* oct_of_integer(int16_t value);
BasicString* oct_of_long(int32_t value);

// The MID$ statement, MID$(target, start [, count]) = source: overwrites characters of the
// target in place from `start`, as many as the shortest of count (when `count_given`), the
// source and the rest of the target; the target's length never changes. start < 1, start
// beyond the target's length (unless count is given as 0) and count < 0 raise 5. A
// temporary source is consumed.
void string_mid_assign(BasicString* target, int32_t start, int32_t count, int32_t count_given,
                       BasicString* source);

}  // namespace values
