// e2e_inkey_codes: polls INKEY$ and shows the codes of each result on screen, one line per
// key ("65" or "0 72"); the same lines go to standard error as "slot C S" with the slot's
// character and scan code. It also reports each entry of the key event ring as "event N"
// (negative for a release), and whenever they change the keyboard status byte 0x417 as
// "flags N", the scan code queue as "scancodes A B ...", the held-key set as "held A B ..."
// and the keyboard device's snapshot count as "snapshots N".
#include <X11/Xlib.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "console/print.h"
#include "input/devices.h"
#include "input/keyboard.h"
#include "process/startup.h"
#include "runtime/low_memory.h"
#include "runtime/park.h"
#include "runtime/run_state.h"
#include "values/string_ops.h"
#include "values/string_store.h"

namespace {

// The scan byte of the slot INKEY$ reads next, -1 while the ring is empty: a one-character
// result does not carry it. This thread is the ring's only reader, so a slot seen behind the
// tail stays put until INKEY$ takes it.
int next_slot_scan() {
    uint8_t* low = runtime::low_memory();
    const uint8_t head = runtime::shared_load(&low[runtime::BiosKeyboardHead]);
    const uint8_t tail =
        std::atomic_ref<uint8_t>(low[runtime::BiosKeyboardTail]).load(std::memory_order_acquire);
    if (head == tail) return -1;
    return runtime::shared_load(&low[0x400 + head + 1]);
}

// One INKEY$ result: its codes on screen and the slot it came from on standard error.
void show(const values::BasicString* key, int slot_scan) {
    char line[32];
    const int ch = key->text[0];
    if (key->length == 2)
        std::snprintf(line, sizeof line, "%d %d", ch, key->text[1]);
    else
        std::snprintf(line, sizeof line, "%d", ch);
    console::print_string(values::string_from_terminated_literal(line), 1);
    std::fprintf(stderr, "slot %d %d\n", ch, slot_scan);
}

// The numbers as one report line, e.g. "held 97 100304".
template <class Numbers>
std::string report_line(const char* name, const Numbers& numbers) {
    std::string line = name;
    for (const auto n : numbers) line += " " + std::to_string(int(n));
    return line;
}

// The key event ring is read here only, so every event is reported once, in order. The
// scan code queue and the held-key set are looked at without taking anything out.
void report_key_state(std::string& last_scan_codes, std::string& last_held) {
    input::KeyEvent event{};
    while (input::key_event_take(event)) std::fprintf(stderr, "event %d\n", event.code);
    std::string scan_codes, held;
    {
        std::lock_guard<std::mutex> guard(input::keyboard_lock());
        const input::ScanCodeQueue& q = input::keyboard_state.scan_codes;
        scan_codes = report_line("scancodes",
                                 std::vector<uint8_t>(q.bytes.begin(), q.bytes.begin() + q.count));
        held = report_line("held", input::keyboard_state.held.codes);
    }
    if (scan_codes != last_scan_codes) std::fprintf(stderr, "%s\n", scan_codes.c_str());
    if (held != last_held) std::fprintf(stderr, "%s\n", held.c_str());
    last_scan_codes = scan_codes;
    last_held = held;
}

void routine() {
    int last_flags = -1;
    int last_snapshots = -1;
    std::string last_scan_codes, last_held;
    std::fprintf(stderr, "ready\n");
    std::fflush(stderr);
    while (!runtime::run_state.stop_requested) {
        const int32_t mark = values::temp_count();
        for (;;) {
            const int slot_scan = next_slot_scan();
            if (slot_scan < 0) break;
            show(values::inkey_read(), slot_scan);
        }
        values::string_release_temps(mark, 0);
        report_key_state(last_scan_codes, last_held);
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
    process::run(argc, argv, routine);
}
