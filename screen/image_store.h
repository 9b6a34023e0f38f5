// The image table: slots, the free-slot stack, image handles, the screen page table and the
// current dest, source and display images, with the operations that create, copy and free
// images.
#pragma once

#include <atomic>
#include <cstdint>

#include "screen/image_record.h"

namespace screen {

// Records are kept in blocks of 4096 that never move: growing the table adds a block and
// leaves every existing record where it is, so frame production (housekeeping thread) may go
// on reading the display record while the program thread grows the table. The block-pointer
// array has a fixed size and is never reallocated; its 2048 blocks hold 8388608 slots, all
// the slots an image handle (-1 to -8388608) can name.
inline constexpr int32_t ImageBlockRecords = 4096;
inline constexpr int32_t ImageBlockCount = 2048;
inline constexpr int32_t FreeSlotGrowth = 4096;

// Handles from -16777216 to -8388609 name hardware images of the display layer: handle
// -8388608 - n is the image with handle n (1 to 8388608) in the hardware image list.
inline constexpr int32_t HardwareHandleFirst = -16777216;
inline constexpr int32_t HardwareHandleLast = -8388609;

inline bool is_hardware_handle(int32_t handle) {
    return handle >= HardwareHandleFirst && handle <= HardwareHandleLast;
}

// The display layer's hardware images, which the screen model sits below: start-up
// installs these hooks. While they are null no hardware image can be made.
struct HardwareImageHooks {
    // A hardware image made from a copy of 32-bit pixels: its list handle, 0 on failure.
    int32_t (*create)(int32_t width, int32_t height, const uint32_t* pixels);
    // Releases one the program made (the display layer reports a handle that names none).
    bool (*release)(int32_t list_handle);
};

extern HardwareImageHooks hardware_image_hooks;

// Program thread only, except the display pair (see there).
struct ImageStore {
    ImageRecord* blocks[ImageBlockCount];
    int32_t capacity;    // records in the allocated blocks
    int32_t slots_used;  // slots ever handed out from the tail
    // Released slots, reused last in first out before the tail.
    int32_t* free_slots;
    int32_t free_capacity;
    int32_t free_top;  // -1 when empty
    // Slot of each screen page; 0 = page not created yet.
    int32_t* pages;
    int32_t page_count;
    int32_t page_capacity;
    int32_t dest_slot;
    ImageRecord* dest;
    int32_t source_slot;
    ImageRecord* source;
    // The page frame production shows. Written by the program thread with release stores,
    // read by frame production with acquire loads: a record is complete before it is shown.
    std::atomic<int32_t> display_slot;
    std::atomic<ImageRecord*> display;
};

extern ImageStore image_store;

// Frees every image and block and starts an empty table of 4096 records (static
// initialisation state). Start-up and tests call it with no other thread running.
void image_store_reset();

// Start-up step 5: zero the table and reserve slots 0 and 1 (taken, then marked not in use
// and never put on the free-slot stack), so neither 0 nor -1 is ever an image handle.
void image_store_init();

// The record of a slot below the capacity (not checked).
inline ImageRecord* image_at(int32_t slot) {
    return &image_store.blocks[slot / ImageBlockRecords][slot % ImageBlockRecords];
}

// The current images; null before the first screen exists.
inline ImageRecord* dest_image() {
    return image_store.dest;
}
inline ImageRecord* source_image() {
    return image_store.source;
}
// Safe from any thread.
inline ImageRecord* display_image() {
    return image_store.display.load(std::memory_order_acquire);
}

// Slots.
int32_t image_slot_alloc();
int32_t image_slot_free(int32_t slot);

// Creation: slot, 0 on failure.
int32_t image_create(uint8_t* pixels, int32_t width, int32_t height, int32_t mode);
int32_t image_create_owned(int32_t width, int32_t height, int32_t mode);

// Statement-level operations (return at once while a run-time error is pending).
int32_t new_image(int32_t width, int32_t height, int32_t mode, int32_t mode_given);
// flags bit 0: mode given. A mode other than the image's is error 5, except 33 for a 32-bit
// image, which makes a hardware image of its pixels and returns its handle.
int32_t copy_image(int32_t handle, int32_t mode, int32_t flags);
// A hardware image's handle goes to the display layer's release.
void free_image(int32_t handle, int32_t handle_given);
void images_release_all();
void set_dest(int32_t handle);
void set_source(int32_t handle);
void page_copy(int32_t from, int32_t to);

// -(current slot): a page comes back as its image handle, never as its page number.
int32_t dest_handle();
int32_t source_handle();
int32_t display_handle();

// The slot of a screen page, creating the page like page 0 on first use; 0 when it cannot
// be made (error 7 raised).
int32_t page_slot(int32_t page);

// Sets the page count; entries beyond the old count start at 0 (page not made). False when
// memory is short.
bool page_table_resize(int32_t count);

// The slot a handle names (page numbers resolve through page_slot), or 0 after raising
// `error` (258, or 5 for PCOPY) when the handle names no image.
int32_t resolve_handle(int32_t handle, int32_t error = 258);

// Font and text window of an image: cursor and window back to the top, the window ending
// one row above the bottom.
void image_set_font(int32_t font, ImageRecord& record);

// Text rows of an image: its height for a text image, else its height in whole cells of its
// font. A font without a cell height (a loaded font may report none) counts as one pixel
// row, as PRINT draws with it.
int32_t text_rows(const ImageRecord& record);

// Make a page the display (release store for frame production).
void set_display(int32_t slot);
void set_dest_slot(int32_t slot);
void set_source_slot(int32_t slot);

// Frees the pixels and palette a record owns, then its slot.
void image_release(int32_t slot);

}  // namespace screen
