// The text STR$ and PRINT give a number, worked out from its exact value by the classic
// rules: 7 significant digits for SINGLE, 16 for DOUBLE, a leading space or minus, no
// trailing zeros, no 0 before the point, and exponent notation outside a fixed window.
#pragma once

#include <string>

#include "tests/translator/differential/exact_number.h"

namespace differential {

// INTEGER and LONG: a space or a minus, then the digits.
std::string integer_text(const BigInt& value);
// `value` must be a SINGLE (or a DOUBLE) already.
std::string single_text(const Exact& value);
std::string double_text(const Exact& value);

}  // namespace differential
