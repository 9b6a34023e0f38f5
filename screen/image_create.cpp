// Creating, copying and freeing images, and the per-mode defaults of a new image.
#include <bit>
#include <cstdlib>
#include <cstring>

#include "runtime/errors.h"
#include "runtime/low_memory.h"
#include "runtime/run_state.h"
#include "screen/fonts.h"
#include "screen/image_store.h"
#include "screen/palettes.h"
#include "screen/shared_cells.h"

namespace screen {

// Null until start-up installs the hooks; copy_image and free_image check them before calling.
HardwareImageHooks hardware_image_hooks;

// The BlankCell fill writes 0x0720 as 16-bit values. Only on a little-endian machine does that put
// the space (0x20) first and the attribute 0x07 second.
static_assert(std::endian::native == std::endian::little,
              "text cells are little-endian 16-bit values: character byte first");

namespace {

// Defaults of each screen mode a new image follows.
struct ModeDefaults {
    int32_t mode;
    uint8_t bytes_per_pixel;
    uint8_t bits_per_pixel;
    int32_t font;
    uint32_t foreground;
    uint32_t background;
};

// Each row holds mode, bytes per pixel, bits per pixel, font, foreground and background. For
// example, mode 13 is 1 byte, 8 bits, font 8, colour 15. Mode 32 uses opaque white on opaque
// black.
constexpr ModeDefaults ModeTable[] = {
    {0, 2, 16, 16, 7, 0}, {1, 1, 2, 8, 3, 0},     {2, 1, 1, 8, 1, 0},
    {7, 1, 4, 8, 15, 0},  {8, 1, 4, 8, 15, 0},    {9, 1, 4, 14, 15, 0},
    {10, 1, 2, 14, 3, 0}, {11, 1, 1, 16, 1, 0},   {12, 1, 4, 16, 15, 0},
    {13, 1, 8, 8, 15, 0}, {256, 1, 8, 16, 15, 0}, {32, 4, 32, 16, 0xFFFFFFFF, 0xFF000000},
};

// Null for any mode not in the table, such as 3 or 33, which callers treat as failure or error 5.
const ModeDefaults* mode_defaults(int32_t mode) {
    for (const ModeDefaults& m : ModeTable) {
        if (m.mode == mode) return &m;
    }
    return nullptr;
}

// copy_image's mode for a hardware image.
constexpr int32_t HardwareImageMode = 33;
// The hardware image list handles a BASIC handle can name.
constexpr int32_t HardwareListHandleLimit = HardwareHandleLast + 1 - HardwareHandleFirst;

bool pending_error() {
    return runtime::run_state.error_code.load() != 0;
}

}  // namespace

// For example, a 480-pixel-high graphics image with font 16 has 480 / 16 = 30 rows. A text image's
// height already counts rows.
int32_t text_rows(const ImageRecord& r) {
    if (r.is_text) return r.height;
    const int32_t h = font_height(r.font);
    return h > 0 ? r.height / h : r.height;
}

// The cursor is written with shared_store because frame production reads it while the program
// thread prints. For example, with 30 rows view_bottom becomes 29; with 1 row it stays at 1.
void image_set_font(int32_t font, ImageRecord& r) {
    r.font = font;
    runtime::shared_store<int16_t>(&r.cursor_column, 1);
    runtime::shared_store<int16_t>(&r.cursor_row, 1);
    r.view_top = 1;
    const int32_t rows = text_rows(r);
    r.view_bottom = int16_t(rows - 1 < 1 ? 1 : rows - 1);
}

// pixels may be null; image_create_owned attaches the buffer afterwards. Returns 0 for a size
// below 1 or a mode not in ModeTable.
int32_t image_create(uint8_t* pixels, int32_t width, int32_t height, int32_t mode) {
    if (width < 1 || height < 1) return 0;
    const ModeDefaults* m = mode_defaults(mode);
    if (m == nullptr) return 0;
    const int32_t slot = image_slot_alloc();
    ImageRecord& r = *image_at(slot);
    r.pixels = pixels;
    r.width = uint16_t(width);
    r.height = uint16_t(height);
    r.mode = uint16_t(mode);
    r.print_mode = 3;
    r.draw_angle = 0;
    r.draw_scale = 1.0;
    r.bytes_per_pixel = m->bytes_per_pixel;
    r.bits_per_pixel = m->bits_per_pixel;
    r.font = m->font;
    r.foreground = m->foreground;
    r.background = m->background;
    // Text images start with a hidden cursor one scan line tall (start and stop both 4).
    if (mode == 0) {
        r.is_text = 1;
        r.cursor_visible = 0;
        r.cursor_start = 4;
        r.cursor_stop = 4;
    }
    r.draw_colour = r.foreground;
    // Every mode except 32 gets its own 256-entry palette. If that allocation fails, nothing else
    // is owned yet, so freeing the slot is enough.
    if (mode != 32) {
        r.palette = static_cast<uint32_t*>(std::calloc(256, sizeof(uint32_t)));
        if (r.palette == nullptr) {
            image_slot_free(slot);
            return 0;
        }
        r.flags |= ImageOwnsPalette;
        default_palette(r);
        r.transparent_colour = -1;
    }
    // For example, 4 bits gives 15 and 8 bits gives 255. 32 bits takes the all-ones branch because
    // shifting 1 by 32 is undefined.
    r.colour_mask = r.bits_per_pixel > 31 ? 0xFFFFFFFFu : (1u << r.bits_per_pixel) - 1;
    image_set_font(r.font, r);
    // Text images get no graphics state.
    if (mode == 0) return slot;
    // The pen starts at the centre; for example, a 640 x 480 image puts it at (320, 240). Clip and
    // window cover the whole image.
    r.pen_x = float(width) / 2;
    r.pen_y = float(height) / 2;
    r.clip_x1 = r.clip_y1 = 0;
    r.clip_x2 = width - 1;
    r.clip_y2 = height - 1;
    r.window_scale_x = r.window_scale_y = 1.0f;
    r.window_x2 = float(width - 1);
    r.window_y2 = float(height - 1);
    return slot;
}

// Buffer sizes per mode: 4 zeroed bytes a pixel for mode 32; 2 bytes a cell, filled with
// BlankCell, for text; bytes_per_pixel zeroed bytes otherwise. On failure image_release frees the
// palette along with the slot.
int32_t image_create_owned(int32_t width, int32_t height, int32_t mode) {
    const int32_t slot = image_create(nullptr, width, height, mode);
    if (slot == 0) return 0;
    ImageRecord& r = *image_at(slot);
    const size_t cells = size_t(width) * size_t(height);
    uint8_t* pixels = nullptr;
    if (mode == 32) {
        pixels = static_cast<uint8_t*>(std::calloc(cells, 4));
    } else if (mode == 0) {
        pixels = static_cast<uint8_t*>(std::malloc(cells * 2));
        if (pixels != nullptr) shared_fill16(pixels, BlankCell, cells);
    } else {
        pixels = static_cast<uint8_t*>(std::calloc(cells, r.bytes_per_pixel));
    }
    if (pixels == nullptr) {
        image_release(slot);
        return 0;
    }
    r.pixels = pixels;
    r.flags |= ImageOwnsPixels;
    return slot;
}

// Returns the handle -slot. Returns 0 when an error is raised or pending, and -1 when memory is
// short, with no error raised. Without a mode, the new image follows dest's mode, palette, font,
// colours and print settings.
int32_t new_image(int32_t width, int32_t height, int32_t mode, int32_t mode_given) {
    if (pending_error()) return 0;
    if (width <= 0 || height <= 0) {
        runtime::error_raise(5);
        return 0;
    }
    const ImageRecord* dest = dest_image();
    if (mode_given) {
        if (mode_defaults(mode) == nullptr) {
            runtime::error_raise(5);
            return 0;
        }
    } else {
        if (dest == nullptr) {
            runtime::error_raise(5);
            return 0;
        }
        mode = dest->mode;
    }
    const int32_t slot = image_create_owned(width, height, mode);
    if (slot == 0) return -1;
    if (!mode_given) {
        ImageRecord& r = *image_at(slot);
        if (dest->palette != nullptr && r.palette != nullptr) {
            std::memcpy(r.palette, dest->palette, 256 * sizeof(uint32_t));
        }
        // Handle -slot with handle_given 1 resolves back to this slot. Since it is no screen page,
        // this goes through image_set_font.
        font_set(dest->font, -slot, 1);
        r.foreground = dest->foreground;
        r.background = dest->background;
        r.transparent_colour = dest->transparent_colour;
        r.no_blend = dest->no_blend;
        r.print_mode = dest->print_mode;
    }
    return -slot;
}

// Returns the new handle -slot, a hardware handle, or -1 on failure.
int32_t copy_image(int32_t handle, int32_t mode, int32_t flags) {
    if (pending_error()) return 0;
    const int32_t from = resolve_handle(handle);
    if (from == 0) return -1;
    if ((flags & 1) && mode != image_at(from)->mode) {
        // Mode 33 turns a 32-bit image into a hardware image of the display layer; no other
        // mode change is possible.
        const ImageRecord& src = *image_at(from);
        if (mode != HardwareImageMode || src.mode != 32 || hardware_image_hooks.create == nullptr) {
            runtime::error_raise(5);
            return -1;
        }
        // List handle n maps to HardwareHandleLast + 1 - n. For example, 1 gives -8388609, and the
        // limit 8388608 gives -16777216.
        const int32_t list_handle = hardware_image_hooks.create(
            src.width, src.height, reinterpret_cast<const uint32_t*>(src.pixels));
        if (list_handle < 1) return -1;
        if (list_handle > HardwareListHandleLimit) {
            hardware_image_hooks.release(list_handle);  // no BASIC handle could name it
            return -1;
        }
        return HardwareHandleLast + 1 - list_handle;
    }
    const int32_t slot = image_slot_alloc();
    const ImageRecord& src = *image_at(from);
    ImageRecord& r = *image_at(slot);
    // The whole record is copied. Ownership, lock and page flags are then cleared, and both buffer
    // pointers are nulled before allocating, so no failure path can free the source's memory.
    r = src;
    r.lock_record = nullptr;
    r.lock_id = 0;
    r.flags &= ~(ImageOwnsPixels | ImageOwnsPalette | ImageScreenPage);
    r.pixels = nullptr;
    r.palette = nullptr;
    // For example, a 100 x 50 mode-32 image needs 100 x 50 x 4 = 20000 bytes. A copy of a screen
    // page becomes an ordinary image that can be freed.
    const size_t bytes = size_t(src.width) * src.height * src.bytes_per_pixel;
    r.pixels = static_cast<uint8_t*>(std::malloc(bytes));
    // Nothing is owned yet, so the slot alone is freed. At the palette failure below,
    // image_release also frees the new pixels.
    if (r.pixels == nullptr) {
        image_slot_free(slot);
        return -1;
    }
    std::memcpy(r.pixels, src.pixels, bytes);
    r.flags |= ImageOwnsPixels;
    if (src.palette != nullptr) {
        r.palette = static_cast<uint32_t*>(std::malloc(256 * sizeof(uint32_t)));
        if (r.palette == nullptr) {
            image_release(slot);
            return -1;
        }
        std::memcpy(r.palette, src.palette, 256 * sizeof(uint32_t));
        r.flags |= ImageOwnsPalette;
    }
    return -slot;
}

// Positive handles are error 5. A hardware handle maps back to list handle HardwareHandleLast + 1
// - handle, the inverse of copy_image, and the release result is ignored.
void free_image(int32_t handle, int32_t handle_given) {
    if (pending_error()) return;
    int32_t slot;
    if (!handle_given) {
        slot = image_store.dest_slot;
    } else if (handle >= 0) {
        runtime::error_raise(5);
        return;
    } else if (is_hardware_handle(handle)) {
        if (hardware_image_hooks.release != nullptr)
            hardware_image_hooks.release(HardwareHandleLast + 1 - handle);
        return;
    } else {
        slot = resolve_handle(handle);
        if (slot == 0) return;
    }
    // Screen pages, including a dest that is one, cannot be freed.
    if (image_at(slot)->flags & ImageScreenPage) {
        runtime::error_raise(5);
        return;
    }
    // Dest and source move to the display first, so neither names a freed slot.
    if (slot == image_store.dest_slot) set_dest(display_handle());
    if (slot == image_store.source_slot) set_source(display_handle());
    image_release(slot);
}

// Starts at 2 because slots 0 and 1 are reserved. Screen pages are skipped since free_image would
// refuse them with error 5. While an error is pending, free_image returns at once and nothing is
// freed.
void images_release_all() {
    for (int32_t slot = 2; slot < image_store.slots_used; ++slot) {
        const ImageRecord& r = *image_at(slot);
        if (r.in_use && !(r.flags & ImageScreenPage)) free_image(-slot, 1);
    }
}

}  // namespace screen
