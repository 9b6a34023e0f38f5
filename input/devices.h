// The input device table: one InputDevice record per device (1 the keyboard, 2 the mouse),
// each with a history of state snapshots stamped with one global event number.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>

namespace input {

// A snapshot is packed: one byte per button (1 down), one float per axis, one float per
// wheel, then the 64-bit device_event_number at which it was made.
struct InputDevice {
    int32_t present;
    int32_t kind;  // 2 keyboard, 3 mouse
    const char* description;
    int32_t one;  // always 1 for a registered device
    int32_t buttons;
    int32_t axes;
    int32_t wheels;
    int32_t history_capacity;  // snapshots the history has room for
    int32_t history_count;
    uint8_t* history;  // history_capacity * snapshot_size bytes; the newest snapshot last
    int32_t snapshot_size;
    int32_t history_limit;  // capacity at which the history slides instead of doubling
    const char* name;
};

inline constexpr int32_t DeviceTableSize = 1001;  // record 0 is never used
inline constexpr int32_t KeyboardDevice = 1;
inline constexpr int32_t MouseDevice = 2;

extern InputDevice device_table[DeviceTableSize];
// Devices registered; 0 until start-up step 16.
extern std::atomic<int32_t> device_count;
// One counter for all devices; stamps every snapshot.
extern std::atomic<uint64_t> device_event_number;

// Held while a device's history is grown, slid or appended to; readers on other threads take
// it too, since the history moves while it grows.
std::mutex& device_history_lock(int32_t device);

// Static initialisation: every record zero (histories freed), no devices, counter 0.
void devices_reset();

// Start-up step 16: the keyboard as device 1 and the mouse as device 2.
void devices_register();

// Adds a snapshot to `device`: a copy of the newest one, stamped, then passed to `change`
// (pointer to the copy) before the count grows. Does nothing for an unregistered device.
template <typename Change>
void device_snapshot_add(int32_t device, Change&& change);

// Byte offsets inside a snapshot.
inline int32_t snapshot_axis_offset(const InputDevice& d, int32_t axis) {
    return d.buttons + 4 * axis;
}
inline int32_t snapshot_wheel_offset(const InputDevice& d, int32_t wheel) {
    return d.buttons + 4 * d.axes + 4 * wheel;
}

// The newest snapshot of a device (caller holds the device's lock).
inline uint8_t* device_newest_snapshot(InputDevice& d) {
    return d.history + size_t(d.history_count - 1) * size_t(d.snapshot_size);
}

// Makes room for one more snapshot and copies the newest one to the end, stamping it;
// returns the new snapshot (not yet counted). Caller holds the device's lock.
uint8_t* device_snapshot_begin(InputDevice& d);

template <typename Change>
void device_snapshot_add(int32_t device, Change&& change) {
    if (device < 1 || device > device_count.load()) return;
    std::lock_guard<std::mutex> guard(device_history_lock(device));
    InputDevice& d = device_table[device];
    uint8_t* snapshot = device_snapshot_begin(d);
    change(snapshot);
    ++d.history_count;
}

}  // namespace input
