// The string segment: a 64 KiB window of low memory at 0x500 whose permanent strings carry
// a 4-byte entry (16-bit length, 16-bit offset) at its top, so that code addressing low
// memory by segment and offset can find them. Also fixed-length strings over caller storage.
#include <cstring>

#include "runtime/errors.h"
#include "runtime/low_memory.h"
#include "values/private/string_store_state.h"
#include "values/string_store.h"

namespace values {

namespace {

constexpr int32_t SegmentListCannotGrow = 509;
constexpr int32_t SegmentFull = 513;
constexpr int32_t SegmentEntryOverlap = 514;
constexpr int32_t BufferEntryOverlap = 515;
constexpr uint32_t SegmentReserved = 8;  // the top 8 bytes stay zero

// Takes the next 4-byte entry below the segment top for `s`.
void segment_entry_give(BasicString* s, int32_t overlap_error) {
    StringStore& st = string_store;
    st.segment_top -= 4;
    s->segment_entry = st.segment + st.segment_top;
    if (st.segment_top < st.segment_used) runtime::error_raise(overlap_error);
    s->segment_entry_offset = uint16_t(st.segment_top);
    segment_entry_write(s);
}

// Storage inside the segment's 64 KiB window (but not at its very base) gets an entry.
bool in_segment_window(const uint8_t* address) {
    const uintptr_t a = reinterpret_cast<uintptr_t>(address);
    const uintptr_t base = reinterpret_cast<uintptr_t>(string_store.segment);
    return a > base && a < base + SegmentSize;
}

}  // namespace

void segment_entry_write(const BasicString* s) {
    // Little-endian like the PC: length word, then the offset of the text from the segment.
    const uint16_t length = uint16_t(s->length);
    const uint16_t offset = uint16_t(s->text - string_store.segment);
    s->segment_entry[0] = uint8_t(length);
    s->segment_entry[1] = uint8_t(length >> 8);
    s->segment_entry[2] = uint8_t(offset);
    s->segment_entry[3] = uint8_t(offset >> 8);
}

void string_segment_init() {
    StringStore& st = string_store;
    st.segment = runtime::low_memory() + runtime::StringSegmentBase;
    st.segment_used = SegmentFirstText;
    st.segment_top = SegmentSize - SegmentReserved;
    std::memset(st.segment + st.segment_top, 0, SegmentReserved);
    st.segment_list.count = 0;

    blank_string = string_new_in_segment(0, 0);
    space_string = string_new_in_segment(1, 0);
    space_string->text[0] = ' ';
}

BasicString* string_new_in_segment(int32_t length, uint8_t temporary) {
    StringStore& st = string_store;
    if (st.segment_used + uint32_t(length) > st.segment_top) segment_compact(uint32_t(length));
    BasicString* s = descriptor_take();
    s->length = length;
    s->text = st.segment + st.segment_used;
    st.segment_used += uint32_t(length);  // no slack in the small segment
    s->in_segment = 1;
    area_list_append(st.segment_list, s, SegmentListCannotGrow);
    if (temporary)
        temp_list_append(s);
    else
        segment_entry_give(s, SegmentEntryOverlap);
    return s;
}

void segment_compact(uint32_t need) {
    StringStore& st = string_store;
    StringList& list = st.segment_list;
    st.segment_used = SegmentFirstText;
    uint8_t* dest = st.segment + SegmentFirstText;
    for (int32_t i = 0; i < list.count; ++i) {
        BasicString* s = list.entries[i];
        if (s == DeadEntry) continue;
        if (s->text != dest) {
            if (s->length) std::memmove(dest, s->text, size_t(s->length));
            s->text = dest;
            if (s->segment_entry) segment_entry_write(s);
        }
        dest += s->length;
        st.segment_used += uint32_t(s->length);
    }
    // The segment is a fixed window of low memory: it cannot grow.
    if (st.segment_used + need > st.segment_top) runtime::error_raise(SegmentFull);
}

BasicString* string_over_buffer(uint8_t* address, int32_t length, uint8_t temporary) {
    BasicString* s = descriptor_take();
    s->text = address;
    s->length = length;
    s->fixed_length = 1;
    if (temporary)
        temp_list_append(s);
    else if (in_segment_window(address))
        segment_entry_give(s, BufferEntryOverlap);
    return s;
}

uint32_t segment_used() {
    return string_store.segment_used;
}
uint32_t segment_top() {
    return string_store.segment_top;
}

}  // namespace values
