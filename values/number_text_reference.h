// The reference form of SINGLE and DOUBLE number-to-text: the classic printf-based steps,
// kept to define the texts byte for byte and to check the fast form against.
#pragma once

#include <cstddef>

#include "values/basic_string.h"

namespace values {

size_t format_single_reference(float x, char* out);
size_t format_double_reference(double x, char* out);

BasicString* number_to_text_single_reference(float x);
BasicString* number_to_text_double_reference(double x);

}  // namespace values
