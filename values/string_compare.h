// The ordering of BASIC strings for the comparison operators.
#pragma once

#include <cstdint>

#include "values/basic_string.h"

namespace values {

// -1, 0 or 1 as a is before, equal to or after b: character codes compared as unsigned
// bytes from the left; when one string is the start of the other, the shorter comes first.
// Neither operand is freed (the end of the statement releases temporaries).
int32_t string_compare(const BasicString* a, const BasicString* b);

}  // namespace values
