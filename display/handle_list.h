// HandleList: records of one fixed size behind small positive integer handles. Released
// handles are reused (last released first) and records never move, so a record pointer
// stays valid for the life of the list. Lookups take no lock.
// MutexHandle: an operating-system mutex; a null one means no locking.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>

namespace display {

using MutexHandle = std::mutex*;

// A new mutex on the heap, never freed by the run time.
MutexHandle mutex_new();
// Both do nothing for a null handle; lock waits without a time limit.
void mutex_lock(MutexHandle mutex);
void mutex_unlock(MutexHandle mutex);

inline constexpr int32_t HandleListMaxBlocks = 63;
// A table of capacity 2^n - 1 holds every int32_t handle after 31 growths.
inline constexpr int32_t HandleListMaxGrowths = 32;
// Blocks come from calloc, which aligns them for any fundamental type; records can be aligned
// no further than that.
inline constexpr int32_t HandleListMaxAlignment = int32_t(alignof(std::max_align_t));

struct HandleList {
    int32_t record_size;
    // Record size (rounded up to 4) + a 32-bit trailer holding the handle, rounded up to the
    // records' alignment: with 8-byte pointers, "size + 4" would leave every other record
    // of a pointer-holding type misaligned.
    int32_t stride;
    uint8_t* current_block;
    int32_t block_used;
    int32_t block_capacity;
    int32_t* free_handles;  // entries 1 to free_count; used only under the release lock
    // changed under the release lock, tested by adds before they take it
    std::atomic<int32_t> free_count;
    int32_t free_capacity;
    uint8_t* blocks[HandleListMaxBlocks];  // block 0 is the empty start block
    int32_t block_count;
    // handle -> record; replaced under the add lock, read by lock-free lookups
    std::atomic<uint8_t**> handle_table;
    // Tables replaced by growths, kept for the life of the list: a lookup may have loaded one
    // just before it was replaced and read it at any later time. Each is half the size of the
    // next, so together they take no more room than the current table.
    uint8_t** retired_handle_tables[HandleListMaxGrowths];
    int32_t retired_handle_table_count;
    // published after the handle's table entry, so a lookup never sees a handle without it
    std::atomic<int32_t> handles_issued;
    int32_t handle_table_capacity;
    MutexHandle add_lock;
    MutexHandle release_lock;
};

// `record_alignment` is that of the record type (a power of two, at most
// HandleListMaxAlignment); lists of raw records take the largest, which suits any type.
HandleList* handle_list_new(int32_t record_size, int32_t record_alignment = HandleListMaxAlignment);
HandleList* handle_list_new_locked(int32_t record_size,
                                   int32_t record_alignment = HandleListMaxAlignment);
// Frees a list and all its records (tests and start-up's rebuild only).
void handle_list_delete(HandleList* list);

// A handle (>= 1) of a zero-filled record; 0 when no block could be allocated.
int32_t handle_list_add(HandleList* list);
// -1 when a live record was released, 0 when the handle was not live.
int32_t handle_list_remove(HandleList* list, int32_t handle);
// The record of a live handle, null otherwise. Takes no lock.
void* handle_list_get(const HandleList* list, int32_t handle);
// The handle kept in a record's trailer; 0 once released.
int32_t handle_of(const HandleList* list, const void* record);

}  // namespace display
