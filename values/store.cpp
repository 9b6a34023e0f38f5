// String stores and SWAP of strings.
#include "values/store.h"

#include <cstring>
#include <string>

#include "values/string_ops.h"
#include "values/string_store.h"

namespace values {

void store_string(BasicString* dest, BasicString* src) {
    if (!error_is_pending()) string_assign(dest, src);
}

void store_append(BasicString* dest, BasicString* b) {
    if (error_is_pending() || string_append_in_place(dest, b)) return;
    store_string(dest, string_concat(dest, b));
}

void store_append(BasicString* dest, StringView piece) {
    if (error_is_pending() || string_append_in_place(dest, piece)) return;
    const int32_t mark = temp_count();
    // The piece becomes the string it stands for, from a copy of its characters: making a
    // string may pack the heap, which moves them.
    const std::string characters(reinterpret_cast<const char*>(piece.text), size_t(piece.length));
    BasicString* b = string_new(piece.length, 1);
    if (piece.length > 0) std::memcpy(b->text, characters.data(), characters.size());
    store_string(dest, string_concat(dest, b));
    // What stays unstored: an empty piece, or the empty result of a string too long (error 14).
    string_release_temps(mark, 0);
}

void swap_strings(BasicString*& a, BasicString*& b) {
    if (error_is_pending() || a == b) return;
    if (!a->fixed_length && !b->fixed_length) {
        BasicString* t = a;
        a = b;
        b = t;
        return;
    }
    // A fixed-length string's descriptor sits over storage of its own variable, so the
    // characters move instead: through a copy, since each assignment overwrites one side.
    BasicString* copy = string_new(0, 0);
    string_assign(copy, a);
    string_assign(a, b);
    string_assign(b, copy);
    string_free(copy);
}

}  // namespace values
