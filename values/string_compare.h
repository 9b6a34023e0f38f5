// The ordering of BASIC strings for the comparison operators.
#pragma once

#include <cstdint>
#include <cstring>

#include "values/basic_string.h"
#include "values/string_views.h"

namespace values {

// -1, 0 or 1 as a is before, equal to or after b: character codes compared as unsigned
// bytes from the left; when one string is the start of the other, the shorter comes first.
// Neither operand is freed (the end of the statement releases temporaries).
// Inline, with the first characters compared before memcmp: a scan compares one character
// with a literal at every step.
inline int32_t string_compare(StringView a, StringView b) {
    const int32_t common = a.length < b.length ? a.length : b.length;
    if (common > 0 && a.text[0] != b.text[0]) return a.text[0] < b.text[0] ? -1 : 1;
    if (common > 1) {
        // memcmp compares as unsigned char, as the character codes are.
        const int order = std::memcmp(a.text + 1, b.text + 1, size_t(common - 1));
        if (order != 0) return order < 0 ? -1 : 1;
    }
    if (a.length == b.length) return 0;
    return a.length < b.length ? -1 : 1;
}
inline int32_t string_compare(const BasicString* a, const BasicString* b) {
    return string_compare(view_of(a), view_of(b));
}

}  // namespace values
