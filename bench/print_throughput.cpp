// PRINT throughput: a routine translated the way the schedule program is, printing
//     FOR I = 1 TO 20000: PRINT I, I * 1.5: NEXT
// on the scrolling 80x25 text screen while the window is shown. It writes the lines per
// second to standard output and ends the process in order.
#include <X11/Xlib.h>

#include <chrono>
#include <cstdio>

#include "console/print.h"
#include "process/startup.h"
#include "runtime/park.h"
#include "runtime/run_state.h"
#include "values/number_text.h"
#include "values/string_ops.h"
#include "values/string_store.h"

namespace {

constexpr int Lines = 20000;

// One PRINT item holding a number: STR$ of the value and the space PRINT adds.
void print_number_item(float x) {
    values::BasicString* item = values::string_new(0, 0);
    values::string_assign(item, values::string_concat(values::number_to_text_single(x),
                                                      values::string_from_terminated_literal(" ")));
    console::print_fit(item);
    console::print_string(item, 0);
    values::string_free(item);
}

[[noreturn]] void throughput_routine() {
    const int32_t mark = values::temp_count();
    const auto start = std::chrono::steady_clock::now();
    for (int i = 1; i <= Lines; ++i) {
        const float value = float(i);
        print_number_item(value);
        console::print_next_zone();
        print_number_item(float(static_cast<long double>(value) * 1.5L));
        console::print_string(values::blank_string, 1);
        values::string_release_temps(mark, 0);
        if (runtime::run_state.attention && runtime::run_state.stop_requested)
            runtime::program_park();
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("lines %d seconds %.4f lines_per_second %.0f\n", Lines, seconds, Lines / seconds);
    std::fflush(stdout);
    runtime::run_state.break_requested = 1;
    runtime::program_park();
}

}  // namespace

int main(int argc, char** argv) {
    XInitThreads();
    process::run(argc, argv, throughput_routine);
}
