// The event-trap statements: each sets a trap's handler or switch in the tables the key
// intake, the timer thread and the statement checkpoint share.
#include "program/event_statements.h"

#include <atomic>

#include "input/key_traps.h"
#include "program/event_traps.h"
#include "program/gosub_stack.h"
#include "program/timer_slots.h"
#include "runtime/errors.h"
#include "runtime/low_memory.h"
#include "runtime/run_state.h"
#include "sound/sound.h"
#include "values/arithmetic.h"

namespace program {

namespace {

using runtime::shared_load;
using runtime::shared_store;

MainProgramEntry main_program_entry = nullptr;  // program thread only

void enter_main_program(const int32_t* handler_data) {
    // RETURN takes TrapReturnPoint off the stack and leaves the entry.
    if (main_program_entry != nullptr && gosub_push(TrapReturnPoint))
        main_program_entry(handler_data[0]);
}

// ON TIMER's slot: the first, which start-up keeps in use.
TimerSlot& timer_slot() {
    return timer_table.slots[0];
}

bool valid_key(int32_t key) {
    return (key >= 1 && key <= 25) || key == 30 || key == 31;
}

bool valid_state(int32_t state) {
    return state == TrapOff || state == TrapOn || state == TrapStop;
}

// The new switch of a trap fired by the timer thread (inside a timer pause). OFF forgets a
// remembered event (but not the one whose handler runs); ON lets the checkpoint after this
// statement serve one remembered under STOP.
void switch_timed(uint8_t& state, uint8_t& pending, int32_t to) {
    state = uint8_t(to);
    if (to == TrapOff && shared_load(&pending) == 1) shared_store<uint8_t>(&pending, 0);
    if (to == TrapOn && shared_load(&pending) == 1) runtime::run_state.attention = 1;
}

}  // namespace

void event_gosub_install(MainProgramEntry entry) {
    main_program_entry = entry;
    trap_handlers[EventGosubHandler] = enter_main_program;
}

void on_timer_gosub(int32_t seconds, int32_t label) {
    if (values::error_is_pending()) return;
    if (seconds < 1 || seconds > 86400) {
        runtime::error_raise(5);
        return;
    }
    timer_pause_begin();
    TimerSlot& slot = timer_slot();
    slot.handler = label != 0 ? EventGosubHandler : 0;
    slot.handler_data[0] = label;
    slot.interval = seconds;
    timer_pause_end();
}

void timer_switch(int32_t state) {
    if (values::error_is_pending() || !valid_state(state)) return;
    timer_pause_begin();
    TimerSlot& slot = timer_slot();
    // The period starts with the switch from OFF: the timer thread's next pass begins it.
    if (slot.state == TrapOff && state != TrapOff) shared_store(&slot.last, 0.0);
    switch_timed(slot.state, slot.pending, state);
    timer_pause_end();
}

void on_key_gosub(int16_t key, int32_t label) {
    if (values::error_is_pending()) return;
    if (!valid_key(key)) {
        runtime::error_raise(5);
        return;
    }
    input::KeyTrap& trap = input::key_trap_table[key];
    trap.handler_data[0] = label;
    shared_store(&trap.handler, label != 0 ? EventGosubHandler : 0);
}

void key_switch(int16_t key, int32_t state) {
    if (values::error_is_pending() || !valid_state(state)) return;
    if (key != 0 && !valid_key(key)) {
        runtime::error_raise(5);
        return;
    }
    for (int32_t k = key == 0 ? 1 : key; k <= (key == 0 ? input::KeyTrapCount - 1 : key); ++k) {
        if (!valid_key(k)) continue;
        input::KeyTrap& trap = input::key_trap_table[k];
        shared_store(&trap.state, uint8_t(state));
        // The intake counts presses with atomic read-modify-write; a press between the two
        // steps here is an event that came after the switch and is kept.
        std::atomic_ref<uint8_t> pending(trap.pending);
        if (state == TrapOff) pending.store(0);
        if (state == TrapOn && pending.load() != 0) runtime::run_state.attention = 1;
    }
}

void on_play_gosub(int16_t notes, int32_t label) {
    if (values::error_is_pending()) return;
    if (notes < 1 || notes > sound::BackgroundQueueLimit) {
        runtime::error_raise(5);
        return;
    }
    timer_pause_begin();
    PlayTrap& music = event_traps.play_trap;
    music.handler = label != 0 ? EventGosubHandler : 0;
    music.handler_data[0] = label;
    timer_pause_end();
    sound::music_trap_watch(label != 0 ? notes : 0);
}

void play_switch(int32_t state) {
    if (values::error_is_pending() || !valid_state(state)) return;
    timer_pause_begin();
    PlayTrap& music = event_traps.play_trap;
    switch_timed(music.state, music.pending, state);
    timer_pause_end();
}

}  // namespace program
