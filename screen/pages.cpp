// Image handles, the screen page table and the current dest and source.
#include <cstdlib>
#include <cstring>

#include "runtime/errors.h"
#include "runtime/run_state.h"
#include "screen/image_store.h"
#include "screen/shared_cells.h"

namespace screen {

namespace {

// While an error code is set, set_dest, set_source and page_copy change nothing.
bool pending_error() {
    return runtime::run_state.error_code.load() != 0;
}

// Error 7 when the page table cannot grow or a page cannot be made.
constexpr int32_t OutOfMemory = 7;

// A new page like page 0: same size, mode and font, sharing page 0's colours.
int32_t make_page() {
    ImageStore& st = image_store;
    if (st.pages[0] == 0) return 0;
    const ImageRecord& page0 = *image_at(st.pages[0]);
    const int32_t slot = image_create_owned(page0.width, page0.height, page0.mode);
    if (slot == 0) return 0;
    ImageRecord& r = *image_at(slot);
    // Outside 32-bit mode the new page drops its own palette and points at page 0's.
    // ImageOwnsPalette is cleared so that image_release never frees the shared one.
    if (r.mode != 32) {
        std::free(r.palette);
        r.flags &= ~ImageOwnsPalette;
        r.palette = page0.palette;
    }
    r.flags |= ImageScreenPage;
    image_set_font(page0.font, r);
    return slot;
}

}  // namespace

// Capacity only grows; a smaller count just lowers page_count. New entries are 0, meaning the page
// is not made; e.g. count 3 from page_count 1 zeroes pages[1] and pages[2].
bool page_table_resize(int32_t count) {
    ImageStore& st = image_store;
    if (count > st.page_capacity) {
        void* grown = std::realloc(st.pages, size_t(count) * sizeof(int32_t));
        if (grown == nullptr) return false;
        st.pages = static_cast<int32_t*>(grown);
        st.page_capacity = count;
    }
    for (int32_t p = st.page_count; p < count; ++p) st.pages[p] = 0;
    st.page_count = count;
    return true;
}

// Pages are made lazily: page 4 with page_count 1 grows the table to 5 entries but makes only page
// 4. On failure it raises error 7 and returns 0.
int32_t page_slot(int32_t page) {
    ImageStore& st = image_store;
    if (page >= st.page_count && !page_table_resize(page + 1)) {
        runtime::error_raise(OutOfMemory);
        return 0;
    }
    if (st.pages[page] == 0) {
        const int32_t slot = make_page();
        if (slot == 0) {
            runtime::error_raise(OutOfMemory);
            return 0;
        }
        st.pages[page] = slot;
    }
    return st.pages[page];
}

// Non-negative handles are page numbers and negative ones are negated slots. The negation is
// widened to 64 bits so that INT32_MIN does not overflow. An unknown or unused slot raises `error`
// and returns 0.
int32_t resolve_handle(int32_t handle, int32_t error) {
    if (handle >= 0) return page_slot(handle);
    const int64_t slot = -int64_t(handle);
    if (slot >= image_store.slots_used || !image_at(int32_t(slot))->in_use) {
        runtime::error_raise(error);
        return 0;
    }
    return int32_t(slot);
}

void set_dest(int32_t handle) {
    if (pending_error()) return;
    // A result of 0 means an error was already raised, so the current dest stays.
    if (const int32_t slot = resolve_handle(handle)) set_dest_slot(slot);
}

void set_source(int32_t handle) {
    if (pending_error()) return;
    if (const int32_t slot = resolve_handle(handle)) set_source_slot(slot);
}

void page_copy(int32_t from, int32_t to) {
    if (pending_error()) return;
    const int32_t from_slot = resolve_handle(from, 5);
    if (from_slot == 0) return;
    const int32_t to_slot = resolve_handle(to, 5);
    // Copying a page onto itself does nothing.
    if (to_slot == 0 || to_slot == from_slot) return;
    const ImageRecord& s = *image_at(from_slot);
    ImageRecord& t = *image_at(to_slot);
    const bool same_shape =
        s.bytes_per_pixel == t.bytes_per_pixel && s.width == t.width && s.height == t.height;
    if (!same_shape || (s.bytes_per_pixel == 1 && t.colour_mask < s.colour_mask)) {
        runtime::error_raise(5);
        return;
    }
    // The target may be the page on show.
    shared_move(t.pixels, s.pixels, size_t(s.width) * s.height * s.bytes_per_pixel);
}

}  // namespace screen
