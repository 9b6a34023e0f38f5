// VARPTR$: three characters that name a program variable, for the "X" and "=" commands of DRAW
// and PLAY. A translated program keeps no variable names at run time, so the text carries the
// variable's type byte and its number in a table of the variables VARPTR$ has named.
#pragma once

#include <cstdint>
#include <vector>

#include "values/basic_string.h"

namespace values {

// The type byte of a VARPTR$ text (LONG has the number the classic type bytes leave free).
enum class VariableKind : uint8_t { Integer = 2, String = 3, Single = 4, Long = 5, Double = 8 };

struct NamedVariable {
    VariableKind kind;
    void* address;  // int16_t, values::BasicString*, float, int32_t or double
};

// Program thread only.
struct VariableNames {
    std::vector<NamedVariable> named;  // indexed by the number in a VARPTR$ text
};

extern VariableNames variable_names;

// Start-up and tests: no variable named yet.
void variable_names_reset();

// VARPTR$(variable): a temporary of three characters, the type byte and the variable's number
// (low byte first). The same variable always gives the same text.
BasicString* varptr_text(VariableKind kind, void* address);

// VARPTR$ of each type of variable, as translated programs call it.
inline BasicString* varptr_text(int16_t* v) {
    return varptr_text(VariableKind::Integer, v);
}
inline BasicString* varptr_text(int32_t* v) {
    return varptr_text(VariableKind::Long, v);
}
inline BasicString* varptr_text(float* v) {
    return varptr_text(VariableKind::Single, v);
}
inline BasicString* varptr_text(double* v) {
    return varptr_text(VariableKind::Double, v);
}
inline BasicString* varptr_text(BasicString** v) {
    return varptr_text(VariableKind::String, v);
}

// The variable a VARPTR$ text starting at `text` names, or null when its three characters name
// none.
const NamedVariable* named_variable(const uint8_t* text, int32_t length);

}  // namespace values
