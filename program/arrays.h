// The run-time form of a BASIC array and the index check every element access goes through.
#pragma once

#include <cstdint>

#include "program/memory_locks.h"

namespace program {

inline constexpr int32_t ArrayAllocated = 1 << 0;  // storage and bounds exist
inline constexpr int32_t ArrayStatic = 1 << 1;     // a variable reset clears, keeps storage
inline constexpr int32_t ArrayInLowMemory = 1 << 2;

struct ArrayDimension {
    int32_t lower_bound;
    int32_t count;       // upper bound = lower_bound + count - 1
    int32_t multiplier;  // elements per step of this dimension's index
};

// A one-dimensional array; arrays of more dimensions append further dimension records,
// the last dimension first.
struct ArrayDescriptor {
    void* data;
    int32_t flags;
    ArrayDimension dimension;
    MemoryLockRecord* lock;
};

// Unsigned comparison, so a negative index is out of range too: `index` when below `count`,
// else error 9 and 0.
int32_t array_index_check(int32_t index, int32_t count);

}  // namespace program
