// Literals, assignment, concatenation and equality of BASIC strings.
#include "values/string_ops.h"

#include <cstring>

#include "values/private/string_store_state.h"
#include "values/string_store.h"

namespace values {

namespace {

constexpr int32_t SegmentListCannotGrow = 509;
constexpr int32_t HeapListCannotGrow = 510;

// memmove with a null pointer is undefined even for zero bytes, and the empty literal made
// from a null pointer has a null text.
void copy_text(uint8_t* to, const uint8_t* from, size_t length) {
    if (length) std::memmove(to, from, length);
}

// dest takes over the text of the temporary src: no characters move. dest's old text is
// left as a hole that packing or freeing the strings above it gives back.
BasicString* assign_take_over(BasicString* dest, BasicString* src) {
    StringStore& st = string_store;
    StringList& list = dest->in_segment ? st.segment_list : st.heap_list;
    list.entries[dest->area_index] = DeadEntry;
    list.entries[src->area_index] = dest;
    dest->area_index = src->area_index;
    StringList& temps = st.temps;
    temps.entries[src->temp_slot] = DeadEntry;
    if (src->temp_slot == temps.count - 1) --temps.count;
    dest->text = src->text;
    dest->length = src->length;
    descriptor_release(src);
    if (dest->segment_entry) segment_entry_write(dest);
    return dest;
}

// Whether dest (in the heap or the segment) can grow to `length` characters where it
// stands: nothing live follows within reach (a temporary src, if given, is about to be
// freed, so its room counts as free). If so, dest's new end becomes its area's top when it is the
// last string there.
bool grow_in_place(BasicString* dest, const BasicString* src, size_t length) {
    StringStore& st = string_store;
    const bool segment = dest->in_segment;
    StringList& list = segment ? st.segment_list : st.heap_list;
    uint8_t* const area = segment ? st.segment : st.heap;
    const size_t area_end = segment ? st.segment_top : st.heap_size;  // offset from `area`
    const size_t dest_offset = size_t(dest->text - area);

    if (dest->area_index != list.count - 1) {
        const BasicString* next = nullptr;
        for (int32_t i = dest->area_index + 1; i < list.count; ++i) {
            const BasicString* e = list.entries[i];
            if (e == DeadEntry || (src && src->temporary && e == src)) continue;
            next = e;
            break;
        }
        if (next) return length <= size_t(next->text - dest->text);
    }
    if (dest_offset + length > area_end) return false;
    // Only dead entries and src follow: dest becomes the last (src's entry is dropped with
    // them, and freeing src later leaves dest alone).
    list.count = dest->area_index + 1;
    if (segment)
        st.segment_used = uint32_t(dest_offset + length);
    else
        st.heap_used = dest_offset + length;
    return true;
}

// dest (in the heap or the segment) receives the longer src: in place when nothing live
// follows within reach, otherwise moved to the top of its area.
void assign_longer(BasicString* dest, const BasicString* src) {
    StringStore& st = string_store;
    const bool segment = dest->in_segment;
    StringList& list = segment ? st.segment_list : st.heap_list;
    const size_t length = size_t(src->length);
    if (grow_in_place(dest, src, length)) {
        // memmove: a temporary src may lie just above dest, inside the room being written.
        std::memmove(dest->text, src->text, length);
        dest->length = src->length;
        return;
    }

    list.entries[dest->area_index] = DeadEntry;
    if (segment) {
        if (st.segment_used + length > st.segment_top) segment_compact(uint32_t(length));
        area_list_append(list, dest, SegmentListCannotGrow);
        dest->text = st.segment + st.segment_used;
        st.segment_used += uint32_t(length);
    } else {
        if (st.heap_used + length > st.heap_size) heap_compact(length);
        area_list_append(list, dest, HeapListCannotGrow);
        dest->text = st.heap + st.heap_used;
        st.heap_used += length;
    }
    // src's text is read only now: packing may have moved it.
    std::memmove(dest->text, src->text, length);
    dest->length = src->length;
}

}  // namespace

BasicString* string_from_literal(const char* text, int32_t length) {
    BasicString* s = descriptor_take();
    // The store never writes through a literal's text (the literal flag guards it).
    s->text = reinterpret_cast<uint8_t*>(const_cast<char*>(text));
    s->length = length;
    s->literal = 1;
    temp_list_append(s);
    return s;
}

BasicString* string_from_terminated_literal(const char* text) {
    if (!text) return string_from_literal(nullptr, 0);
    return string_from_literal(text, int32_t(std::strlen(text)));
}

BasicString* string_assign(BasicString* dest, BasicString* src) {
    if (dest == src) return dest;  // nothing to do, and the tail must not free dest
    if (dest->fixed_length) {
        // Fixed-length targets keep their length: cut, or pad with spaces.
        const int32_t n = src->length < dest->length ? src->length : dest->length;
        copy_text(dest->text, src->text, size_t(n));
        if (dest->length > n) std::memset(dest->text + n, ' ', size_t(dest->length - n));
    } else if (src->temporary && !src->fixed_length && !src->literal &&
               src->in_segment == dest->in_segment) {
        return assign_take_over(dest, src);
    } else if (src->length <= dest->length) {
        copy_text(dest->text, src->text, size_t(src->length));
        dest->length = src->length;
    } else {
        assign_longer(dest, src);
    }
    if (src->temporary) string_free(src);
    if (dest->segment_entry) segment_entry_write(dest);
    return dest;
}

BasicString* string_concat(BasicString* a, BasicString* b) {
    if (b->length == 0) return a;
    if (a->length == 0) return b;
    if (!string_length_allowed(int64_t(a->length) + b->length)) {
        if (a->temporary) string_free(a);
        if (b->temporary && b != a) string_free(b);
        return string_new(0, 1);
    }
    BasicString* r = string_new(a->length + b->length, 1);
    // The operands' texts are read after string_new: packing may have moved them.
    std::memcpy(r->text, a->text, size_t(a->length));
    std::memcpy(r->text + a->length, b->text, size_t(b->length));
    if (a->temporary) string_free(a);
    if (b->temporary && b != a) string_free(b);
    return r;
}

namespace {

// dest = dest + piece where dest can grow where it stands; `going` is the temporary the
// piece is the text of, if any, whose room counts as free.
bool append_in_place(BasicString* dest, StringView piece, const BasicString* going) {
    // A fixed-length or empty dest, a segment string, a result too long (its error) and a
    // dest without room where it stands are left to dest = dest + piece.
    const bool plain = !dest->fixed_length && !dest->in_segment && dest->length > 0 &&
                       piece.length > 0 &&
                       int64_t(dest->length) + piece.length <= int64_t(MaxStringLength);
    const size_t length = size_t(dest->length) + size_t(piece.length);
    if (!plain || !grow_in_place(dest, going, length)) return false;
    // memmove: a temporary piece may lie just above dest, inside the room being written. One
    // character (the common a$ = a$ + MID$(...)) is read before it is written either way.
    if (piece.length == 1)
        dest->text[dest->length] = piece.text[0];
    else
        std::memmove(dest->text + dest->length, piece.text, size_t(piece.length));
    dest->length += piece.length;
    if (dest->segment_entry) segment_entry_write(dest);
    return true;
}

}  // namespace

bool string_append_in_place(BasicString* dest, BasicString* b) {
    if (!append_in_place(dest, view_of(b), b)) return false;
    if (b->temporary) string_free(b);
    return true;
}

bool string_append_in_place(BasicString* dest, StringView piece) {
    return append_in_place(dest, piece, nullptr);
}

int32_t string_equal(const BasicString* a, const BasicString* b) {
    if (a->length != b->length) return 0;
    if (a->length == 0 || std::memcmp(a->text, b->text, size_t(a->length)) == 0) return -1;
    return 0;
}

int32_t string_not_equal(const BasicString* a, const BasicString* b) {
    return ~string_equal(a, b);
}

}  // namespace values
