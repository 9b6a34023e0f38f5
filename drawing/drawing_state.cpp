// The drawing state and the VARPTR$ texts.
#include "drawing/drawing_state.h"

#include "runtime/errors.h"
#include "values/arithmetic.h"
#include "values/string_store.h"

namespace drawing {

DrawingState drawing_state;

void drawing_init() {
    drawing_reset();
}

void drawing_reset() {
    drawing_state.variables.clear();
    drawing_state.paint_done.clear();
    drawing_state.paint_done.shrink_to_fit();
    drawing_state.paint_stack.clear();
    drawing_state.paint_stack.shrink_to_fit();
}

values::BasicString* varptr_text(VariableKind kind, void* address) {
    if (values::error_is_pending()) return values::string_new(0, 1);
    auto& vars = drawing_state.variables;
    size_t index = 0;
    while (index < vars.size() && vars[index].address != address) ++index;
    // Two bytes number the variables: a program has far fewer named ones than 65536.
    if (index == vars.size()) {
        if (index > 0xFFFF) {
            runtime::error_raise(7);
            return values::string_new(0, 1);
        }
        vars.push_back({kind, address});
    }
    values::BasicString* s = values::string_new(3, 1);
    s->text[0] = uint8_t(kind);
    s->text[1] = uint8_t(index & 0xFF);
    s->text[2] = uint8_t(index >> 8);
    return s;
}

const NamedVariable* named_variable(const uint8_t* text, int32_t length) {
    if (length < 3) return nullptr;
    const size_t index = size_t(text[1]) | (size_t(text[2]) << 8);
    if (index >= drawing_state.variables.size()) return nullptr;
    const NamedVariable& v = drawing_state.variables[index];
    return uint8_t(v.kind) == text[0] ? &v : nullptr;
}

}  // namespace drawing
