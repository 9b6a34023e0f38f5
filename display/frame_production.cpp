// One pass of frame production: the display pause handshake, taking a frame of the ring,
// publishing or skipping it.
#include "display/frame_production.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "display/picture_stale.h"
#include "display/private/frame_production_state.h"
#include "display/shared_words.h"
#include "runtime/errors.h"
#include "runtime/low_memory.h"
#include "runtime/nap.h"
#include "runtime/run_state.h"
#include "screen/display_sync.h"
#include "screen/image_store.h"

namespace display {

FrameProduction production;

// A screen change waits for the word to read 2 before it replaces pages; answering here,
// before and after the pass, means no page is replaced under a pass in progress. The
// waiting program thread naps: the ring wakes it.
void answer_display_pause() {
    int32_t expected = 1;
    if (screen::display_sync.display_pause.compare_exchange_strong(expected, 2,
                                                                   std::memory_order_acq_rel)) {
        runtime::ring_nappers();
        std::this_thread::yield();
    }
}

namespace {

// The oldest ready frame (overwritten, never shown) unless a free frame exists, in which
// case the free frame with the highest ring index.
SoftwareFrame* take_frame() {
    for (;;) {
        int ready = -1;
        int64_t ready_number = 0;
        int free_index = -1;
        for (int i = 0; i < FrameCount; ++i) {
            const int32_t state = frame_ring.frames[i].state.load(std::memory_order_acquire);
            if (state == FrameReady) {
                const int64_t number = frame_ring.frames[i].number.load(std::memory_order_relaxed);
                if (ready < 0 || number < ready_number) {
                    ready = i;
                    ready_number = number;
                }
            } else if (state == FrameFree) {
                free_index = i;
            }
        }
        const int index = free_index >= 0 ? free_index : ready;
        if (index < 0) return nullptr;
        int32_t expected = free_index >= 0 ? FrameFree : FrameReady;
        // The window thread may show or free the ready frame at this moment: look again.
        if (frame_ring.frames[index].state.compare_exchange_strong(expected, FrameProducing,
                                                                   std::memory_order_acq_rel))
            return &frame_ring.frames[index];
    }
}

void publish(SoftwareFrame& frame) {
    const int64_t number = frame.number.load(std::memory_order_relaxed);
    display_shared.full_redraw_request.store(0, std::memory_order_relaxed);
    screen::display_sync.frame_compare_valid.store(1, std::memory_order_release);
    production.last_published_number = number;
    frame.state.store(FrameReady, std::memory_order_release);
    frame_ring.last_frame_number.store(number, std::memory_order_release);
    picture_mark_stale();
}

void skip(SoftwareFrame& frame) {
    if (frame.state.load(std::memory_order_acquire) != FrameProducing) return;
    frame_ring.last_frame_number.store(frame.number.load(std::memory_order_relaxed),
                                       std::memory_order_release);
    frame.state.store(FrameFree, std::memory_order_release);
}

}  // namespace

void frame_production_reset() {
    FrameProduction& p = production;
    p.previous_cells.assign(1, 0);
    std::memset(p.previous_palette, 0, sizeof p.previous_palette);
    p.previous_blink_phase = 0;
    p.previous_cursor_phase = 0;
    p.previous_cursor_column = -1;
    p.previous_cursor_row = -1;
    p.cursor_drawn_cell = -1;
    p.previous_pixels.clear();
    std::memset(p.previous_used_palette, 0, sizeof p.previous_used_palette);
    p.last_published_number = 0;
}

void frame_set_size(SoftwareFrame& frame, int32_t width, int32_t height) {
    const int64_t bytes = int64_t(width) * height * 4;
    if (frame.capacity < bytes) {
        std::free(frame.pixels);
        frame.pixels = static_cast<uint32_t*>(std::malloc(size_t(bytes)));
        frame.capacity = int32_t(bytes);
    }
    frame.width = width;
    frame.height = height;
    display_shared.last_frame_width.store(width, std::memory_order_relaxed);
    display_shared.last_frame_height.store(height, std::memory_order_relaxed);
}

SoftwareFrame* newest_finished_frame(const SoftwareFrame& self) {
    SoftwareFrame* newest = nullptr;
    int64_t newest_number = 0;
    for (SoftwareFrame& frame : frame_ring.frames) {
        if (&frame == &self) continue;
        const int32_t state = frame.state.load(std::memory_order_acquire);
        if (state != FrameReady && state != FrameShown) continue;
        const int64_t number = frame.number.load(std::memory_order_relaxed);
        if (!newest || number > newest_number) {
            newest = &frame;
            newest_number = number;
        }
    }
    return newest;
}

void shared_copy_in(uint8_t* dst, const uint8_t* src, size_t bytes) {
    size_t i = 0;
    while (i < bytes && (reinterpret_cast<uintptr_t>(src + i) & 7) != 0)
        dst[i] = runtime::shared_load(src + i), ++i;
    for (; i + 8 <= bytes; i += 8) {
        const uint64_t word = runtime::shared_load(reinterpret_cast<const uint64_t*>(src + i));
        std::memcpy(dst + i, &word, 8);
    }
    for (; i < bytes; ++i) dst[i] = runtime::shared_load(src + i);
}

void frame_produce() {
    runtime::RunState& rs = runtime::run_state;
    answer_display_pause();
    if (screen::display_sync.display_pause.load(std::memory_order_acquire) == 0) {
        SoftwareFrame* frame = take_frame();
        if (!frame) {
            runtime::alert("Software frame buffer: Failed to find available frame");
            return;
        }
        frame->number.store(frame_ring.next_frame_number.fetch_add(1, std::memory_order_relaxed),
                            std::memory_order_relaxed);
        frame->change = FrameChange{};  // drawn whole unless the procedure says otherwise
        screen::ImageRecord* image = screen::display_image();
        PassEnd end = PassEnd::Skip;
        if (image) {
            end = image->mode == 0 ? produce_text_frame(*frame, *image)
                                   : produce_graphics_frame(*frame, *image);
        }
        if (end == PassEnd::Publish)
            publish(*frame);
        else
            skip(*frame);
    }
    answer_display_pause();
    int32_t one_more = -1;
    // The last frame asked for is made: INPUT waits for this, and a screen change waiting
    // for a pause answer stops waiting, since no pass follows.
    if (rs.auto_display.compare_exchange_strong(one_more, 0, std::memory_order_acq_rel))
        runtime::ring_nappers();
    frame_ring.frame_done.store(1, std::memory_order_release);
}

}  // namespace display
