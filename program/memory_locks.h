// Memory-lock records: ids that tie a routine's scope, an array or an image's pixel memory
// to the memory-block statements' checks.
#pragma once

#include <cstdint>

namespace program {

inline constexpr int32_t LockKindScope = 3;
inline constexpr int32_t LockKindArray = 4;

struct MemoryLockRecord {
    uint64_t id;  // process-wide counter from 1; the high word counts wraps of the low word
    int32_t kind;
};

// A record with a fresh id: a released one when any waits, else the next of the current
// block of 10000. The caller sets `kind`.
MemoryLockRecord* memory_lock_take();
void memory_lock_release(MemoryLockRecord* record);

// Static-initialisation state: no block, empty free stack, ids from 1.
void memory_locks_reset();

}  // namespace program
