// Reading numbers from text: VAL, and the decimal conversion that INPUT's number fields share
// with it, so that the same digits give the same value by either road.
#pragma once

#include <cstdint>
#include <string_view>

#include "values/basic_string.h"

namespace values {

// A decimal number in the form [-]digits[.digits][E[+|-]digits] (either digit run may be
// empty, a trailing exponent letter or sign is ignored) as the nearest SINGLE or DOUBLE.
// Text that holds no digit gives 0; a magnitude beyond the type's range gives an infinity,
// which the callers refuse.
float decimal_to_single(std::string_view text);
double decimal_to_double(std::string_view text);

// The value of a hexadecimal digit (0-9, A-F, a-f); -1 for any other character.
int hex_digit_value(char c);

// VAL: the number at the start of `s` (not freed). Blanks (space, tab, line feed) before
// and inside a decimal or octal number are skipped; the number ends at the first character
// that cannot continue it; no number at all gives 0. &H (hexadecimal) and &O or & (octal)
// read an unsigned value: up to &HFFFF it is the two's complement INTEGER (&HFFFF is -1), up
// to &HFFFFFFFF the two's complement LONG, beyond that error 6. A decimal value beyond the
// DOUBLE range is error 6. The result is DOUBLE; 0 while an error is pending.
double string_val(const BasicString* s);

}  // namespace values
