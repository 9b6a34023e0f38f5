// Mouse intake: the mouse event ring, button numbering, the wheel, pointer moves mapped to the
// frame, raw motion, and the device snapshot histories (keyboard and mouse).
#include "input/mouse.h"

#include <gtest/gtest.h>

#include <cstring>

#include "display/shared_words.h"
#include "input/devices.h"
#include "input/window_events.h"

namespace {

using namespace input;

// Each test starts from reset display words, an empty mouse ring and freshly registered devices.
// The default frame the later tests map against is 640 by 400.
class MouseTest : public ::testing::Test {
protected:
    void SetUp() override {
        display::display_shared_reset();
        mouse_ring_reset();
        devices_reset();
        devices_register();
    }

    // Ring fields are read under mouse_ring.lock. write is the index of the newest entry: the
    // first two appends land at 1 and 2.
    static MouseEntry entry(uint16_t index) {
        std::lock_guard<std::mutex> guard(mouse_ring.lock);
        return mouse_ring.entries[index];
    }
    static uint16_t write_index() {
        std::lock_guard<std::mutex> guard(mouse_ring.lock);
        return mouse_ring.write;
    }
    static InputDevice& mouse() { return device_table[MouseDevice]; }
    static InputDevice& keyboard() { return device_table[KeyboardDevice]; }
    // History is a flat array of snapshots, each snapshot_size bytes long.
    static const uint8_t* snapshot(InputDevice& d, int32_t i) {
        return d.history + size_t(i) * size_t(d.snapshot_size);
    }
    // memcpy is used because mouse snapshots are 31 bytes, so floats and stamps inside them are
    // often unaligned.
    static float float_at(const uint8_t* s, int32_t offset) {
        float v;
        std::memcpy(&v, s + offset, sizeof v);
        return v;
    }
    // The last 8 bytes of each snapshot hold the event number it was taken under.
    static uint64_t stamp(InputDevice& d, int32_t i) {
        uint64_t v;
        std::memcpy(&v, snapshot(d, i) + d.snapshot_size - 8, sizeof v);
        return v;
    }
};

// Worked sizes: the keyboard's 512 button bytes plus the 8-byte stamp make 520. The mouse's 3
// button bytes, 2 axis floats, 3 wheel floats and the stamp make 3 + 8 + 12 + 8 = 31. Each device
// starts with 2 snapshots.
TEST_F(MouseTest, DevicesAreRegisteredAsStartUpDescribes) {
    EXPECT_EQ(device_count, 2);
    const InputDevice& k = keyboard();
    EXPECT_EQ(k.present, 1);
    EXPECT_EQ(k.kind, 2);
    EXPECT_STREQ(k.description, "[KEYBOARD][BUTTON]");
    EXPECT_EQ(k.buttons, 512);
    EXPECT_EQ(k.axes, 0);
    EXPECT_EQ(k.wheels, 0);
    EXPECT_EQ(k.snapshot_size, 520);
    EXPECT_EQ(k.history_capacity, 2);
    EXPECT_EQ(k.history_count, 2);
    EXPECT_STREQ(k.name, "Keyboard");
    const InputDevice& m = mouse();
    EXPECT_EQ(m.kind, 3);
    EXPECT_STREQ(m.description, "[MOUSE][BUTTON][AXIS][WHEEL]");
    EXPECT_EQ(m.buttons, 3);
    EXPECT_EQ(m.axes, 2);
    EXPECT_EQ(m.wheels, 3);
    EXPECT_EQ(m.snapshot_size, 31);
    EXPECT_STREQ(m.name, "Mouse");
    EXPECT_EQ(device_table[3].present, 0);
}

// State 0 is a press and 1 a release. Each appends one ring entry and one snapshot, so the history
// doubles from 2 to 4 and the stamps take event numbers 0 and 1.
TEST_F(MouseTest, LeftClickAppendsPressAndReleaseAndTwoSnapshots) {
    on_mouse(0, 0, 10, 20);
    on_mouse(0, 1, 10, 20);
    ASSERT_EQ(write_index(), 2);
    EXPECT_EQ(entry(1).x, 10);
    EXPECT_EQ(entry(1).y, 20);
    EXPECT_EQ(entry(1).buttons, 1u);
    EXPECT_EQ(entry(2).x, 10);
    EXPECT_EQ(entry(2).buttons, 0u);
    InputDevice& m = mouse();
    ASSERT_EQ(m.history_count, 4);
    EXPECT_EQ(m.history_capacity, 4);
    EXPECT_EQ(snapshot(m, 2)[0], 1);
    EXPECT_EQ(snapshot(m, 3)[0], 0);
    EXPECT_EQ(stamp(m, 2), 0u);
    EXPECT_EQ(stamp(m, 3), 1u);
    EXPECT_EQ(device_event_number, 2u);
}

// Right sets bit 2 (4), middle bit 1 (2) and any other bit 0 (1). Releasing the right button takes
// 7 down to 3, and snapshot bytes 0, 1 and 2 show buttons 1, 2 and 3.
TEST_F(MouseTest, ButtonNumbersFollowGlutButtons) {
    on_mouse(2, 0, 0, 0);  // right: button 3
    EXPECT_EQ(entry(write_index()).buttons, 4u);
    on_mouse(1, 0, 0, 0);  // middle: button 2
    EXPECT_EQ(entry(write_index()).buttons, 6u);
    on_mouse(7, 0, 0, 0);  // anything else counts as button 1
    EXPECT_EQ(entry(write_index()).buttons, 7u);
    on_mouse(2, 1, 0, 0);
    EXPECT_EQ(entry(write_index()).buttons, 3u);
    const uint8_t* s = snapshot(mouse(), mouse().history_count - 1);
    EXPECT_EQ(s[0], 1);
    EXPECT_EQ(s[1], 1);
    EXPECT_EQ(s[2], 0);
}

// Direction 1 presses and releases button 4 (8); -1 does the same with button 5 (16). The wheel
// float holds the negated direction during the press and 0 after it. Direction 0 appends nothing,
// so write stays at 4.
TEST_F(MouseTest, WheelNotchIsAPressAndReleaseOfButtonFourOrFive) {
    on_mouse_wheel(0, 1, 5, 6);
    ASSERT_EQ(write_index(), 2);
    EXPECT_EQ(entry(1).buttons, 8u);
    EXPECT_EQ(entry(2).buttons, 0u);
    InputDevice& m = mouse();
    ASSERT_EQ(m.history_count, 4);
    const int32_t third_wheel = snapshot_wheel_offset(m, 2);
    EXPECT_EQ(float_at(snapshot(m, 2), third_wheel), -1.0f);
    EXPECT_EQ(float_at(snapshot(m, 3), third_wheel), 0.0f);

    on_mouse_wheel(0, -1, 5, 6);
    EXPECT_EQ(entry(3).buttons, 16u);
    EXPECT_EQ(float_at(snapshot(m, 4), third_wheel), 1.0f);
    on_mouse_wheel(0, 0, 5, 6);
    EXPECT_EQ(write_index(), 4);
}

// A move appends two equal ring entries carrying the held buttons. Worked: x 639 of 640 maps to
// 1.0, and y 200 of 400 to 200/399*2-1, about 0.0025.
TEST_F(MouseTest, PointerMoveAppendsTwoIdenticalEntriesAndMapsTheAxes) {
    on_mouse(0, 0, 1, 1);
    on_motion(639, 200);
    const uint16_t w = write_index();
    EXPECT_EQ(entry(w).x, 639);
    EXPECT_EQ(entry(w).y, 200);
    EXPECT_EQ(entry(w).buttons, 1u);
    EXPECT_EQ(std::memcmp(&mouse_ring.entries[w], &mouse_ring.entries[uint16_t(w - 1)],
                          sizeof(MouseEntry)),
              0);
    InputDevice& m = mouse();
    const uint8_t* s = snapshot(m, m.history_count - 1);
    EXPECT_EQ(float_at(s, snapshot_axis_offset(m, 0)), 1.0f);
    EXPECT_NEAR(float_at(s, snapshot_axis_offset(m, 1)), 200.0 / 399 * 2 - 1, 1e-6);
    EXPECT_EQ(s[0], 1);  // the button state carries over from the newest snapshot
}

// The value is c/(extent-1)*2-1, clamped to -1..1. Worked: 320 of 640 gives about 0.0016. An
// extent of 1 gives 0.
TEST(MouseAxis, CoordinatesMapIntoMinusOneToOne) {
    EXPECT_EQ(mouse_axis_value(639, 640), 1.0f);
    EXPECT_EQ(mouse_axis_value(0, 640), -1.0f);
    EXPECT_EQ(mouse_axis_value(1000, 640), 1.0f);
    EXPECT_EQ(mouse_axis_value(-5, 640), -1.0f);
    EXPECT_NEAR(mouse_axis_value(320, 640), 320.0 / 639 * 2 - 1, 1e-6);
    EXPECT_EQ(mouse_axis_value(0, 1), 0.0f);  // no extent: no division by zero
}

// The axes are scaled to the last frame's size, not to a fixed 640 by 400.
TEST_F(MouseTest, AxesFollowTheLastFrameSize) {
    display::display_shared.last_frame_width = 320;
    display::display_shared.last_frame_height = 200;
    on_motion(319, 0);
    InputDevice& m = mouse();
    const uint8_t* s = snapshot(m, m.history_count - 1);
    EXPECT_EQ(float_at(s, snapshot_axis_offset(m, 0)), 1.0f);
    EXPECT_EQ(float_at(s, snapshot_axis_offset(m, 1)), -1.0f);
}

// Event 3 appends one entry with the movement at the last pointer position and buttons, then a
// rest entry with dx 0.
TEST_F(MouseTest, RawMotionAppendsMovementThenRest) {
    on_mouse(0, 0, 30, 40);
    EXPECT_EQ(window_event_hook(3, 5, -7), 0);
    const uint16_t w = write_index();
    EXPECT_EQ(entry(uint16_t(w - 1)).dx, 5);
    EXPECT_EQ(entry(uint16_t(w - 1)).dy, -7);
    EXPECT_EQ(entry(uint16_t(w - 1)).x, 30);
    EXPECT_EQ(entry(uint16_t(w - 1)).buttons, 1u);
    EXPECT_EQ(entry(w).dx, 0);
    EXPECT_EQ(entry(w).y, 40);
}

// Once the write index comes back around onto the read index, read moves one step on, dropping the
// oldest entry.
TEST_F(MouseTest, FullRingDropsTheOldestEntry) {
    for (int i = 0; i < MouseRing::Size; ++i) mouse_button_down(1, i % 100, 0);
    std::lock_guard<std::mutex> guard(mouse_ring.lock);
    EXPECT_EQ(mouse_ring.write, 0);
    EXPECT_EQ(mouse_ring.read, 1);
}

// Without registered devices no snapshot is taken and the event number stays 0. The ring gets one
// entry for the press and two for the move; the key message adds none.
TEST_F(MouseTest, WithoutDevicesOnlyTheRingIsWritten) {
    devices_reset();
    on_mouse(0, 0, 1, 1);
    on_motion(2, 2);
    key_message_filter(KeyMessageDown, key_data_for_scan(30));
    EXPECT_EQ(write_index(), 3);
    EXPECT_EQ(device_event_number, 0u);
}

// Snapshots are taken only when a byte changes. A repeated down or up adds nothing, and neither
// does an up for a key not down or message 0x200. Scan code 0x48 plus 256 is stored at byte 0x148.
TEST_F(MouseTest, KeyMessagesRecordButtonBytesOncePerChange) {
    InputDevice& k = keyboard();
    key_message_filter(KeyMessageDown, key_data_for_scan(30));
    key_message_filter(KeyMessageDown, key_data_for_scan(30));  // auto-repeat
    EXPECT_EQ(k.history_count, 3);
    EXPECT_EQ(snapshot(k, 2)[30], 1);
    key_message_filter(KeyMessageDown, key_data_for_scan(0x48 + 256));  // extended Up
    EXPECT_EQ(snapshot(k, 3)[0x148], 1);
    EXPECT_EQ(snapshot(k, 3)[30], 1);
    key_message_filter(KeyMessageUp, key_data_for_scan(30));
    key_message_filter(KeyMessageUp, key_data_for_scan(30));
    EXPECT_EQ(k.history_count, 5);
    EXPECT_EQ(snapshot(k, 4)[30], 0);
    key_message_filter(KeyMessageUp, key_data_for_scan(31));  // was not down: nothing
    key_message_filter(0x200, key_data_for_scan(32));         // not a key message
    EXPECT_EQ(k.history_count, 5);
}

// 254 alternating messages each change the key, so 2 + 254 = 256 snapshots. Capacity doubles 2, 4,
// up to 256. Beyond that, the oldest snapshot is dropped and the rest slide down.
TEST_F(MouseTest, KeyboardHistoryDoublesToTwoHundredFiftySixThenSlides) {
    InputDevice& k = keyboard();
    int32_t capacity_seen = 2;
    for (int i = 0; i < 254; ++i) {
        key_message_filter(i % 2 ? KeyMessageUp : KeyMessageDown, key_data_for_scan(40));
        EXPECT_GE(k.history_capacity, k.history_count);
        if (k.history_capacity != capacity_seen) {
            EXPECT_EQ(k.history_capacity, capacity_seen * 2);
            capacity_seen = k.history_capacity;
        }
    }
    ASSERT_EQ(k.history_count, 256);
    EXPECT_EQ(k.history_capacity, 256);
    EXPECT_EQ(stamp(k, 2), 0u);
    // The 257th snapshot drops the oldest (a zero snapshot) and keeps 256.
    key_message_filter(KeyMessageDown, key_data_for_scan(41));
    EXPECT_EQ(k.history_capacity, 256);
    EXPECT_EQ(k.history_count, 256);
    EXPECT_EQ(stamp(k, 1), 0u);
    EXPECT_EQ(stamp(k, 255), 254u);
    EXPECT_EQ(snapshot(k, 255)[41], 1);
    key_message_filter(KeyMessageUp, key_data_for_scan(41));
    EXPECT_EQ(stamp(k, 0), 0u);
    EXPECT_EQ(stamp(k, 255), 255u);
}

// Each move adds one snapshot: 2 + 1022 = 1024. The mouse grows to 1024 before it starts to slide.
TEST_F(MouseTest, MouseHistoryDoublesToTenTwentyFourFirst) {
    InputDevice& m = mouse();
    for (int i = 0; i < 1022; ++i) on_motion(i, 0);
    EXPECT_EQ(m.history_count, 1024);
    EXPECT_EQ(m.history_capacity, 1024);
    on_motion(5, 5);
    EXPECT_EQ(m.history_count, 1024);
    EXPECT_EQ(m.history_capacity, 1024);
    EXPECT_EQ(stamp(m, 1023), 1022u);
    EXPECT_EQ(stamp(m, 0), 0u);  // the oldest zero snapshot went; the second one moved down
}

// One counter numbers the snapshots of both devices: 0 for the keyboard, 1 for the mouse, 2 for
// the keyboard.
TEST_F(MouseTest, OneEventNumberCountsAcrossDevices) {
    key_message_filter(KeyMessageDown, key_data_for_scan(30));
    on_mouse(0, 0, 0, 0);
    key_message_filter(KeyMessageUp, key_data_for_scan(30));
    EXPECT_EQ(stamp(keyboard(), 2), 0u);
    EXPECT_EQ(stamp(mouse(), 2), 1u);
    EXPECT_EQ(stamp(keyboard(), 3), 2u);
}

}  // namespace
