// Handle lists: records in blocks of capacity 1, 3, 7, 15, ..., a handle table, a stack of
// released handles, and the two locks of lists shared between threads.
#include "display/handle_list.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "runtime/errors.h"
#include "runtime/low_memory.h"

namespace display {

MutexHandle mutex_new() {
    return new std::mutex;
}

void mutex_lock(MutexHandle mutex) {
    // A null mutex means an unlocked list: make_list creates mutexes only for locked lists, so the
    // lock and unlock calls on an unlocked list do nothing.
    if (mutex) mutex->lock();
}

void mutex_unlock(MutexHandle mutex) {
    if (mutex) mutex->unlock();
}

namespace {

// The last 4 bytes of a record's stride hold its handle, and the stride always leaves them past
// record_size. For example, record_size 22 with alignment 8 gives stride 32, so the trailer starts
// at offset 28.
int32_t* trailer(const HandleList* list, const void* record) {
    return reinterpret_cast<int32_t*>(const_cast<uint8_t*>(static_cast<const uint8_t*>(record)) +
                                      list->stride - 4);
}

int32_t round_up(int32_t n, int32_t multiple) {
    // Integer division truncates, so round_up(21, 4) = 24 / 4 * 4 = 24, and an exact multiple
    // stays unchanged.
    return (n + multiple - 1) / multiple * multiple;
}

HandleList* make_list(int32_t record_size, int32_t record_alignment, bool locked) {
    auto* list = new HandleList{};
    list->record_size = record_size;
    // The trailer is read without a lock, so it must be aligned for atomic access; slot k of a
    // block starts k strides into it, so a stride that is a multiple of the alignment keeps
    // every record aligned.
    const bool power_of_two =
        record_alignment > 0 && (record_alignment & (record_alignment - 1)) == 0;
    // Any alignment that is not a power of two, or that exceeds the maximum, falls back to the
    // maximum. Smaller ones are raised to 4 so that the int32 trailer stays aligned; alignment 2,
    // for instance, becomes 4.
    const int32_t alignment = !power_of_two || record_alignment > HandleListMaxAlignment
                                  ? HandleListMaxAlignment
                                  : std::max(record_alignment, int32_t(4));
    list->stride = round_up(round_up(record_size, 4) + 4, alignment);
    // Block 0 has one slot and capacity 0 (block_capacity starts at 0), so the first add makes a
    // block of capacity 1. Capacities then run 1, 3, 7, 15.
    list->blocks[0] = static_cast<uint8_t*>(std::calloc(1, size_t(list->stride)));
    list->current_block = list->blocks[0];
    list->block_count = 1;
    // The free stack and the handle table start with capacity 0 and only entry 0. That entry is
    // never used, since stack entries start at 1 and no handle is 0.
    list->free_handles = static_cast<int32_t*>(std::calloc(1, sizeof(int32_t)));
    list->handle_table = static_cast<uint8_t**>(std::calloc(1, sizeof(uint8_t*)));
    if (locked) {
        list->add_lock = mutex_new();
        list->release_lock = mutex_new();
    }
    return list;
}

// A copy of a table of capacity + 1 entries with room for 2 x capacity + 2; the caller
// decides what becomes of the old one.
template <typename T>
T* grow_table(const T* table, int32_t& capacity) {
    T* grown = static_cast<T*>(std::calloc(size_t(capacity) * 2 + 2, sizeof(T)));
    if (!grown) return nullptr;
    std::memcpy(grown, table, (size_t(capacity) + 1) * sizeof(T));
    // For example, capacity 3 copies entries 0 to 3 into a table of 8 entries, and the capacity
    // becomes 7.
    capacity = capacity * 2 + 1;
    return grown;
}

}  // namespace

HandleList* handle_list_new(int32_t record_size, int32_t record_alignment) {
    return make_list(record_size, record_alignment, false);
}
HandleList* handle_list_new_locked(int32_t record_size, int32_t record_alignment) {
    return make_list(record_size, record_alignment, true);
}

void handle_list_delete(HandleList* list) {
    if (!list) return;
    for (int32_t i = 0; i < list->block_count; ++i) std::free(list->blocks[i]);
    std::free(list->free_handles);
    std::free(list->handle_table.load());
    // Retired tables are freed only here. The locks may be null, and deleting null does nothing.
    for (int32_t i = 0; i < list->retired_handle_table_count; ++i)
        std::free(list->retired_handle_tables[i]);
    delete list->add_lock;
    delete list->release_lock;
    delete list;
}

int32_t handle_list_add(HandleList* list) {
    mutex_lock(list->add_lock);
    // Only adds lower free_count, and they hold the add lock, while removes only raise it. A
    // nonzero count seen here therefore stays nonzero until this add takes an entry.
    if (list->free_count.load(std::memory_order_acquire) != 0) {
        mutex_lock(list->release_lock);
        const int32_t handle = list->free_handles[list->free_count];
        list->free_count.store(list->free_count - 1, std::memory_order_relaxed);
        uint8_t* record = list->handle_table.load(std::memory_order_relaxed)[handle];
        std::memset(record, 0, size_t(list->record_size));
        runtime::shared_store(trailer(list, record), handle);
        mutex_unlock(list->release_lock);
        mutex_unlock(list->add_lock);
        return handle;
    }

    if (list->block_used + 1 > list->block_capacity) {
        // Each new block gets capacity + 1 slots because slot 0 goes unused. When the maximum
        // block count is reached, the null block leads to the failure path.
        const int32_t capacity = list->block_capacity * 2 + 1;
        auto* block =
            list->block_count < HandleListMaxBlocks
                ? static_cast<uint8_t*>(std::calloc(size_t(capacity) + 1, size_t(list->stride)))
                : nullptr;
        if (!block) {
            runtime::alert("list_add: failed to allocate new buffer, structure size:");
            runtime::alert_number(list->stride);
            mutex_unlock(list->add_lock);
            // The list is unchanged, and 0 is never a valid handle.
            return 0;
        }
        list->blocks[list->block_count++] = block;
        list->current_block = block;
        list->block_capacity = capacity;
        list->block_used = 0;
    }
    // New handles are issued consecutively: the count issued so far plus one.
    const int32_t handle = list->handles_issued.load(std::memory_order_relaxed) + 1;
    ++list->block_used;
    uint8_t* record =
        list->current_block + size_t(list->block_used) * size_t(list->stride);  // slot 0 unused
    runtime::shared_store(trailer(list, record), handle);

    uint8_t** table = list->handle_table.load(std::memory_order_relaxed);
    // A table of capacity c has entries 0 to c, so it grows only when the handle exceeds c.
    if (list->handle_table_capacity < handle) {
        uint8_t** grown = list->retired_handle_table_count < HandleListMaxGrowths
                              ? grow_table(table, list->handle_table_capacity)
                              : nullptr;
        if (!grown) {
            runtime::alert("list_add: failed to allocate new buffer, structure size:");
            runtime::alert_number(list->stride);
            // This gives the slot back, so the next add reuses the same slot and the same handle.
            --list->block_used;
            mutex_unlock(list->add_lock);
            return 0;
        }
        list->retired_handle_tables[list->retired_handle_table_count++] = table;
        table = grown;
        list->handle_table.store(table, std::memory_order_release);
    }
    runtime::shared_store(&table[handle], record);
    list->handles_issued.store(handle, std::memory_order_release);
    mutex_unlock(list->add_lock);
    return handle;
}

int32_t handle_list_remove(HandleList* list, int32_t handle) {
    mutex_lock(list->release_lock);
    int32_t result = 0;
    // The range test rejects 0, negative handles and handles never issued. A zero trailer then
    // rejects a second release of the same handle.
    if (handle >= 1 && handle <= list->handles_issued.load(std::memory_order_acquire)) {
        uint8_t* record =
            runtime::shared_load(&list->handle_table.load(std::memory_order_acquire)[handle]);
        int32_t* handle_word = trailer(list, record);
        if (runtime::shared_load(handle_word) != 0) {
            int32_t count = list->free_count.load(std::memory_order_relaxed);
            // The stack uses entries 1 to count, so a full stack (count == capacity) must grow
            // before count + 1 is written. The first release grows it from capacity 0 to 1.
            if (count == list->free_capacity) {
                int32_t* grown = grow_table(list->free_handles, list->free_capacity);
                if (!grown) {
                    mutex_unlock(list->release_lock);
                    return 0;  // the handle stays live: there is nowhere to keep it
                }
                std::free(list->free_handles);  // only ever read under this lock
                list->free_handles = grown;
            }
            list->free_handles[++count] = handle;
            // Clearing the trailer makes lookups return null from this point on. Publishing the
            // count last lets an add that sees it find a complete entry.
            runtime::shared_store(handle_word, 0);
            list->free_count.store(count, std::memory_order_release);
            result = -1;
        }
    }
    mutex_unlock(list->release_lock);
    return result;
}

void* handle_list_get(const HandleList* list, int32_t handle) {
    if (handle <= 0 || handle > list->handles_issued.load(std::memory_order_acquire))
        return nullptr;
    uint8_t* record =
        runtime::shared_load(&list->handle_table.load(std::memory_order_acquire)[handle]);
    // A zero trailer marks a released record, which lookups must not return.
    return runtime::shared_load(trailer(list, record)) != 0 ? record : nullptr;
}

int32_t handle_of(const HandleList* list, const void* record) {
    // This does no range or liveness check: the record must come from this list, and a released
    // record yields 0.
    return runtime::shared_load(trailer(list, record));
}

}  // namespace display
