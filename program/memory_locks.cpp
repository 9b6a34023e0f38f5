// Memory-lock records come from blocks of 10000 that are never freed, so a record's address
// stays valid while arrays and images refer to it.
#include "program/memory_locks.h"

#include <cstdlib>
#include <vector>

#include "runtime/errors.h"

namespace program {

namespace {

constexpr int32_t BlockRecords = 10000;
constexpr int32_t InitialFreeRoom = 1000;

struct MemoryLocks {
    // Every block made so far: records are referenced by arrays and images for the whole
    // run, so no block is ever freed.
    std::vector<MemoryLockRecord*> blocks;
    MemoryLockRecord* block = nullptr;
    int32_t block_used = BlockRecords;  // full: the first take makes a block
    std::vector<MemoryLockRecord*> free_stack;
    uint64_t next_id = 1;
};

MemoryLocks& locks = *new MemoryLocks;  // never destroyed, like the records it hands out

}  // namespace

void memory_locks_reset() {
    locks.block = nullptr;  // earlier blocks may still be referenced; they are never freed
    locks.block_used = BlockRecords;
    locks.free_stack.clear();
    locks.free_stack.reserve(InitialFreeRoom);
    locks.next_id = 1;
}

MemoryLockRecord* memory_lock_take() {
    MemoryLockRecord* record;
    if (!locks.free_stack.empty()) {
        record = locks.free_stack.back();
        locks.free_stack.pop_back();
    } else {
        if (locks.block_used == BlockRecords) {
            locks.block =
                static_cast<MemoryLockRecord*>(std::calloc(BlockRecords, sizeof(MemoryLockRecord)));
            if (!locks.block) runtime::error_raise(257);
            locks.blocks.push_back(locks.block);
            locks.block_used = 0;
        }
        record = &locks.block[locks.block_used++];
    }
    record->id = locks.next_id++;
    return record;
}

void memory_lock_release(MemoryLockRecord* record) {
    record->kind = 0;
    locks.free_stack.push_back(record);  // the vector doubles its room when full
}

}  // namespace program
