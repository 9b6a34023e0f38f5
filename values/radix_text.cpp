// HEX$ and OCT$: the two's complement bits of an INTEGER (16) or a LONG (32) in base 16 or 8.
#include "runtime/errors.h"
#include "values/arithmetic.h"
#include "values/string_functions.h"
#include "values/string_store.h"

namespace values {

namespace {

// The digits of `bits` in base 2^shift, most significant first, without leading zeros.
BasicString* radix_text(uint32_t bits, int shift) {
    if (error_is_pending()) return string_new(0, 1);
    char digits[12];
    int n = 0;
    do {
        digits[n++] = "0123456789ABCDEF"[bits & ((1u << shift) - 1)];
        bits >>= shift;
    } while (bits != 0);
    BasicString* r = string_new(n, 1);
    for (int i = 0; i < n; ++i) r->text[i] = uint8_t(digits[n - 1 - i]);
    return r;
}

}  // namespace

BasicString* hex_of_integer(int16_t value) {
    return radix_text(uint16_t(value), 4);
}

BasicString* hex_of_long(int32_t value) {
    return radix_text(uint32_t(value), 4);
}

BasicString* oct_of_integer(int16_t value) {
    return radix_text(uint16_t(value), 3);
}

BasicString* oct_of_long(int32_t value) {
    return radix_text(uint32_t(value), 3);
}

}  // namespace values
