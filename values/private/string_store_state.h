// The string store's tables, shared by the store and the string operations that work
// directly on them (assignment grows strings in place). Nobody outside values/ includes this.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "values/basic_string.h"

namespace values {

// An entry of the heap, segment or temporary list whose string has gone.
inline BasicString* const DeadEntry = reinterpret_cast<BasicString*>(~uintptr_t(0));

inline constexpr int32_t DescriptorBlockSize = 65536;
inline constexpr int32_t StringSlack = 32;  // room left after each new heap text for growth
inline constexpr size_t InitialHeapSize = 1048576;
inline constexpr uint32_t SegmentSize = 65536;
inline constexpr uint32_t SegmentFirstText = 256;

// One of the heap, segment or temporary lists: `entries` has room for capacity + 1 entries.
struct StringList {
    BasicString** entries = nullptr;
    int32_t capacity = 0;
    int32_t count = 0;
};

struct StringStore {
    // Descriptors: handed out in order from the newest block; blocks are never returned.
    // The list itself is never destroyed either: static destructors run when a test's main
    // returns, while detached run-time threads may still hold descriptors, and a destroyed
    // list would also lose the only pointers to the blocks.
    std::vector<BasicString*>& descriptor_blocks = *new std::vector<BasicString*>;
    int32_t block_used = 0;
    BasicString** free_descriptors = nullptr;  // released descriptors, reused first
    int32_t free_count = 0;
    int32_t free_capacity = 0;

    // The string heap: texts in the order of the heap list, nothing above `used`.
    uint8_t* heap = nullptr;
    size_t heap_size = 0;
    size_t heap_used = 0;
    StringList heap_list;

    // The string segment inside the low memory image: texts grow up from `segment_used`,
    // 4-byte entries grow down from `segment_top`.
    uint8_t* segment = nullptr;
    uint32_t segment_used = SegmentFirstText;
    uint32_t segment_top = SegmentSize;
    StringList segment_list;

    // Temporaries of the running statements; slot 0 stays empty. `count` is temp_count.
    StringList temps;
};

// Never destroyed: blocks it owns must stay reachable until the process exits.
extern StringStore& string_store;

// The slow paths of the inline operations below: a new descriptor block, a full free
// stack, a full list.
BasicString* descriptor_take_from_new_block();
void descriptor_stack_grow();
void area_list_pack(StringList& list, int32_t grow_error);
void temp_list_grow();

// Every string operation takes and releases descriptors and list slots, so the common
// paths are inline.
inline BasicString* descriptor_take() {
    StringStore& st = string_store;
    if (st.free_count != 0) {
        BasicString* s = st.free_descriptors[--st.free_count];
        *s = BasicString{};
        return s;
    }
    if (st.block_used == DescriptorBlockSize) return descriptor_take_from_new_block();
    return &st.descriptor_blocks.back()[st.block_used++];
}

inline void descriptor_release(BasicString* s) {
    StringStore& st = string_store;
    if (st.free_count == st.free_capacity) descriptor_stack_grow();
    st.free_descriptors[st.free_count++] = s;
}

// Appends `s` to an area list, packing (and perhaps growing) it first when full; sets
// area_index. `grow_error` is the critical error raised when the list cannot grow.
inline void area_list_append(StringList& list, BasicString* s, int32_t grow_error) {
    if (list.count > list.capacity) area_list_pack(list, grow_error);
    s->area_index = list.count;
    list.entries[list.count++] = s;
}

inline void temp_list_append(BasicString* s) {
    StringList& temps = string_store.temps;
    if (temps.count > temps.capacity) temp_list_grow();
    s->temp_slot = temps.count;
    temps.entries[temps.count++] = s;
    s->temporary = 1;
}

// A string an operation may change in place (cut, or rewrite its characters) and return as
// its result: a heap temporary that nobody else refers to.
inline bool modifiable_in_place(const BasicString* s) {
    return s->temporary && !s->fixed_length && !s->literal && !s->in_segment;
}

// Writes the string's 4-byte segment entry: 16-bit length, 16-bit offset of the text.
void segment_entry_write(const BasicString* s);

}  // namespace values
