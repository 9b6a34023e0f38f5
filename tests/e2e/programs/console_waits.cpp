// e2e_console_waits: the places where a program waits for the user, one per argument:
// "input" (an INPUT statement), "end" (the END prompt), "dialog" (the error dialog of the
// statement checkpoint, then END), "print" (a printing loop that passes a statement
// checkpoint after every line, for Pause) and "burst" (printing inside one long statement
// that goes on after Pause, then statement checkpoints that change nothing). Standard error
// reports what the program does.
#include <X11/Xlib.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

#include "console/input_fields.h"
#include "console/input_statement.h"
#include "console/print.h"
#include "program/checkpoint.h"
#include "runtime/end_program.h"
#include "runtime/errors.h"
#include "runtime/park.h"
#include "runtime/run_state.h"
#include "runtime/startup.h"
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

void routine() {
    runtime::RunState& rs = runtime::run_state;
    if (mode == "input") {
        float answer = 0;
        console::print_string(values::string_from_terminated_literal("Number? "), 0);
        console::input_targets[0] = &answer;
        console::input_types[0] = console::InputSingle;
        report("input");
        console::input_values(1, 1);
        if (rs.stop_requested) {
            report("input returned on stop");
            runtime::program_park();
        }
        report("input finished");
        runtime::end_program();
    }
    if (mode == "end") {
        print_line("The table ends here.");
        report("end");
        runtime::end_program();
    }
    if (mode == "dialog") {
        runtime::error_raise(9);
        report("dialog");
        if (rs.attention) program::statement_checkpoint(7);
        report("continued");
        runtime::end_program();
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
    runtime::run(argc, argv, routine);
}
