// The ON TIMER slot table and the timer thread.
#include "program/timer_slots.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "runtime/low_memory.h"
#include "runtime/nap.h"
#include "runtime/run_state.h"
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

bool timer_scan(double now_s) {
    bool armed = false;
    for (int32_t i = 0; i < timer_table.slot_count; ++i) {
        TimerSlot& slot = timer_table.slots[i];
        if (slot.in_use && slot.handler != 0 && slot.state != 0) armed = true;
        if (slot.in_use && slot.handler != 0 && slot.state != 0 &&
            shared_load(&slot.pending) == 0 && now_s - slot.last > slot.interval) {
            if (slot.last == 0) {
                shared_store(&slot.last, now_s);  // the first period starts; no event
            } else {
                double last = slot.last + slot.interval;
                // Fallen behind by a whole period: start again from now.
                if (std::fabs(now_s - last) >= slot.interval) last = now_s;
                shared_store(&slot.last, last);
                shared_store<uint8_t>(&slot.pending, 1);
                run_state.attention = 1;
            }
        }
        if (run_state.timer_pause == 1) return true;
    }
    return armed;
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
        bool armed = true;
        if (pause == 0) armed = timer_scan(double(values::tick_clock_ms()) * 0.001);
        // With no slot that could fire there is nothing to time: waking a thousand times a
        // second would only cost processor time, so the thread naps until rung. That rests on
        // slots being armed only inside a pause, whose start rings. A statement that arms a
        // slot without a pause (TIMER ON setting `state` alone) must ring the nappers itself,
        // or the slot never fires.
        if (armed)
            std::this_thread::sleep_for(1ms);
        else
            runtime::nap(ticket);
    }
    run_state.threads_parked.fetch_or(2);
}

}  // namespace program
