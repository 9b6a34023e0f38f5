// Shared set-up and checks for the string store and string operation tests.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "runtime/errors.h"
#include "runtime/low_memory.h"
#include "runtime/run_state.h"
#include "values/private/string_store_state.h"
#include "values/string_ops.h"
#include "values/string_store.h"

namespace string_test {

using values::BasicString;

// A clean store with the start-up strings, as the program thread finds it.
class StringStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        runtime::run_state_reset();
        runtime::low_memory_clear();
        values::string_store_reset();
        values::string_segment_init();
    }
};

// The error a call left pending (then cleared for the next case).
inline int32_t take_error() {
    const int32_t code = runtime::run_state.error_code;
    runtime::run_state.error_code = 0;
    runtime::run_state.attention = 0;
    return code;
}

inline std::string text_of(const BasicString* s) {
    return s->length ? std::string(reinterpret_cast<const char*>(s->text), size_t(s->length))
                     : std::string();
}

inline BasicString* permanent(const std::string& text) {
    BasicString* s = values::string_new(int32_t(text.size()), 0);
    if (!text.empty()) std::memcpy(s->text, text.data(), text.size());
    return s;
}

inline BasicString* temporary(const std::string& text) {
    BasicString* s = values::string_new(int32_t(text.size()), 1);
    if (!text.empty()) std::memcpy(s->text, text.data(), text.size());
    return s;
}

inline size_t offset_in_heap(const BasicString* s) {
    return size_t(s->text - values::heap_start());
}

// Critical errors end the process: death tests see their caption on stderr.
inline int32_t print_caption(const char*, const char* caption, uint32_t) {
    std::fprintf(stderr, "[%s]\n", caption);
    return runtime::IDOK;
}

// The store's invariants: every live area string is in its list at area_index, heap texts
// rise in list order and end below used, every temporary sits at its temp_slot.
inline ::testing::AssertionResult store_consistent() {
    const values::StringStore& st = values::string_store;
    const uint8_t* previous_end = st.heap;
    for (int32_t i = 0; i < st.heap_list.count; ++i) {
        const BasicString* s = st.heap_list.entries[i];
        if (s == values::DeadEntry) continue;
        if (s->area_index != i)
            return ::testing::AssertionFailure()
                   << "heap entry " << i << " has area_index " << s->area_index;
        if (s->in_segment)
            return ::testing::AssertionFailure() << "segment string in the heap list at " << i;
        if (s->text < previous_end)
            return ::testing::AssertionFailure() << "heap text out of order at " << i;
        previous_end = s->text + s->length;
        if (size_t(previous_end - st.heap) > st.heap_used)
            return ::testing::AssertionFailure() << "heap text above used at " << i;
    }
    for (int32_t i = 0; i < st.segment_list.count; ++i) {
        const BasicString* s = st.segment_list.entries[i];
        if (s == values::DeadEntry) continue;
        if (s->area_index != i)
            return ::testing::AssertionFailure() << "segment entry " << i << " misplaced";
    }
    for (int32_t i = 1; i < st.temps.count; ++i) {
        const BasicString* s = st.temps.entries[i];
        if (s == values::DeadEntry) continue;
        if (s->temp_slot != i || !s->temporary)
            return ::testing::AssertionFailure() << "temporary slot " << i << " misplaced";
    }
    if (st.heap_used > st.heap_size) return ::testing::AssertionFailure() << "used beyond the heap";
    return ::testing::AssertionSuccess();
}

}  // namespace string_test
