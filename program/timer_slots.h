// ON TIMER slots and the timer thread that turns elapsed time into pending timer events.
#pragma once

#include <cstdint>

namespace program {

struct TimerSlot {
    uint8_t in_use;
    int32_t handler;  // 0 = no handler
    int32_t handler_data[2];
    // 0 OFF, 1 ON, 2 STOP. The timer thread naps until the next slot is due: change it
    // inside a timer pause, or call runtime::ring_nappers() after turning a slot on.
    uint8_t state;
    // 0 idle, 1 fired (timer thread), 2 handler running (program thread); shared between
    // the two threads, so accessed with runtime::shared_load / shared_store
    uint8_t pending;
    double interval;  // seconds between events
    // seconds of tick_clock_ms at the last event, 0 = period not started; written by the
    // timer thread only, through shared_store
    double last;
};

struct TimerTable {
    TimerSlot* slots;
    int32_t slot_count;   // slots in use of the table, 1 at start
    int32_t* free_slots;  // released slot numbers
    int32_t free_capacity;
    int32_t free_count;
};

extern TimerTable timer_table;

// Static initialisation state: room for one slot, count 1, free stack room for 8.
void timer_table_reset();

// Start-up marks slot 0 in use: no handler, OFF, nothing pending.
void timer_slot0_init();

// Keeps the timer thread out of the slot table while the program thread changes it. Slots
// are changed inside such a pause: its start also wakes a timer thread that had nothing
// armed and is napping. The begin returns once the timer thread has answered or has ended
// (a stop request lets it finish its pass first), so a timer thread must have been started.
void timer_pause_begin();
void timer_pause_end();

// Entry of the timer thread; returns once stop_requested is seen, after marking the
// thread ended in threads_parked.
void timer_thread_main();

// One pass of the timer loop over the slots and the music trap at time `now_s`: exposed for
// tests. Returns when the next pass is wanted, in seconds of the same clock: the moment the
// earliest armed slot or the music trap can fire, `now_s` when a pause cut the pass short,
// and NothingTimed when nothing armed waits for a time (no handler, OFF, or a fired event
// not served yet: serving it rings).
inline constexpr double NothingTimed = 1e300;
double timer_scan(double now_s);

}  // namespace program
