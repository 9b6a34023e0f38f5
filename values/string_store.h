// The string store: hands out BasicString descriptors, reserves room for their texts in
// the string heap or the string segment, and keeps the list of temporary strings that the
// translated program releases after each statement.
//
// Only the program thread uses the store once it runs (start-up makes its strings before),
// so nothing here takes a lock. Running out of memory is a critical error: a box, then exit.
#pragma once

#include <cstddef>
#include <cstdint>

#include "values/basic_string.h"

namespace values {

// The longest string, what an INTEGER counts. Whatever would make a longer one (+, STRING$,
// SPACE$) raises error 14 "Out of string space" instead.
inline constexpr int32_t MaxStringLength = 32767;
// True when a string of `length` characters may be made; otherwise error 14 is raised.
bool string_length_allowed(int64_t length);

// A heap string of `length` characters, contents undefined; on the temporary list when
// `temporary` is non-zero. 32 bytes of slack follow the text for in-place growth.
BasicString* string_new(int32_t length, uint8_t temporary);
// The same in the string segment of low memory; a permanent one gets a 4-byte entry.
BasicString* string_new_in_segment(int32_t length, uint8_t temporary);
// Releases a string and its text (a temporary leaves the temporary list).
void string_free(BasicString* s);
// Frees the temporaries made since `mark` (a temp_count read earlier) and returns `value`,
// so that a caller can release an expression's temporaries and still use its result.
int32_t string_release_temps(int32_t mark, int32_t value);
// Puts `s` on the temporary list; returns it.
BasicString* string_make_temporary(BasicString* s);
// A fixed-length string over storage the store does not own.
BasicString* string_over_buffer(uint8_t* address, int32_t length, uint8_t temporary);
// Current count of the temporary list: the mark for string_release_temps.
int32_t temp_count();

// Packs the heap's live texts down and grows the heap when `need` more bytes still leave
// too little room (to need + twice the old size).
void heap_compact(size_t need);
// Packs the segment's live texts down; a critical error when `need` bytes still do not fit.
void segment_compact(uint32_t need);

// The store in its static-initialisation state: 1 MiB heap, empty lists, one descriptor
// block. Tests call it to start clean.
void string_store_reset();
// Start-up step 8 (after the low memory image is cleared): the segment at 0x500 with its
// top 8 bytes reserved, then blank_string and space_string.
void string_segment_init();

// Read-only views for tests, tools and benchmarks.
size_t heap_used();
size_t heap_size();
const uint8_t* heap_start();
uint32_t segment_used();
uint32_t segment_top();

}  // namespace values
