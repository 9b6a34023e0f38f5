// The mouse event ring and the device snapshots of mouse and key events.
#include "input/mouse.h"

#include <algorithm>
#include <cstring>

#include "display/shared_words.h"
#include "input/devices.h"

namespace input {

MouseRing mouse_ring;

namespace {

void append(int32_t x, int32_t y, uint32_t buttons, int32_t dx, int32_t dy) {
    std::lock_guard<std::mutex> guard(mouse_ring.lock);
    MouseRing& r = mouse_ring;
    // The uint16_t index wraps from 65535 to 0, matching Size 65536. When the new write index
    // reaches read, read moves on and drops the oldest unread entry.
    const uint16_t next = uint16_t(r.write + 1);
    if (next == r.read) ++r.read;  // full: the oldest entry goes
    // Coordinates and movement are narrowed to int16_t.
    r.entries[next] = MouseEntry{int16_t(x), int16_t(y), buttons, int16_t(dx), int16_t(dy)};
    r.write = next;
}

uint32_t button_bit(int32_t n) {
    // Button n sets bit n - 1. Numbers outside 1-32 give 0, which leaves the mask unchanged and
    // avoids a shift of 32 or more.
    return n >= 1 && n <= 32 ? 1u << (n - 1) : 0u;
}

void set_float(uint8_t* snapshot, int32_t offset, float value) {
    std::memcpy(snapshot + offset, &value, sizeof value);
}

void mouse_snapshot_button(int32_t n, uint8_t down) {
    // Snapshot byte n - 1 holds button n; only buttons 1-3 reach here.
    device_snapshot_add(MouseDevice, [&](uint8_t* s) { s[n - 1] = down; });
}

void mouse_snapshot_wheel(float value) {
    device_snapshot_add(MouseDevice, [&](uint8_t* s) {
        set_float(s, snapshot_wheel_offset(device_table[MouseDevice], 2), value);
    });
}

}  // namespace

void mouse_ring_reset() {
    std::lock_guard<std::mutex> guard(mouse_ring.lock);
    mouse_ring.write = 0;
    mouse_ring.read = 0;
    // Zeroing entry 0 makes mouse_newest() report (0, 0) with no buttons before any event.
    mouse_ring.entries[0] = MouseEntry{};
}

MouseEntry mouse_newest() {
    std::lock_guard<std::mutex> guard(mouse_ring.lock);
    return mouse_ring.entries[mouse_ring.write];
}

void mouse_button_down(int32_t n, int32_t x, int32_t y) {
    // The new button mask is the newest entry's mask with this button added, so other buttons held
    // stay set.
    append(x, y, mouse_newest().buttons | button_bit(n), 0, 0);
    if (n >= 1 && n <= 3) {
        mouse_snapshot_button(n, 1);
    } else if (n == 4 || n == 5) {
        // A wheel notch is a pulse: button 4 writes -1.0 and button 5 writes +1.0, then 0.0
        // follows so the axis rests again.
        mouse_snapshot_wheel(n == 4 ? -1.0f : 1.0f);
        mouse_snapshot_wheel(0.0f);
    }
}

void mouse_button_up(int32_t n, int32_t x, int32_t y) {
    append(x, y, mouse_newest().buttons & ~button_bit(n), 0, 0);
    if (n >= 1 && n <= 3) mouse_snapshot_button(n, 0);
}

float mouse_axis_value(int32_t coordinate, int32_t size) {
    // A frame one pixel wide has no extent to map; its only position is the centre.
    if (size <= 1) return 0.0f;
    // For a width of 640: x = 0 gives -1.0, x = 639 gives +1.0, and x = -5 clamps to 0, giving
    // -1.0.
    const int32_t p = std::clamp(coordinate, 0, size - 1);
    return float(double(p) / double(size - 1) * 2.0 - 1.0);
}

void mouse_move(int32_t x, int32_t y) {
    const uint32_t buttons = mouse_newest().buttons;
    append(x, y, buttons, 0, 0);
    append(x, y, buttons, 0, 0);
    const float ax = mouse_axis_value(x, display::display_shared.last_frame_width);
    const float ay = mouse_axis_value(y, display::display_shared.last_frame_height);
    device_snapshot_add(MouseDevice, [&](uint8_t* s) {
        const InputDevice& d = device_table[MouseDevice];
        set_float(s, snapshot_axis_offset(d, 0), ax);
        set_float(s, snapshot_axis_offset(d, 1), ay);
    });
}

void mouse_raw_motion(int32_t dx, int32_t dy) {
    const MouseEntry newest = mouse_newest();
    // The first entry carries the movement at the current position and buttons. The zero-movement
    // entry after it leaves the newest entry with dx = dy = 0.
    append(newest.x, newest.y, newest.buttons, dx, dy);
    append(newest.x, newest.y, newest.buttons, 0, 0);
}

void key_message_filter(int32_t message, int32_t key_data) {
    const bool down = message == KeyMessageDown || message == KeyMessageSysDown;
    const bool up = message == KeyMessageUp || message == KeyMessageSysUp;
    if (!down && !up) return;
    if (device_count.load() < KeyboardDevice) return;
    // The 9 bits include the extended bit: key_data_for_scan(0x11C) yields s = 0x11C, scan 28
    // extended.
    const int32_t s = (key_data >> 16) & 0x1FF;
    std::lock_guard<std::mutex> guard(device_history_lock(KeyboardDevice));
    InputDevice& d = device_table[KeyboardDevice];
    // An unchanged state returns here, so auto-repeat adds no history. Otherwise a new snapshot
    // holds the change and the history count grows.
    if (device_newest_snapshot(d)[s] == (down ? 1 : 0)) return;
    device_snapshot_begin(d)[s] = down ? 1 : 0;
    ++d.history_count;
}

}  // namespace input
