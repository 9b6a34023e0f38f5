// The image table's storage: blocks of records, slot allocation and the free-slot stack.
#include <cstdlib>
#include <cstring>
#include <new>

#include "runtime/errors.h"
#include "screen/image_store.h"

namespace screen {

ImageStore image_store;

namespace {

// Critical errors of the table: no room for records (502) or for the free-slot stack (503).
constexpr int32_t TableOutOfMemory = 502;
constexpr int32_t FreeStackOutOfMemory = 503;

// The next block's index is capacity / ImageBlockRecords, because capacity only ever grows by
// whole blocks; e.g. at capacity 2 x ImageBlockRecords block 2 is filled. The records are
// value-initialised, so in_use starts at 0. It returns false when all ImageBlockCount blocks exist
// or the allocation fails, and leaves the raising of an error to the caller.
bool add_block() {
    ImageStore& st = image_store;
    const int32_t block = st.capacity / ImageBlockRecords;
    if (block >= ImageBlockCount) return false;
    ImageRecord* records = new (std::nothrow) ImageRecord[ImageBlockRecords]();
    if (records == nullptr) return false;
    st.blocks[block] = records;
    st.capacity += ImageBlockRecords;
    return true;
}

// The in-use records are released first, because image_at reaches them through blocks; deleting
// the blocks first would leave those records unreachable. The slots this pushes onto the free
// stack do not matter, since the stack is freed right after.
void release_storage() {
    ImageStore& st = image_store;
    for (int32_t slot = 0; slot < st.slots_used; ++slot) {
        if (image_at(slot)->in_use) image_release(slot);
    }
    for (ImageRecord*& block : st.blocks) {
        delete[] block;
        block = nullptr;
    }
    std::free(st.free_slots);
    std::free(st.pages);
}

}  // namespace

// The table is left with one block, an empty free stack (free_top -1) and a one-entry page table
// whose entry 0 means page 0 is not made yet. The current images are cleared so that nothing
// points into freed blocks.
void image_store_reset() {
    release_storage();
    ImageStore& st = image_store;
    st.capacity = 0;
    st.slots_used = 0;
    st.free_slots = static_cast<int32_t*>(std::calloc(FreeSlotGrowth, sizeof(int32_t)));
    st.free_capacity = FreeSlotGrowth;
    st.free_top = -1;
    st.pages = static_cast<int32_t*>(std::calloc(1, sizeof(int32_t)));
    st.page_count = 1;
    st.page_capacity = 1;
    st.dest_slot = st.source_slot = 0;
    st.dest = st.source = nullptr;
    // display_handle reads this slot with acquire ordering.
    st.display_slot.store(0, std::memory_order_release);
    st.display.store(nullptr, std::memory_order_release);
    if (st.free_slots == nullptr || st.pages == nullptr || !add_block()) {
        runtime::error_raise(TableOutOfMemory);
    }
}

// Slots 0 and 1 are taken and then marked unused without being pushed. Allocation never returns
// them, and image_slot_free refuses them. This lets slot 0 serve as the "no image" result of
// page_slot and resolve_handle.
void image_store_init() {
    image_store_reset();
    image_slot_alloc();
    image_slot_alloc();
    image_at(0)->in_use = 0;
    image_at(1)->in_use = 0;
}

int32_t image_slot_alloc() {
    ImageStore& st = image_store;
    int32_t slot;
    // The most recently freed slot is reused first; e.g. with free_slots [5, 9] and free_top 1 the
    // result is 9.
    if (st.free_top >= 0) {
        slot = st.free_slots[st.free_top--];
    } else {
        if (st.slots_used >= st.capacity && !add_block()) runtime::error_raise(TableOutOfMemory);
        slot = st.slots_used++;
    }
    image_at(slot)->in_use = 1;
    return slot;
}

int32_t image_slot_free(int32_t slot) {
    ImageStore& st = image_store;
    // Out-of-range and unused slots return 0, so a second free cannot push the same slot twice.
    if (slot < 0 || slot >= st.capacity || !image_at(slot)->in_use) return 0;
    // free_top indexes the top entry, so the stack is full at free_capacity - 1.
    if (st.free_top >= st.free_capacity - 1) {
        const int32_t capacity = st.free_capacity + FreeSlotGrowth;
        void* grown = std::realloc(st.free_slots, size_t(capacity) * sizeof(int32_t));
        if (grown == nullptr) runtime::error_raise(FreeStackOutOfMemory);
        st.free_slots = static_cast<int32_t*>(grown);
        st.free_capacity = capacity;
    }
    // No memory-block facility hands out locks here, so lock_id is always 0.
    std::memset(static_cast<void*>(image_at(slot)), 0, sizeof(ImageRecord));
    st.free_slots[++st.free_top] = slot;
    return 1;
}

void image_release(int32_t slot) {
    ImageRecord& r = *image_at(slot);
    // Only buffers the flags mark as owned are freed. A palette shared with page 0 and cells in
    // text memory are left alone.
    if (r.flags & ImageOwnsPixels) std::free(r.pixels);
    if (r.flags & ImageOwnsPalette) std::free(r.palette);
    r.pixels = nullptr;
    r.palette = nullptr;
    image_slot_free(slot);
}

void set_display(int32_t slot) {
    image_store.display_slot.store(slot, std::memory_order_release);
    image_store.display.store(image_at(slot), std::memory_order_release);
}

void set_dest_slot(int32_t slot) {
    image_store.dest_slot = slot;
    image_store.dest = image_at(slot);
}

void set_source_slot(int32_t slot) {
    image_store.source_slot = slot;
    image_store.source = image_at(slot);
}

// A handle is the slot negated, e.g. slot 5 is handle -5; resolve_handle negates it back.
int32_t dest_handle() {
    return -image_store.dest_slot;
}
int32_t source_handle() {
    return -image_store.source_slot;
}
int32_t display_handle() {
    return -image_store.display_slot.load(std::memory_order_acquire);
}

}  // namespace screen
