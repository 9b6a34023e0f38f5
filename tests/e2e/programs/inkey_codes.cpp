// e2e_inkey_codes: reads every key the window delivers from the BIOS keyboard ring, as INKEY$
// does, and reports each slot's (character, scan code) on standard error as "slot C S"; it
// also reports the keyboard status byte 0x417 as "flags N" and the keyboard device's snapshot
// count as "snapshots N" whenever they change.
#include <X11/Xlib.h>

#include <chrono>
#include <cstdio>
#include <mutex>
#include <thread>

#include "input/devices.h"
#include "input/keyboard_ring.h"
#include "runtime/low_memory.h"
#include "runtime/park.h"
#include "runtime/run_state.h"
#include "runtime/startup.h"

namespace {

void routine() {
    int last_flags = -1;
    int last_snapshots = -1;
    std::fprintf(stderr, "ready\n");
    std::fflush(stderr);
    while (!runtime::run_state.stop_requested) {
        uint8_t ch = 0, scan = 0;
        while (input::keyboard_ring_take(ch, scan)) std::fprintf(stderr, "slot %d %d\n", ch, scan);
        const int flags = runtime::shared_load(&runtime::low_memory()[runtime::BiosKeyboardFlags1]);
        if (flags != last_flags) std::fprintf(stderr, "flags %d\n", flags);
        last_flags = flags;
        int snapshots;
        {
            std::lock_guard<std::mutex> guard(input::device_history_lock(input::KeyboardDevice));
            snapshots = input::device_table[input::KeyboardDevice].history_count;
        }
        if (snapshots != last_snapshots) std::fprintf(stderr, "snapshots %d\n", snapshots);
        last_snapshots = snapshots;
        std::fflush(stderr);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    runtime::program_park();
}

}  // namespace

int main(int argc, char** argv) {
    XInitThreads();
    runtime::run(argc, argv, routine);
}
