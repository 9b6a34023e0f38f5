// END and the prompt "Press any key to continue".
#include "process/end_program.h"

#include <chrono>
#include <thread>

#include "console/print.h"
#include "process/subsystems.h"
#include "runtime/nap.h"
#include "runtime/park.h"
#include "runtime/program_wait.h"
#include "runtime/run_state.h"
#include "screen/image_store.h"
#include "values/basic_string.h"
#include "values/string_ops.h"
#include "values/string_store.h"

namespace process {

namespace {

// Reads one key through INKEY$ and releases the read's temporaries; true when a key came.
bool key_read(int32_t mark) {
    values::BasicString* key = values::inkey_read();
    return values::string_release_temps(mark, key->length != 0 ? -1 : 0) != 0;
}

}  // namespace

void end_program() {
    using namespace std::chrono_literals;
    runtime::RunState& rs = runtime::run_state;
    close_subsystems();
    rs.exit_trapping = 0;

    // The prompt goes to the bottom row of the page being shown, whatever page the program
    // was writing to.
    screen::set_dest(screen::display_handle());
    const screen::ImageRecord* dest = screen::dest_image();
    const int32_t rows = dest != nullptr ? screen::text_rows(*dest) : 25;
    // A one-row text window: its line end clears the row and leaves the cursor at column 1.
    console::view_print(rows, rows, 1);
    console::print_string(values::blank_string, 1);
    console::print_string(values::string_from_terminated_literal("Press any key to continue"), 0);

    const int32_t mark = values::temp_count();
    // Keys typed before the prompt was shown do not end the program.
    while (key_read(mark)) std::this_thread::sleep_for(0ms);
    rs.auto_display = 1;
    // The key intake rings when a key arrives, the exit sequence when it begins.
    for (;;) {
        const uint64_t ticket = runtime::nap_ticket();
        if (key_read(mark)) break;
        if (rs.stop_requested != 0) runtime::program_park();
        runtime::ProgramWait waiting;
        runtime::nap(ticket);
    }

    rs.break_requested = 1;
    runtime::program_park();
}

}  // namespace process
