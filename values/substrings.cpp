// LEFT$, RIGHT$, MID$, LTRIM$ and RTRIM$: each returns the operand itself when the result
// is all of it, cuts a temporary heap operand in place, and otherwise copies.
#include <cstring>

#include "values/private/string_store_state.h"
#include "values/string_ops.h"
#include "values/string_store.h"

namespace values {

namespace {

// The `count` characters of s from `offset` on, consuming s.
BasicString* substring(BasicString* s, int32_t offset, int32_t count) {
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

int32_t clamp_count(int32_t count, int32_t length) {
    if (count > length) count = length;
    return count < 0 ? 0 : count;
}

}  // namespace

BasicString* string_left(BasicString* s, int32_t count) {
    return substring(s, 0, clamp_count(count, s->length));
}

BasicString* string_right(BasicString* s, int32_t count) {
    const int32_t n = clamp_count(count, s->length);
    return substring(s, s->length - n, n);
}

BasicString* string_mid(BasicString* s, int32_t start, int32_t count, int32_t count_given) {
    const int64_t length = s->length;
    int64_t first = start;  // 64-bit: start + count must not overflow
    int64_t n = count;
    if (count_given) {
        if (first < 1) {
            n += first - 1;
            first = 1;
        }
        if (n <= 0 || first > length) {
            first = 1;
            n = 0;
        } else if (first + n > length) {
            n = length - first + 1;
        }
    } else {
        if (first < 1) first = 1;
        n = length - first + 1;
        if (n <= 0) {
            first = 1;
            n = 0;
        }
    }
    return substring(s, int32_t(first - 1), int32_t(n));
}

BasicString* string_ltrim(BasicString* s) {
    int32_t spaces = 0;
    while (spaces < s->length && s->text[spaces] == ' ') ++spaces;
    return substring(s, spaces, s->length - spaces);
}

BasicString* string_rtrim(BasicString* s) {
    int32_t length = s->length;
    while (length > 0 && s->text[length - 1] == ' ') --length;
    return substring(s, 0, length);
}

}  // namespace values
