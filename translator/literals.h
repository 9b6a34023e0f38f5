// Numeric literals: their type by the classic rules and their C++ spelling.
#pragma once

#include <string>
#include <string_view>

#include "translator/types.h"

namespace basc {

struct NumberLiteral {
    Type type = Type::None;  // Type::None: the literal is not valid, see `problem`
    std::string cpp;         // a C++ literal of exactly the BASIC value
    std::string problem;
};

// `text` as the lexer read it (upper case), with a leading '-' when a minus sign stood in
// front of it. Digits without point or exponent are INTEGER when they fit, else LONG, else
// DOUBLE; with a point or E they are SINGLE, with D, the suffix # or more than seven
// significant digits DOUBLE; the suffixes % & ! # choose the type; &H and &O numbers are
// INTEGER up to &HFFFF (two's complement), LONG beyond.
NumberLiteral analyze_number(std::string_view text);

}  // namespace basc
