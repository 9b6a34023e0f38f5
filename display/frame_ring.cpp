// The software frame ring and the window side of its protocol: picking the frame to show.
#include "display/frame_ring.h"

#include <cstring>

namespace display {

FrameRing frame_ring;

void frame_ring_reset() {
    for (SoftwareFrame& frame : frame_ring.frames) {
        frame.state.store(FrameFree, std::memory_order_release);
        frame.number.store(0, std::memory_order_relaxed);
        frame.width = 0;
        frame.height = 0;
    }
    frame_ring.next_frame_number = 1;
    frame_ring.last_frame_number = 0;
    frame_ring.frame_done = 0;
    frame_ring.display_order.software_screen = 1;
    frame_ring.display_order.hardware_layer_1 = 2;
    frame_ring.display_order.hardware_layer_2 = 4;
}

namespace {

// The shown frame and the newest ready frame newer than it (-1 where there is none).
struct RingLook {
    int shown = -1;
    int newest_ready = -1;
    int64_t newest_ready_number = 0;
};

RingLook look_at(const FrameRing& ring) {
    const SoftwareFrame* frames = ring.frames;
    RingLook look;
    int64_t shown_number = 0;
    for (int i = 0; i < FrameCount; ++i) {
        if (frames[i].state.load(std::memory_order_acquire) == FrameShown) {
            look.shown = i;
            shown_number = frames[i].number.load(std::memory_order_relaxed);
        }
    }
    for (int i = 0; i < FrameCount; ++i) {
        if (frames[i].state.load(std::memory_order_acquire) != FrameReady) continue;
        const int64_t number = frames[i].number.load(std::memory_order_relaxed);
        if (look.shown >= 0 && number <= shown_number) continue;
        if (look.newest_ready < 0 || number > look.newest_ready_number) {
            look.newest_ready = i;
            look.newest_ready_number = number;
        }
    }
    return look;
}

}  // namespace

bool frame_waiting(const FrameRing& ring) {
    return look_at(ring).newest_ready >= 0;
}

FramePick frame_pick(FrameRing& ring) {
    SoftwareFrame* frames = ring.frames;
    // A pick fails only when the producer takes the same ready frame at that moment (it
    // overwrites the oldest ready frame when none is free); then look again.
    for (;;) {
        const RingLook look = look_at(ring);
        const int pick = look.newest_ready;
        const int64_t pick_number = look.newest_ready_number;
        if (pick < 0) return FramePick{look.shown, false};

        int32_t expected = FrameReady;
        if (!frames[pick].state.compare_exchange_strong(expected, FrameShown,
                                                        std::memory_order_acq_rel))
            continue;
        for (int i = 0; i < FrameCount; ++i) {
            if (i == pick) continue;
            SoftwareFrame& frame = frames[i];
            int32_t state = frame.state.load(std::memory_order_acquire);
            if (state != FrameReady && state != FrameShown) continue;
            if (frame.number.load(std::memory_order_relaxed) >= pick_number) continue;
            // Fails harmlessly when the producer has just taken the frame.
            frame.state.compare_exchange_strong(state, FrameFree, std::memory_order_acq_rel);
        }
        return FramePick{pick, true};
    }
}

TakenFrame take_newest_frame() {
    TakenFrame taken;
    const FramePick pick = frame_pick(frame_ring);
    if (pick.index < 0) return taken;
    const SoftwareFrame& frame = frame_ring.frames[pick.index];
    taken.number = frame.number.load(std::memory_order_relaxed);
    taken.is_new = pick.is_new;
    taken.width = frame.width;
    taken.height = frame.height;
    taken.pixels.assign(frame.pixels, frame.pixels + size_t(frame.width) * size_t(frame.height));
    return taken;
}

}  // namespace display
