// The trap scan of the statement checkpoint and the program module's trap tables.
#include "program/event_traps.h"

#include <atomic>
#include <cstring>

#include "input/devices.h"
#include "input/key_traps.h"
#include "program/timer_slots.h"
#include "runtime/low_memory.h"
#include "runtime/nap.h"

namespace program {

using runtime::shared_load;
using runtime::shared_store;

EventTraps event_traps;
TrapHandler trap_handlers[TrapHandlerCount];

namespace {

// Game controllers are input devices of kind 1; traps exist for the first 256 of them.
constexpr int32_t GameControllerKind = 1;
constexpr int32_t TrappedControllers = DeviceTrapCount / DeviceTrapsPerController;

void call_handler(int32_t handler, const int32_t* handler_data) {
    if (handler > 0 && handler < TrapHandlerCount && trap_handlers[handler] != nullptr)
        trap_handlers[handler](handler_data);
}

// The pending counts are shared with the intake on another thread: a decrement must not
// lose an increment made at the same moment.
void take_one_pending(uint8_t& pending) {
    std::atomic_ref<uint8_t>(pending).fetch_sub(1, std::memory_order_relaxed);
}

// Runs the first device trap that is due; false when none is.
bool serve_one_device_trap() {
    const int32_t devices = input::device_count.load();
    int32_t controller = 0;
    for (int32_t device = 1; device <= devices && controller < TrappedControllers; ++device) {
        if (input::device_table[device].kind != GameControllerKind) continue;
        DeviceTrap* traps = &event_traps.device_traps[controller * DeviceTrapsPerController];
        for (int32_t k = 0; k < DeviceTrapsPerController; ++k) {
            DeviceTrap& trap = traps[k];
            if (trap.handler != 0 && trap.state == 1 && shared_load(&trap.pending) != 0 &&
                event_traps.device_trap_busy == 0) {
                event_traps.device_trap_busy = 1;
                take_one_pending(trap.pending);
                call_handler(trap.handler, trap.handler_data);
                event_traps.device_trap_busy = 0;
                return true;
            }
        }
        ++controller;
    }
    return false;
}

// Runs the first ON KEY trap (1 to 31) that is due; false when none is.
bool serve_one_key_trap() {
    for (int32_t i = 1; i < input::KeyTrapCount; ++i) {
        input::KeyTrap& trap = input::key_trap_table[i];
        if (trap.handler != 0 && trap.state == 1 && shared_load(&trap.pending) != 0 &&
            event_traps.key_trap_busy == 0) {
            event_traps.key_trap_busy = 1;
            take_one_pending(trap.pending);
            call_handler(trap.handler, trap.handler_data);
            event_traps.key_trap_busy = 0;
            return true;
        }
    }
    return false;
}

// A trap the timer thread fires (`pending` 1): held at 2 while its handler runs, then idle.
// The timer thread does not time a trap that is not idle, so it is rung to look again.
void serve_timed(uint8_t& pending, int32_t handler, const int32_t* handler_data) {
    shared_store<uint8_t>(&pending, 2);
    call_handler(handler, handler_data);
    shared_store<uint8_t>(&pending, 0);
    runtime::ring_nappers();
}

}  // namespace

void event_traps_reset() {
    std::memset(&event_traps, 0, sizeof event_traps);
    for (TrapHandler& handler : trap_handlers) handler = nullptr;
}

void event_traps_serve() {
    // Each fired device or key trap restarts its scan from the first trap, so a trap with
    // several pending events runs that many times in one checkpoint.
    while (serve_one_device_trap()) {
    }
    while (serve_one_key_trap()) {
    }
    // A timer slot runs at most once: `pending` 2 keeps the timer thread off the slot while
    // its handler runs, and the slot is idle again afterwards.
    for (int32_t i = 0; i < timer_table.slot_count; ++i) {
        TimerSlot& slot = timer_table.slots[i];
        if (slot.in_use && slot.handler != 0 && slot.state == 1 &&
            shared_load(&slot.pending) == 1) {
            serve_timed(slot.pending, slot.handler, slot.handler_data);
            input::key_activity = 1;
        }
    }
    PlayTrap& music = event_traps.play_trap;
    if (music.handler != 0 && music.state == 1 && shared_load(&music.pending) == 1)
        serve_timed(music.pending, music.handler, music.handler_data);
}

}  // namespace program
