// The software frame ring: three 32-bit pixel frames that frame production (housekeeping
// thread) fills and the window thread shows, shared without a lock.
#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

namespace display {

// Frame states. The state word says which thread may touch the frame: only the producer
// writes a frame in state 2; the window thread reads a frame it has seen in state 3 or 4.
inline constexpr int32_t FrameFree = 1;
inline constexpr int32_t FrameProducing = 2;
inline constexpr int32_t FrameReady = 3;
inline constexpr int32_t FrameShown = 4;

inline constexpr int FrameCount = 3;

// How a frame came about: drawn whole, or copied from an earlier frame with a rectangle of
// it drawn again. The window thread then updates only that rectangle of a texture that
// holds the earlier frame.
struct FrameChange {
    int64_t base_number = 0;  // number of the frame the pixels were copied from; 0 drawn whole
    // Pixels drawn over the copy, inclusive; empty (x2 < x1) when none.
    int32_t x1 = 0;
    int32_t y1 = 0;
    int32_t x2 = -1;
    int32_t y2 = -1;
};

struct SoftwareFrame {
    // Stored with release after everything else of the frame is written, loaded with
    // acquire before any of it is read. Transitions are compare-and-swap, so that the
    // producer taking the oldest ready frame and the window thread freeing it cannot
    // both win.
    std::atomic<int32_t> state{FrameFree};
    // Written by the producer when it takes the frame; read by the window thread while it
    // compares frames, which may overlap a take, hence atomic.
    std::atomic<int64_t> number{0};
    // The rest belongs to whichever thread the state names.
    uint32_t* pixels = nullptr;  // width x height pixels 0xAARRGGBB, top row first
    int32_t width = 0;
    int32_t height = 0;
    int32_t capacity = 0;  // bytes allocated at pixels; only grows
    FrameChange change;
};

// Position of each presentation layer (1 to 5); 0 means the layer is not shown.
struct DisplayOrder {
    std::atomic<int32_t> software_screen{1};
    std::atomic<int32_t> hardware_layer_1{2};
    std::atomic<int32_t> hardware_layer_2{4};
};

struct FrameRing {
    SoftwareFrame frames[FrameCount];
    // number given to the next frame taken for production (producer only)
    std::atomic<int64_t> next_frame_number{1};
    // newest frame finished or skipped; written by the producer, read by the window thread
    std::atomic<int64_t> last_frame_number{0};
    // set to 1 at the end of each production pass; cleared by statements that wait for one
    std::atomic<int32_t> frame_done{0};
    // written by the layer-order statement; read by the producer and the window thread
    DisplayOrder display_order;
};

extern FrameRing frame_ring;

// Start-up step 1: every frame free with all other fields 0 (pixel memory is kept: a frame's
// memory is never freed), numbering from 1, default layer order.
void frame_ring_reset();

// The window thread's choice of frame, shared by on_display and the headless taker.
struct FramePick {
    int index = -1;       // ring index of the frame to show; -1 none
    bool is_new = false;  // the pick is not the frame shown before
};

// Picks the newest ready frame newer than the shown one (or the shown one again), makes it
// shown and frees every older ready or shown frame. Runs on the window thread (or on the
// caller's thread in headless mode, which then stands in for the window thread).
FramePick frame_pick(FrameRing& ring);

// True when frame_pick would pick a new frame: a ready frame newer than the shown one
// exists. Only looks; the window thread asks before it asks for a redisplay.
bool frame_waiting(const FrameRing& ring);

// Headless mode: the caller takes the newest frame as the window would and gets a copy of
// its pixels. Empty (number 0) while no frame has been produced yet.
struct TakenFrame {
    int64_t number = 0;
    bool is_new = false;
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint32_t> pixels;
};
TakenFrame take_newest_frame();

}  // namespace display
