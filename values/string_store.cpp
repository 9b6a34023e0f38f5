// The string store's descriptor pool, its lists, the string heap and the temporary list.
#include "values/string_store.h"

#include <cstdlib>
#include <cstring>

#include "runtime/errors.h"
#include "runtime/low_memory.h"
#include "values/private/string_store_state.h"

namespace values {

StringStore& string_store = *new StringStore;

namespace {

// Critical errors of the store (each shows "Out of memory" and ends the process).
constexpr int32_t FreeStackCannotGrow = 508;
constexpr int32_t HeapListCannotGrow = 510;
constexpr int32_t TempListCannotGrow = 511;
constexpr int32_t HeapCannotGrow = 512;
constexpr int32_t OutOfStringSpace = 14;  // an ordinary error, with the dialog

// Storage for `entries` list entries, keeping the first `keep` of `old`.
template <typename T>
T* grow_storage(T* old, size_t entries, int32_t error_code) {
    T* grown = static_cast<T*>(std::realloc(old, entries * sizeof(T)));
    if (!grown) runtime::error_raise(error_code);  // critical: does not return
    return grown;
}

void list_init(StringList& list, int32_t capacity) {
    std::free(list.entries);
    list.entries =
        static_cast<BasicString**>(std::calloc(size_t(capacity) + 1, sizeof(BasicString*)));
    list.capacity = capacity;
    list.count = 0;
}

}  // namespace

void string_store_reset() {
    StringStore& st = string_store;
    for (BasicString* block : st.descriptor_blocks) std::free(block);
    st.descriptor_blocks.clear();
    st.descriptor_blocks.push_back(
        static_cast<BasicString*>(std::calloc(DescriptorBlockSize, sizeof(BasicString))));
    st.block_used = 0;
    std::free(st.free_descriptors);
    st.free_descriptors =
        static_cast<BasicString**>(std::malloc(DescriptorBlockSize * sizeof(BasicString*)));
    st.free_count = 0;
    st.free_capacity = DescriptorBlockSize;

    std::free(st.heap);
    st.heap = static_cast<uint8_t*>(std::malloc(InitialHeapSize));
    st.heap_size = InitialHeapSize;
    st.heap_used = 0;
    list_init(st.heap_list, 65535);

    st.segment = runtime::low_memory() + runtime::StringSegmentBase;
    st.segment_used = SegmentFirstText;
    st.segment_top = SegmentSize;
    list_init(st.segment_list, 65535);

    list_init(st.temps, 65535);
    st.temps.count = 1;  // slot 0 stays empty, so a temp_slot of 0 means "not temporary"
}

namespace {
// The store exists before main runs, like every run-time table.
[[maybe_unused]] const bool store_ready = (string_store_reset(), true);
}  // namespace

BasicString* descriptor_take_from_new_block() {
    StringStore& st = string_store;
    auto* block = static_cast<BasicString*>(std::calloc(DescriptorBlockSize, sizeof(BasicString)));
    if (!block) runtime::error_raise(FreeStackCannotGrow);
    st.descriptor_blocks.push_back(block);
    st.block_used = 1;
    return block;
}

void descriptor_stack_grow() {
    StringStore& st = string_store;
    st.free_descriptors =
        grow_storage(st.free_descriptors, size_t(st.free_capacity) * 2, FreeStackCannotGrow);
    st.free_capacity *= 2;
}

void area_list_pack(StringList& list, int32_t grow_error) {
    // Full: drop the dead entries, keeping order; grow only if that freed too little.
    int32_t kept = 0;
    for (int32_t i = 0; i < list.count; ++i) {
        BasicString* live = list.entries[i];
        if (live == DeadEntry) continue;
        live->area_index = kept;
        list.entries[kept++] = live;
    }
    list.count = kept;
    if (kept >= list.capacity / 2) {
        const int32_t capacity = list.capacity * 2;
        list.entries = grow_storage(list.entries, size_t(capacity) + 1, grow_error);
        list.capacity = capacity;
    }
}

void temp_list_grow() {
    StringList& temps = string_store.temps;
    const int32_t capacity = temps.capacity * 2;
    temps.entries = grow_storage(temps.entries, size_t(capacity) + 1, TempListCannotGrow);
    temps.capacity = capacity;
}

bool string_length_allowed(int64_t length) {
    if (length <= MaxStringLength) return true;
    runtime::error_raise(OutOfStringSpace);
    return false;
}

BasicString* string_new(int32_t length, uint8_t temporary) {
    StringStore& st = string_store;
    const size_t need = size_t(length) + StringSlack;
    if (st.heap_used + need > st.heap_size) heap_compact(need);
    BasicString* s = descriptor_take();
    s->length = length;
    s->text = st.heap + st.heap_used;
    st.heap_used += need;
    area_list_append(st.heap_list, s, HeapListCannotGrow);
    if (temporary) temp_list_append(s);
    return s;
}

void heap_compact(size_t need) {
    StringStore& st = string_store;
    StringList& list = st.heap_list;
    if (list.count != 0) {
        uint8_t* dest = st.heap;
        st.heap_used = 0;
        for (int32_t i = 0; i < list.count; ++i) {
            BasicString* s = list.entries[i];
            if (s == DeadEntry) continue;
            // A text within 32 bytes of its packed place stays: moving it would win little.
            if (s->text > dest + StringSlack) {
                if (s->length) std::memmove(dest, s->text, size_t(s->length));
                s->text = dest;
            }
            dest = s->text + s->length;
            st.heap_used = size_t(dest - st.heap);
        }
    }
    if (need + 2 * st.heap_used + StringSlack < st.heap_size) return;

    // Grow to at least twice the old size so that packing stays rare.
    const size_t grown_size = need + 2 * st.heap_size;
    const uintptr_t old_start = reinterpret_cast<uintptr_t>(st.heap);
    auto* grown = static_cast<uint8_t*>(std::realloc(st.heap, grown_size));
    if (!grown) runtime::error_raise(HeapCannotGrow);
    for (int32_t i = 0; i < list.count; ++i) {
        BasicString* s = list.entries[i];
        if (s == DeadEntry) continue;
        s->text = grown + (reinterpret_cast<uintptr_t>(s->text) - old_start);
    }
    st.heap = grown;
    st.heap_size = grown_size;
}

void string_free(BasicString* s) {
    StringStore& st = string_store;
    // FIELD-bound strings would be unlinked from their file's record buffer here; this run
    // time binds none.
    s->file_binding = nullptr;
    if (s->temp_slot != 0) {
        StringList& temps = st.temps;
        temps.entries[s->temp_slot] = DeadEntry;
        while (temps.entries[temps.count - 1] == DeadEntry) --temps.count;  // slot 0 is never dead
    }
    if (s->fixed_length || s->literal) {
        descriptor_release(s);
        return;
    }
    if (s->in_segment) {
        // The segment's used offset and the string's 4-byte entry are not reclaimed.
        StringList& list = st.segment_list;
        list.entries[s->area_index] = DeadEntry;
        if (s->area_index == list.count - 1) --list.count;
        descriptor_release(s);
        return;
    }
    StringList& list = st.heap_list;
    list.entries[s->area_index] = DeadEntry;
    while (list.count > 0 && list.entries[list.count - 1] == DeadEntry) --list.count;
    if (list.count == 0) {
        st.heap_used = 0;
    } else {
        const BasicString* last = list.entries[list.count - 1];
        const size_t end = size_t(last->text + last->length - st.heap) + StringSlack;
        st.heap_used = end < st.heap_size ? end : st.heap_size;
    }
    descriptor_release(s);
}

int32_t string_release_temps(int32_t mark, int32_t value) {
    StringList& temps = string_store.temps;
    while (temps.count > mark) {
        --temps.count;
        BasicString* s = temps.entries[temps.count];
        if (s != DeadEntry && s != nullptr) string_free(s);
    }
    return value;
}

BasicString* string_make_temporary(BasicString* s) {
    temp_list_append(s);
    return s;
}

int32_t temp_count() {
    return string_store.temps.count;
}

size_t heap_used() {
    return string_store.heap_used;
}
size_t heap_size() {
    return string_store.heap_size;
}
const uint8_t* heap_start() {
    return string_store.heap;
}

}  // namespace values
