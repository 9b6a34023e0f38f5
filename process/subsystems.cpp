// The ordered lists of reset, start and close steps. Order matters: a table is built
// before the first one that refers to it, and a reset comes before any start step.
#include "process/subsystems.h"

#include "console/key_bar.h"
#include "console/print.h"
#include "console/randomize_prompt.h"
#include "display/frame_production.h"
#include "display/frame_ring.h"
#include "display/gl_state.h"
#include "display/handle_lists.h"
#include "display/hardware_images.h"
#include "display/presentation_logic.h"
#include "drawing/drawing_state.h"
#include "files/files.h"
#include "input/devices.h"
#include "input/key_traps.h"
#include "input/keyboard.h"
#include "input/keyboard_ring.h"
#include "input/lock_keys.h"
#include "input/mouse.h"
#include "machine/machine_state.h"
#include "platform/executable.h"
#include "program/event_traps.h"
#include "program/program_alloc.h"
#include "program/timer_slots.h"
#include "runtime/low_memory.h"
#include "runtime/process_info.h"
#include "runtime/run_state.h"
#include "screen/image_store.h"
#include "screen/screen_mode.h"
#include "screen/screen_startup.h"
#include "sound/sound.h"
#include "values/command_line.h"
#include "values/random.h"
#include "values/string_store.h"
#include "values/variable_names.h"

namespace process {

namespace {

using Step = void (*)();

// The links that let a lower layer reach a higher one without including it.
void connect_hooks() {
    // RANDOMIZE without a seed asks for one through INPUT.
    values::randomize_prompt_hook = console::randomize_prompt;
    // copy_image to mode 33 and free_image reach the display layer's hardware images.
    screen::hardware_image_hooks = {display::hardware_image_from_pixels,
                                    display::hardware_image_release};
    // A new screen gets the function-key bar again when it is shown.
    screen::screen_rebuilt_hook = console::key_bar_redraw;
}

// The executable's folder is remembered; the current directory stays the folder the program
// was started from, so that relative file names mean the user's folder (basc --run builds
// the program in a temporary folder that it deletes afterwards).
void remember_exe_folder() {
    runtime::set_exe_folder(runtime::exe_folder_from_path(platform::executable_path()));
}

void command_line_text() {
    values::command_line_text_init(runtime::command_line());
}

void day_clock() {
    const runtime::DayClock day = runtime::day_clock_now();
    runtime::run_state.tick_base_ms = day.tick_base_ms;
    runtime::run_state.day_ms_at_start = day.day_ms_at_start;
}

constexpr Step reset_steps[] = {
    runtime::run_state_reset,
    values::string_store_reset,
    values::random_reset,
    screen::screen_tables_reset,  // the image table, fonts and palettes before start-up
    console::print_reset,
    console::key_bar_reset,
    values::variable_names_reset,  // the variables VARPTR$ named
    drawing::drawing_reset,        // PAINT's work area
    input::keyboard_reset,
    input::mouse_ring_reset,
    input::devices_reset,
    program::event_traps_reset,
    input::key_traps_reset,
    program::timer_table_reset,
    display::gl_state_reset,  // presentation's cached GL state
    display::presentation_reset,
    display::frame_ring_reset,  // the software frame ring: three free frames
    display::frame_production_reset,
    sound::sound_reset,  // settings, the queue, the device closed
    files::files_reset,  // no file open
    machine::machine_reset,
};

constexpr Step start_steps[] = {
    connect_hooks,
    // handle lists: special handles, two network lists, hardware images, hardware commands
    display::runtime_lists_init,
    input::key_trap_codes_init,  // ON KEY trap key codes
    program::timer_slot0_init,   // ON TIMER slot 0
    remember_exe_folder,
    screen::startup_fonts_and_images,  // font metrics; image slots 0 and 1 reserved
    input::scan_code_queue_init,
    program::program_data_init,  // the program data block
    runtime::low_memory_clear,
    values::string_segment_init,  // the string segment, blank_string and space_string
    command_line_text,            // COMMAND$
    day_clock,
    input::keyboard_seed_from_platform,  // keyboard state seeded from the real keyboard
    input::keyboard_ring_reset,
    input::mouse_ring_reset,              // the mouse event ring
    screen::startup_palettes_and_glyphs,  // palettes, mode 10 table, glyphs
    screen::startup_first_screen,         // screen mode 0
    screen::startup_pictures,             // the two built-in pictures
    input::devices_register,              // keyboard and mouse device records
};

// Every statement that wrote has handed its bytes to the system already: closing adds
// nothing a process end without it would lose.
constexpr Step close_steps[] = {
    files::close_all,    // CLOSE without arguments; nothing while an error is pending
    sound::sound_close,  // music in the background ends with the program
};

void run(const auto& steps) {
    for (Step step : steps) step();
}

}  // namespace

void reset_subsystems() {
    run(reset_steps);
}

void start_subsystems(int argc, char** argv) {
    runtime::set_command_line(runtime::command_line_join(argc, argv));
    run(start_steps);
}

void close_subsystems() {
    run(close_steps);
}

}  // namespace process
