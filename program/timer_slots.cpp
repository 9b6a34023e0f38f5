// The ON TIMER slot table and the timer thread.
#include "program/timer_slots.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "program/event_traps.h"
#include "runtime/low_memory.h"
#include "runtime/nap.h"
#include "runtime/run_state.h"
#include "sound/sound.h"
#include "values/clock.h"

namespace program {

using runtime::run_state;
using runtime::shared_load;
using runtime::shared_store;

TimerTable timer_table;

void timer_table_reset() {
    std::free(timer_table.slots);
    std::free(timer_table.free_slots);
    timer_table.slots = static_cast<TimerSlot*>(std::calloc(1, sizeof(TimerSlot)));
    timer_table.slot_count = 1;
    timer_table.free_slots = static_cast<int32_t*>(std::calloc(8, sizeof(int32_t)));
    timer_table.free_capacity = 8;
    timer_table.free_count = 0;
}

void timer_slot0_init() {
    TimerSlot& slot = timer_table.slots[0];
    slot.in_use = 1;
    slot.handler = 0;
    slot.state = 0;
    slot.pending = 0;
}

void timer_pause_begin() {
    run_state.timer_pause = 1;
    runtime::ring_nappers();  // the timer thread may be napping with no slot armed
    // The table is the program thread's once the timer thread has answered or has ended.
    // A stop request alone is not enough: the thread finishes the pass it is in first.
    while (run_state.timer_pause != 2 && (run_state.threads_parked & 2) == 0)
        std::this_thread::yield();
}

void timer_pause_end() {
    run_state.timer_pause = 0;
}

namespace {

// The music trap fires once the background queue has dropped below its count; the next
// moment it can fire, or NothingTimed.
double music_trap_scan(double now_s) {
    PlayTrap& music = event_traps.play_trap;
    if (music.handler == 0 || music.state == 0 || shared_load(&music.pending) != 0)
        return NothingTimed;
    const int64_t due_ms = sound::music_trap_due_ms();
    if (due_ms == sound::NoMusicTrapDue) return NothingTimed;
    if (now_s * 1000 < double(due_ms)) return double(due_ms) * 0.001;
    if (sound::music_trap_take(due_ms)) {
        shared_store<uint8_t>(&music.pending, 1);
        run_state.attention = 1;
        runtime::ring_nappers();  // a SLEEP ends on a trap
    }
    return NothingTimed;
}

}  // namespace

double timer_scan(double now_s) {
    double next_s = NothingTimed;
    for (int32_t i = 0; i < timer_table.slot_count; ++i) {
        TimerSlot& slot = timer_table.slots[i];
        if (slot.in_use && slot.handler != 0 && slot.state != 0 &&
            shared_load(&slot.pending) == 0) {
            if (now_s - slot.last > slot.interval) {
                if (slot.last == 0) {
                    shared_store(&slot.last, now_s);  // the first period starts; no event
                } else {
                    double last = slot.last + slot.interval;
                    // Fallen behind by a whole period: start again from now.
                    if (std::fabs(now_s - last) >= slot.interval) last = now_s;
                    shared_store(&slot.last, last);
                    shared_store<uint8_t>(&slot.pending, 1);
                    run_state.attention = 1;
                    runtime::ring_nappers();  // a SLEEP ends on a trap
                }
            }
            // A slot that fired waits for the checkpoint; its serving rings.
            if (shared_load(&slot.pending) == 0)
                next_s = std::min(next_s, slot.last + slot.interval);
        }
        if (run_state.timer_pause == 1) return now_s;
    }
    return std::min(next_s, music_trap_scan(now_s));
}

void timer_thread_main() {
    using namespace std::chrono_literals;
    while (!run_state.stop_requested) {
        const uint64_t ticket = runtime::nap_ticket();
        int32_t pause = run_state.timer_pause;
        if (pause == 1) {
            run_state.timer_pause = 2;  // the program thread may now move the table
            pause = 2;
        }
        if (pause != 0) {
            std::this_thread::sleep_for(1ms);
            continue;
        }
        // Waking every millisecond would only cost processor time: the thread naps until the
        // next event is due, and whatever changes what is due (a pause around a slot change,
        // a served trap, music queued under ON PLAY) rings. A statement that arms a slot
        // without a pause (TIMER ON setting `state` alone) must ring the nappers itself, or
        // the slot never fires.
        const double now_s = double(values::tick_clock_ms()) * 0.001;
        const double next_s = timer_scan(now_s);
        if (next_s >= NothingTimed) {
            runtime::nap(ticket);
        } else {
            // An event fires once the clock has passed its moment: a millisecond beyond it.
            const double wait_ms = std::max(next_s - now_s, 0.0) * 1000;
            runtime::nap(ticket, std::chrono::milliseconds(int64_t(wait_ms) + 1));
        }
    }
    run_state.threads_parked.fetch_or(2);
}

}  // namespace program
