// The table of variables VARPTR$ has named.
#include "values/variable_names.h"

#include "runtime/errors.h"
#include "values/arithmetic.h"
#include "values/string_store.h"

namespace values {

VariableNames variable_names;

void variable_names_reset() {
    variable_names.named.clear();
}

// Scans the table for the address, so a variable named before keeps its first number, and a new
// one is appended with the old table size as its number. For example, number 258 is written as
// bytes 2 then 1, low byte first.
BasicString* varptr_text(VariableKind kind, void* address) {
    // While an error is pending, this gives an empty temporary and leaves the table unchanged.
    if (error_is_pending()) return string_new(0, 1);
    std::vector<NamedVariable>& named = variable_names.named;
    size_t index = 0;
    while (index < named.size() && named[index].address != address) ++index;
    // Two bytes number the variables: a program names far fewer than 65536.
    if (index == named.size()) {
        if (index > 0xFFFF) {
            runtime::error_raise(7);
            return string_new(0, 1);
        }
        named.push_back({kind, address});
    }
    BasicString* s = string_new(3, 1);
    s->text[0] = uint8_t(kind);
    s->text[1] = uint8_t(index & 0xFF);
    s->text[2] = uint8_t(index >> 8);
    return s;
}

const NamedVariable* named_variable(const uint8_t* text, int32_t length) {
    if (length < 3) return nullptr;
    // Rebuilds the number from bytes 1 and 2, low byte first, as varptr_text writes them. A number
    // past the table, or a type byte that differs from the stored kind, gives null.
    const size_t index = size_t(text[1]) | (size_t(text[2]) << 8);
    if (index >= variable_names.named.size()) return nullptr;
    const NamedVariable& v = variable_names.named[index];
    return uint8_t(v.kind) == text[0] ? &v : nullptr;
}

}  // namespace values
