// Event traps served at statement checkpoints: game-controller button traps, ON KEY traps
// and ON TIMER slots, and the table through which a trap reaches the translated program's
// handler.
#pragma once

#include <cstdint>

namespace program {

// One game-controller button trap. Entry c * 256 + k serves button k of the c-th game
// controller in device-table order.
struct DeviceTrap {
    int32_t handler;  // 0 = no handler
    int32_t handler_data[2];
    uint8_t state;  // 0 OFF, 1 ON, 2 STOP
    // unserved presses; counted up by the device intake, down by the checkpoint, both with
    // atomic read-modify-write
    uint8_t pending;
};

// The music trap (ON PLAY): fired by the timer thread when the background music queue
// drops below the watched count, served like a timer slot.
struct PlayTrap {
    int32_t handler;  // 0 = no handler
    int32_t handler_data[2];
    uint8_t state;  // 0 OFF, 1 ON, 2 STOP; changed inside a timer pause
    // 0 idle, 1 fired (timer thread), 2 handler running (program thread); shared between
    // the two threads, so accessed with runtime::shared_load / shared_store
    uint8_t pending;
};

inline constexpr int32_t DeviceTrapCount = 65536;
inline constexpr int32_t DeviceTrapsPerController = 256;

// The program module's trap state (program thread only, apart from the pending counts).
struct EventTraps {
    DeviceTrap device_traps[DeviceTrapCount];
    // Set while a handler of that kind runs, so that the checkpoints of the handler's own
    // statements do not enter it again.
    int32_t key_trap_busy;
    int32_t device_trap_busy;
    PlayTrap play_trap;
};

extern EventTraps event_traps;

// Static initialisation state: every trap zero, nothing busy.
void event_traps_reset();

// The translated program's trap handlers by handler number, given the trap's handler data.
// A program without ON ... GOSUB handlers (like this one) leaves every entry null; a null
// entry is skipped as if the handler had returned at once.
using TrapHandler = void (*)(const int32_t* handler_data);
inline constexpr int32_t TrapHandlerCount = 1024;
extern TrapHandler trap_handlers[TrapHandlerCount];

// The trap scan of a statement checkpoint (program thread only): device traps, then key
// traps (each running once per pending event), then timer slots and the music trap (at most
// once each).
void event_traps_serve();

}  // namespace program
