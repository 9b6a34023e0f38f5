// The input device table and its snapshot histories.
#include "input/devices.h"

#include <cstdlib>
#include <cstring>

namespace input {

// Indexed by device number, the same index as device_locks.
InputDevice device_table[DeviceTableSize];
std::atomic<int32_t> device_count{0};
std::atomic<uint64_t> device_event_number{0};

namespace {

std::mutex device_locks[DeviceTableSize];

// A snapshot holds one byte per button, four per axis and wheel, and 8 for the stamp. The keyboard
// takes 512 + 8 = 520 bytes and the mouse 3 + 8 + 12 + 8 = 31. The history starts as two zeroed
// snapshots, both counted, so there is always a newest one to copy.
void register_device(int32_t number, int32_t kind, const char* description, int32_t buttons,
                     int32_t axes, int32_t wheels, int32_t limit, const char* name) {
    std::lock_guard<std::mutex> guard(device_locks[number]);
    InputDevice& d = device_table[number];
    d.present = 1;
    d.kind = kind;
    d.description = description;
    d.one = 1;
    d.buttons = buttons;
    d.axes = axes;
    d.wheels = wheels;
    d.snapshot_size = buttons + 4 * axes + 4 * wheels + 8;
    d.history_capacity = 2;
    d.history_count = 2;
    std::free(d.history);
    d.history = static_cast<uint8_t*>(std::calloc(2, size_t(d.snapshot_size)));
    d.history_limit = limit;
    d.name = name;
}

}  // namespace

std::mutex& device_history_lock(int32_t device) {
    return device_locks[device];
}

// Each history is freed under its device's lock before the record is zeroed, so no reader sees a
// freed pointer.
void devices_reset() {
    for (int32_t i = 0; i < DeviceTableSize; ++i) {
        std::lock_guard<std::mutex> guard(device_locks[i]);
        std::free(device_table[i].history);
        device_table[i] = InputDevice{};
    }
    device_count = 0;
    device_event_number = 0;
}

void devices_register() {
    register_device(KeyboardDevice, 2, "[KEYBOARD][BUTTON]", 512, 0, 0, 256, "Keyboard");
    register_device(MouseDevice, 3, "[MOUSE][BUTTON][AXIS][WHEEL]", 3, 2, 3, 1024, "Mouse");
    device_count = 2;
}

// A full history doubles its capacity until history_limit; for the mouse, 2, 4, and on to 1024. At
// the limit, or when calloc fails, the oldest snapshot is dropped by sliding the rest down one.
// Either way, a free place follows the newest snapshot. The copy's last 8 bytes get the counter's
// value before the increment.
uint8_t* device_snapshot_begin(InputDevice& d) {
    const size_t size = size_t(d.snapshot_size);
    if (d.history_count == d.history_capacity) {
        uint8_t* grown = nullptr;
        if (d.history_capacity < d.history_limit)
            grown = static_cast<uint8_t*>(std::calloc(size_t(d.history_capacity) * 2, size));
        // Without memory to grow into, the history slides as it does at its limit.
        if (grown != nullptr) {
            std::memcpy(grown, d.history, size_t(d.history_count) * size);
            std::free(d.history);
            d.history = grown;
            d.history_capacity *= 2;
        } else {
            std::memmove(d.history, d.history + size, size_t(d.history_count - 1) * size);
            --d.history_count;
        }
    }
    uint8_t* newest = device_newest_snapshot(d);
    uint8_t* snapshot = newest + size;
    std::memcpy(snapshot, newest, size);
    const uint64_t number = device_event_number.fetch_add(1);
    std::memcpy(snapshot + size - 8, &number, 8);
    return snapshot;
}

}  // namespace input
