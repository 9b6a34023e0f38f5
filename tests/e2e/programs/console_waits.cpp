// e2e_console_waits: the places where a program waits for the user, one per argument:
// "input" (an INPUT statement), "end" (the END prompt), "dialog" (the error dialog of the
// statement checkpoint, then END), "print" (a printing loop that passes a statement
// checkpoint after every line, for Pause), "burst" (printing inside one long statement
// that goes on after Pause, then statement checkpoints that change nothing), "ticks" (INPUT,
// then the BIOS tick count read at once and a line printed, then END) and "late" (a line, three
// seconds of work that shows nothing new, another line, then END). Standard error reports
// what the program does.
#include <X11/Xlib.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <thread>

#include "console/input_fields.h"
#include "console/input_statement.h"
#include "console/print.h"
#include "process/end_program.h"
#include "process/startup.h"
#include "program/checkpoint.h"
#include "runtime/errors.h"
#include "runtime/low_memory.h"
#include "runtime/park.h"
#include "runtime/run_state.h"
#include "values/string_ops.h"
#include "values/string_store.h"

namespace {

std::string mode;

void report(const char* text) {
    std::fprintf(stderr, "%s\n", text);
    std::fflush(stderr);
}

void print_line(const char* text) {
    const int32_t mark = values::temp_count();
    console::print_string(values::string_from_terminated_literal(text), 1);
    values::string_release_temps(mark, 0);
}

// "line N" on the screen, "printed N" on standard error.
void print_numbered(int line) {
    const std::string text = "line " + std::to_string(line);
    print_line(text.c_str());
    std::fprintf(stderr, "printed %d\n", line);
    std::fflush(stderr);
}

// "ticks T expected E": the BIOS tick count at 0x46C as a program reads it, and the count the
// day's clock gives, worked out apart from the run time: 18.2 ticks a second since midnight.
void report_ticks() {
    const uint8_t* bios = runtime::low_memory() + runtime::BiosTickCount;
    const long ticks = long(runtime::shared_load(&bios[0])) |
                       long(runtime::shared_load(&bios[1])) << 8 |
                       long(runtime::shared_load(&bios[2])) << 16;
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    tm local{};
    localtime_r(&now.tv_sec, &local);
    const double seconds =
        local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + double(now.tv_nsec) * 1e-9;
    std::fprintf(stderr, "ticks %ld expected %ld\n", ticks, long(seconds * 18.2));
    std::fflush(stderr);
}

// "Number? " and an INPUT of one number, reported as "input" when it begins to wait.
void input_number() {
    float answer = 0;
    console::print_string(values::string_from_terminated_literal("Number? "), 0);
    console::input_targets[0] = &answer;
    console::input_types[0] = console::InputSingle;
    report("input");
    console::input_values(1, 1);
}

void routine() {
    runtime::RunState& rs = runtime::run_state;
    if (mode == "input") {
        input_number();
        if (rs.stop_requested) {
            report("input returned on stop");
            runtime::program_park();
        }
        report("input finished");
        process::end_program();
    }
    if (mode == "ticks") {
        input_number();
        report_ticks();
        print_line("Printed after the wait.");
        report("printed");
        process::end_program();
    }
    if (mode == "late") {
        print_line("Printed first.");
        report("first");
        // A program at work (not waiting in the run time) that changes nothing on screen.
        std::this_thread::sleep_for(std::chrono::seconds(3));
        print_line("Printed after three seconds.");
        report("later");
        process::end_program();
    }
    if (mode == "end") {
        print_line("The table ends here.");
        report("end");
        process::end_program();
    }
    if (mode == "dialog") {
        runtime::error_raise(9);
        report("dialog");
        if (rs.attention) program::statement_checkpoint(7);
        report("continued");
        process::end_program();
    }
    if (mode == "burst") {
        // Lines 20 ms apart inside one statement, which Pause cannot stop: until the pause is
        // seen, then five more, all of them after the window has frozen its picture.
        int line = 1;
        for (; (rs.pause_state & 1) == 0; ++line) {
            print_numbered(line);
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        for (const int last = line + 4; line <= last; ++line) print_numbered(line);
        report("burst done");
        // The statement ends: its checkpoint holds the program while the pause lasts.
        for (;;) {
            if (rs.attention) {
                program::statement_checkpoint(2);
                report("resumed");
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    // "print": one line every 20 ms, each statement followed by its checkpoint test.
    for (int line = 1;; ++line) {
        print_numbered(line);
        if (rs.attention) program::statement_checkpoint(line);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

}  // namespace

int main(int argc, char** argv) {
    XInitThreads();
    mode = argc > 1 ? argv[1] : "print";
    process::run(argc, argv, routine);
}
