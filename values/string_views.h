// Characters read where they stand: the text of a string variable or a literal, or MID$,
// LEFT$ or RIGHT$ of one, compared, searched or measured by ASC without a temporary string.
#pragma once

#include <cstdint>

#include "values/arithmetic.h"
#include "values/basic_string.h"
#include "values/substring_ranges.h"

namespace values {

// A view holds only until the next operation that makes a string: packing the heap moves
// the texts. So translated code takes views only within an expression that calls nothing
// else, and the functions below make no strings.
struct StringView {
    const uint8_t* text;
    int32_t length;
};

inline StringView view_of(const BasicString* s) {
    return {s->text, s->length};
}

inline StringView literal_view(const char* text, int32_t length) {
    return {reinterpret_cast<const uint8_t*>(text), length};
}

// Raises error 5 (Illegal function call).
void substring_arguments_refused();

// False while an error is pending, and with error 5 raised when the arguments are not valid.
inline bool substring_arguments_valid(bool valid) {
    if (error_is_pending()) return false;
    if (!valid) substring_arguments_refused();
    return valid;
}

inline StringView view_range(StringView s, SubstringRange r) {
    return {s.text + r.offset, r.count};
}

// LEFT$, RIGHT$ and MID$ with the string functions' argument checks and errors: while an
// error is pending, or when one is raised, the view of the whole operand, as the string
// functions give the operand back. Inline: MID$(s$, i, 1) is the inner loop of a scan.
inline StringView left_view(StringView s, int32_t count) {
    return substring_arguments_valid(count >= 0) ? view_range(s, left_range(s.length, count)) : s;
}
inline StringView right_view(StringView s, int32_t count) {
    return substring_arguments_valid(count >= 0) ? view_range(s, right_range(s.length, count)) : s;
}
inline StringView mid_view(StringView s, int32_t start, int32_t count, int32_t count_given) {
    const bool valid = start >= 1 && (!count_given || count >= 0);
    return substring_arguments_valid(valid)
               ? view_range(s, mid_range(s.length, start, count, count_given))
               : s;
}

}  // namespace values
