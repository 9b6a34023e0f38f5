// LEFT$, RIGHT$, MID$, LTRIM$ and RTRIM$: each returns the operand itself when the result
// is all of it, cuts a temporary heap operand in place, and otherwise copies.
#include <cstring>

#include "values/private/string_store_state.h"
#include "values/string_ops.h"
#include "values/string_store.h"
#include "values/substring_ranges.h"

namespace values {

namespace {

// The characters of `r` of s, consuming s.
BasicString* substring(BasicString* s, SubstringRange range) {
    const auto [offset, count] = range;
    if (offset == 0 && count == s->length) return s;
    if (modifiable_in_place(s)) {
        s->text += offset;
        s->length = count;
        return s;
    }
    BasicString* r = string_new(count, 1);
    std::memcpy(r->text, s->text + offset, size_t(count));  // after string_new: s may have moved
    if (s->temporary) string_free(s);
    return r;
}

}  // namespace

BasicString* string_left(BasicString* s, int32_t count) {
    return substring(s, left_range(s->length, count));
}

BasicString* string_right(BasicString* s, int32_t count) {
    return substring(s, right_range(s->length, count));
}

BasicString* string_mid(BasicString* s, int32_t start, int32_t count, int32_t count_given) {
    return substring(s, mid_range(s->length, start, count, count_given));
}

BasicString* string_ltrim(BasicString* s) {
    int32_t spaces = 0;
    while (spaces < s->length && s->text[spaces] == ' ') ++spaces;
    return substring(s, {spaces, s->length - spaces});
}

BasicString* string_rtrim(BasicString* s) {
    int32_t length = s->length;
    while (length > 0 && s->text[length - 1] == ' ') --length;
    return substring(s, {0, length});
}

}  // namespace values
