// Graphics frames: 32-bit images copied as they are, palette images converted through the
// used palette entries (mode 10 first working out its blinking entries).
#include <cstring>

#include "display/private/frame_production_state.h"
#include "display/shared_words.h"
#include "runtime/low_memory.h"
#include "screen/display_sync.h"
#include "screen/palettes.h"
#include "values/clock.h"

namespace display {

namespace {

bool full_redraw_requested() {
    return display_shared.full_redraw_request.load(std::memory_order_relaxed) != 0;
}

// A layer position of 0 means the software screen is not shown.
bool software_screen_shown() {
    return frame_ring.display_order.software_screen.load(std::memory_order_relaxed) != 0;
}

bool compare_valid() {
    return screen::display_sync.frame_compare_valid.load(std::memory_order_acquire) != 0;
}

// The image is copied in first, then compared with the newest ready or shown frame. The pass skips
// when no full redraw is asked for, that frame is valid for comparison and the same size, and
// either the software screen is hidden or the bytes match. A hidden screen therefore skips even
// when the pixels changed.
PassEnd produce_32bit(SoftwareFrame& frame, const screen::ImageRecord& image) {
    const int32_t width = image.width;
    const int32_t height = image.height;
    const size_t bytes = size_t(width) * height * 4;
    frame_set_size(frame, width, height);
    shared_copy_in(reinterpret_cast<uint8_t*>(frame.pixels), image.pixels, bytes);
    const SoftwareFrame* newest = newest_finished_frame(frame);
    if (!full_redraw_requested() && newest && compare_valid() && newest->width == width &&
        newest->height == height &&
        (!software_screen_shown() || std::memcmp(newest->pixels, frame.pixels, bytes) == 0))
        return PassEnd::Skip;
    return PassEnd::Publish;
}

// Mode 10 (monochrome EGA with blinking levels): palette entries 0 to 3 follow the codes
// held in entries 4 to 7 and the blink phase, bit 9 of the process clock (about 1 Hz).
void mode10_recompute(screen::ImageRecord& image) {
    // Bit 9 of the millisecond clock flips every 512 ms. The table holds 9 codes per phase, so
    // phase 1 with code 3 reads entry 12.
    const int32_t phase = int32_t((values::tick_clock_ms() >> 9) & 1);
    for (int i = 0; i < 4; ++i) {
        uint32_t code = runtime::shared_load(&image.palette[i + 4]);
        if (code > 8) code = 0;  // not a code of the table
        runtime::shared_store(&image.palette[i],
                              screen::palettes.mode10_table[phase * 9 + int32_t(code)]);
    }
}

PassEnd produce_palette(SoftwareFrame& frame, screen::ImageRecord& image) {
    FrameProduction& p = production;
    if (image.mode == 10) mode10_recompute(image);
    const int32_t width = image.width;
    const int32_t height = image.height;
    const size_t count = size_t(width) * height;
    // Only the entries the depth can reach are compared and saved: 2 bits gives 4 entries (16
    // bytes), 8 bits or more gives 256.
    const int32_t used = image.bits_per_pixel >= 8 ? 256 : 1 << image.bits_per_pixel;

    uint32_t palette[256];
    for (int32_t i = 0; i < 256; ++i) palette[i] = runtime::shared_load(&image.palette[i]);
    p.current_pixels.resize(count);
    shared_copy_in(p.current_pixels.data(), image.pixels, count);

    // A size mismatch forces a publish; after a reset previous_pixels is empty. Comparison
    // validity is checked only while the screen is shown.
    if (p.previous_pixels.size() == count && !full_redraw_requested() &&
        (!software_screen_shown() ||
         (std::memcmp(p.current_pixels.data(), p.previous_pixels.data(), count) == 0 &&
          std::memcmp(palette, p.previous_used_palette, size_t(used) * 4) == 0 && compare_valid())))
        return PassEnd::Skip;

    // The swap keeps the new pixels as the saved copy without copying; current_pixels gets the old
    // buffer back and is resized on the next pass.
    p.previous_pixels.swap(p.current_pixels);
    std::memcpy(p.previous_used_palette, palette, size_t(used) * 4);
    frame_set_size(frame, width, height);
    const uint8_t* in = p.previous_pixels.data();
    // Each byte indexes the local 256-entry copy, so a value above the used range still reads a
    // loaded entry.
    for (size_t i = 0; i < count; ++i) frame.pixels[i] = palette[in[i]];
    return PassEnd::Publish;
}

}  // namespace

PassEnd produce_graphics_frame(SoftwareFrame& frame, screen::ImageRecord& image) {
    // Missing pixels or a zero size skip the pass; 4-byte images are copied directly, and other
    // depths need a palette.
    if (!image.pixels || image.width < 1 || image.height < 1) return PassEnd::Skip;
    if (image.bytes_per_pixel == 4) return produce_32bit(frame, image);
    if (!image.palette) return PassEnd::Skip;
    return produce_palette(frame, image);
}

}  // namespace display
