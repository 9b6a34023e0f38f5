// The storage of a translated program's variables: one record in the program data block,
// string variables as permanent strings, fixed-length strings over storage of their own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>

#include "values/basic_string.h"

namespace program {

// `bytes` of zeroed program data block storage aligned to 16 bytes, whatever the block's
// next free byte: a record of doubles and pointers needs that alignment.
void* program_alloc_aligned(size_t bytes);

// A value-initialised T in the program data block; it lives for the whole run.
template <typename T>
T* program_new() {
    return new (program_alloc_aligned(sizeof(T))) T{};
}

// A STRING * length variable: `length` spaces in the program data block and a fixed-length
// string over them.
values::BasicString* fixed_string_new(int32_t length);

}  // namespace program
