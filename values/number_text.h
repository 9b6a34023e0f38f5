// Number-to-text for STR$ and PRINT: the BASIC text of each numeric type as a new temporary
// string. SINGLE shows at most 7 significant digits, DOUBLE 16; a number that is not
// negative starts with a space; exponent notation only outside a fixed window.
#pragma once

#include <cstddef>
#include <cstdint>

#include "values/basic_string.h"

namespace values {

BasicString* number_to_text_single(float x);
BasicString* number_to_text_double(double x);
BasicString* number_to_text_float(long double x);  // through DOUBLE
BasicString* number_to_text_int8(int8_t x);
BasicString* number_to_text_int16(int16_t x);
BasicString* number_to_text_int32(int32_t x);
BasicString* number_to_text_int64(int64_t x);
BasicString* number_to_text_uint8(uint8_t x);
BasicString* number_to_text_uint16(uint16_t x);
BasicString* number_to_text_uint32(uint32_t x);
BasicString* number_to_text_uint64(uint64_t x);

// Room for the longest text any conversion writes.
inline constexpr size_t NumberTextMax = 32;

// The texts themselves, without the string store: write into `out` (NumberTextMax bytes,
// not NUL-terminated) and return the length.
size_t format_single(float x, char* out);
size_t format_double(double x, char* out);

}  // namespace values
