// Stores into BASIC variables and array elements. A statement whose evaluation raised an
// error stores nothing: the value is dropped and the target keeps what it held.
#pragma once

#include <type_traits>

#include "values/arithmetic.h"
#include "values/basic_string.h"
#include "values/string_views.h"

namespace values {

// The value already has the target's type: translated programs convert it first with
// to_int16, to_int32, to_single or to_double, which is where a store can overflow.
template <typename T>
inline void store(T& target, std::type_identity_t<T> value) {
    if (!error_is_pending()) target = value;
}

// dest = src for a string variable or element (src is consumed when temporary, as
// string_assign does). While an error is pending src stays on the temporary list, which the
// end of the statement releases.
void store_string(BasicString* dest, BasicString* src);
// dest = dest + b, the same as store_string(dest, string_concat(dest, b)), with b's text
// put after dest's where dest can grow in place.
void store_append(BasicString* dest, BasicString* b);
// The same for characters read in place (a literal, MID$ of a variable): no temporary string
// unless dest has to move, and none left behind, so a statement that makes no other
// temporary needs no release.
void store_append(BasicString* dest, StringView piece);

// SWAP of two variables or elements of one type. Strings exchange their descriptors, so no
// text moves; a fixed-length string exchanges its characters instead, padded or cut to
// each side's length.
template <typename T>
inline void swap_values(T& a, T& b) {
    if (error_is_pending()) return;
    T t = a;
    a = b;
    b = t;
}
void swap_strings(BasicString*& a, BasicString*& b);

}  // namespace values
