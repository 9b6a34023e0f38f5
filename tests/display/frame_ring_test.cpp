// The window side of the frame ring: which frame is shown and which are freed.
#include "display/frame_ring.h"

#include <gtest/gtest.h>

namespace {

using namespace display;

// Writes a frame's state and number directly, so a test can lay out the ring without running the
// producer.
void set_frame(int index, int32_t state, int64_t number) {
    frame_ring.frames[index].state = state;
    frame_ring.frames[index].number = number;
}

int32_t state_of(int index) {
    return frame_ring.frames[index].state;
}

class FrameRingPick : public ::testing::Test {
protected:
    // Every test starts from three free frames, numbered from 1.
    void SetUp() override { frame_ring_reset(); }
};

TEST_F(FrameRingPick, ResetLeavesThreeFreeFramesNumberedFromOne) {
    // Reset clears even a shown frame and raised counters.
    set_frame(1, FrameShown, 9);
    frame_ring.next_frame_number = 10;
    frame_ring.last_frame_number = 9;
    frame_ring_reset();
    for (int i = 0; i < FrameCount; ++i) {
        EXPECT_EQ(state_of(i), FrameFree);
        EXPECT_EQ(frame_ring.frames[i].number, 0);
    }
    EXPECT_EQ(frame_ring.next_frame_number, 1);
    EXPECT_EQ(frame_ring.last_frame_number, 0);
    EXPECT_EQ(frame_ring.frame_done, 0);
    EXPECT_EQ(frame_ring.display_order.software_screen, 1);
}

TEST_F(FrameRingPick, NothingReadyGivesNoPick) {
    const FramePick pick = frame_pick(frame_ring);
    // Index -1 means no frame is ready and none is shown.
    EXPECT_EQ(pick.index, -1);
    EXPECT_FALSE(pick.is_new);
}

TEST_F(FrameRingPick, NewestReadyFrameIsShownAndOlderOnesFreed) {
    set_frame(0, FrameShown, 4);
    set_frame(1, FrameReady, 5);
    set_frame(2, FrameReady, 6);
    // Ready frame 6 is newest, so it is shown; the old shown frame 4 and ready frame 5 are both
    // freed.
    const FramePick pick = frame_pick(frame_ring);
    EXPECT_EQ(pick.index, 2);
    EXPECT_TRUE(pick.is_new);
    EXPECT_EQ(state_of(0), FrameFree);
    EXPECT_EQ(state_of(1), FrameFree);
    EXPECT_EQ(state_of(2), FrameShown);
}

TEST_F(FrameRingPick, ShownFrameIsPickedAgainWhenNothingNewer) {
    set_frame(0, FrameFree, 0);
    set_frame(1, FrameShown, 7);
    set_frame(2, FrameProducing, 8);
    // Producing frame 8 is newer but not ready, so the shown frame 7 stays picked and is not new.
    const FramePick pick = frame_pick(frame_ring);
    EXPECT_EQ(pick.index, 1);
    EXPECT_FALSE(pick.is_new);
    EXPECT_EQ(state_of(1), FrameShown);
    EXPECT_EQ(state_of(2), FrameProducing);  // the producer's frame is never touched
}

TEST_F(FrameRingPick, ReadyFrameOlderThanTheShownOneIsNotPicked) {
    set_frame(0, FrameReady, 3);
    set_frame(1, FrameShown, 5);
    const FramePick pick = frame_pick(frame_ring);
    EXPECT_EQ(pick.index, 1);
    EXPECT_FALSE(pick.is_new);
    EXPECT_EQ(state_of(0), FrameReady);  // frees happen only when a new frame is picked
}

TEST_F(FrameRingPick, FirstFrameWithoutShownOneIsTheNewestReady) {
    set_frame(0, FrameReady, 2);
    set_frame(1, FrameReady, 1);
    set_frame(2, FrameReady, 3);
    // With no frame shown, the highest number wins, not the lowest index.
    const FramePick pick = frame_pick(frame_ring);
    EXPECT_EQ(pick.index, 2);
    EXPECT_EQ(state_of(0), FrameFree);
    EXPECT_EQ(state_of(1), FrameFree);
}

TEST_F(FrameRingPick, TakeNewestFrameCopiesThePixels) {
    uint32_t pixels[6] = {1, 2, 3, 4, 5, 6};
    SoftwareFrame& frame = frame_ring.frames[1];
    frame.pixels = pixels;
    frame.width = 3;
    frame.height = 2;
    set_frame(1, FrameReady, 1);
    TakenFrame taken = take_newest_frame();
    EXPECT_EQ(taken.number, 1);
    EXPECT_TRUE(taken.is_new);
    EXPECT_EQ(taken.width, 3);
    EXPECT_EQ(taken.height, 2);
    EXPECT_EQ(taken.pixels, (std::vector<uint32_t>{1, 2, 3, 4, 5, 6}));
    // The frame is now shown and nothing newer is ready, so a second take is not new.
    taken = take_newest_frame();
    EXPECT_FALSE(taken.is_new);
    // Clears the pointer so the ring does not keep the address of this test's local array.
    frame.pixels = nullptr;
}

}  // namespace
