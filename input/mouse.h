// Mouse intake: the mouse event ring (one entry per pointer event) and the mouse and keyboard
// device snapshots the callbacks add.
#pragma once

#include <array>
#include <cstdint>
#include <mutex>

#include "input/mouse_callbacks.h"

namespace input {

struct MouseEntry {
    int16_t x;  // window client pixels
    int16_t y;
    uint32_t buttons;  // bit n - 1 set while button n (1-5) is down
    int16_t dx;        // relative movement
    int16_t dy;
};

// 65536 entries; the write index names the newest entry. Written on the window thread; the
// mouse statements read it on the program thread under `lock`.
struct MouseRing {
    static constexpr int32_t Size = 65536;
    std::array<MouseEntry, Size> entries{};
    uint16_t write = 0;
    uint16_t read = 0;
    std::mutex lock;
};

extern MouseRing mouse_ring;

// Start-up: entry 0 at (0, 0), no buttons, no movement; both indices 0.
void mouse_ring_reset();

// A copy of the newest entry.
MouseEntry mouse_newest();

// Button n is 1-3 for the GLUT buttons, 4 and 5 for the wheel turned one way or the other.
void mouse_button_down(int32_t n, int32_t x, int32_t y);
void mouse_button_up(int32_t n, int32_t x, int32_t y);
void mouse_move(int32_t x, int32_t y);
// Relative movement from raw input (window_event_hook kind 3).
void mouse_raw_motion(int32_t dx, int32_t dy);

// Axis value of a pointer coordinate: clamped into the frame and mapped to -1.0 .. +1.0.
float mouse_axis_value(int32_t coordinate, int32_t size);

// Key messages as a Windows-style window procedure would report them: the hardware scan code
// (bit 8 = extended key) in bits 16-24 of the key data.
inline constexpr int32_t KeyMessageDown = 0x100;
inline constexpr int32_t KeyMessageUp = 0x101;
inline constexpr int32_t KeyMessageSysDown = 0x104;
inline constexpr int32_t KeyMessageSysUp = 0x105;
inline int32_t key_data_for_scan(int32_t scan_with_extended_bit) {
    return (scan_with_extended_bit & 0x1FF) << 16;
}

// Records the keyboard device's button state from every key message (auto-repeat presses of
// a key already down add nothing).
void key_message_filter(int32_t message, int32_t key_data);

}  // namespace input
