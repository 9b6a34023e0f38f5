// The drawing subsystem's own state: the variables VARPTR$ has named (DRAW and its `=` and
// `X` commands read them back), and the PAINT work area reused from one fill to the next.
// The per-image graphics state (last point, viewport, WINDOW mapping, DRAW's angle and
// scale) lives in the image record, so that each page keeps its own.
#pragma once

#include <cstdint>
#include <vector>

#include "values/basic_string.h"

namespace drawing {

// What a VARPTR$ text names.
enum class VariableKind : uint8_t { Integer = 2, String = 3, Single = 4, Long = 5, Double = 8 };

struct NamedVariable {
    VariableKind kind;
    void* address;  // int16_t, values::BasicString*, float, int32_t or double
};

// Program thread only.
struct DrawingState {
    std::vector<NamedVariable> variables;  // indexed by the number in a VARPTR$ text
    std::vector<uint64_t> paint_done;      // PAINT's visited pixels, one bit each
    std::vector<int32_t> paint_stack;      // PAINT's seeds waiting, (x, y) pairs
};

extern DrawingState drawing_state;

// Start-up and tests: no variables named, work areas empty.
void drawing_init();
void drawing_reset();

// VARPTR$(variable): a temporary of three characters, the kind's code and the variable's
// number in the table (low byte first). The same variable always gives the same text.
values::BasicString* varptr_text(VariableKind kind, void* address);

// VARPTR$ of each type of variable, as translated programs call it.
inline values::BasicString* varptr_text(int16_t* v) {
    return varptr_text(VariableKind::Integer, v);
}
inline values::BasicString* varptr_text(int32_t* v) {
    return varptr_text(VariableKind::Long, v);
}
inline values::BasicString* varptr_text(float* v) {
    return varptr_text(VariableKind::Single, v);
}
inline values::BasicString* varptr_text(double* v) {
    return varptr_text(VariableKind::Double, v);
}
inline values::BasicString* varptr_text(values::BasicString** v) {
    return varptr_text(VariableKind::String, v);
}

// The variable a VARPTR$ text starting at `text` names, or null when the three characters
// name none.
const NamedVariable* named_variable(const uint8_t* text, int32_t length);

}  // namespace drawing
