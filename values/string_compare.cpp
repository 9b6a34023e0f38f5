// String ordering.
#include "values/string_compare.h"

#include <cstring>

namespace values {

int32_t string_compare(const BasicString* a, const BasicString* b) {
    const int32_t common = a->length < b->length ? a->length : b->length;
    if (common > 0) {
        // memcmp compares as unsigned char, as the character codes are.
        const int order = std::memcmp(a->text, b->text, size_t(common));
        if (order != 0) return order < 0 ? -1 : 1;
    }
    if (a->length == b->length) return 0;
    return a->length < b->length ? -1 : 1;
}

}  // namespace values
