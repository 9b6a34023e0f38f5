// The start-up sequence. Its order matters: each table is built before the first one that
// refers to it, and the threads start only when everything they touch exists.
#include "runtime/startup.h"

#include <unistd.h>

#include <thread>

#include "console/print.h"
#include "console/randomize_prompt.h"
#include "display/frame_production.h"
#include "display/frame_ring.h"
#include "display/gl_state.h"
#include "display/handle_lists.h"
#include "display/hardware_images.h"
#include "display/presentation_logic.h"
#include "display/window.h"
#include "display/window_prepare.h"
#include "files/files.h"
#include "input/devices.h"
#include "input/key_traps.h"
#include "input/keyboard.h"
#include "input/keyboard_ring.h"
#include "input/lock_keys.h"
#include "input/mouse.h"
#include "platform/executable.h"
#include "platform/standard_streams.h"
#include "platform/x_threads.h"
#include "program/event_traps.h"
#include "program/program_alloc.h"
#include "program/timer_slots.h"
#include "runtime/end_signals.h"
#include "runtime/housekeeping.h"
#include "runtime/low_memory.h"
#include "runtime/process_info.h"
#include "runtime/run_state.h"
#include "screen/image_store.h"
#include "screen/screen_startup.h"
#include "values/command_line.h"
#include "values/random.h"
#include "values/string_store.h"

namespace runtime {

namespace {

// Static-initialisation state of the program module's tables.
void reset_program_tables() {
    input::keyboard_reset();
    input::mouse_ring_reset();
    input::devices_reset();
    program::event_traps_reset();
    input::key_traps_reset();
    program::timer_table_reset();
}

}  // namespace

void build_tables(int argc, char** argv) {
    // The tables as static initialisation leaves them, so a second run in one process (tests,
    // embedding) starts exactly like the first.
    run_state_reset();
    values::string_store_reset();
    values::random_reset();
    screen::screen_tables_reset();  // the image table, fonts and palettes before start-up
    console::print_reset();
    files::files_reset();
    reset_program_tables();
    // RANDOMIZE without a seed asks for one through INPUT.
    values::randomize_prompt_hook = console::randomize_prompt;
    // copy_image to mode 33 and free_image reach the display layer's hardware images.
    screen::hardware_image_hooks = {display::hardware_image_from_pixels,
                                    display::hardware_image_release};

    // 1. presentation's cached GL state; the software frame ring: three free frames.
    display::gl_state_reset();
    display::presentation_reset();
    display::frame_ring_reset();
    display::frame_production_reset();
    // 2. handle lists: special handles, two network lists, hardware images, hardware commands.
    display::runtime_lists_init();
    // 3. ON KEY trap key codes; ON TIMER slot 0.
    input::key_trap_codes_init();
    program::timer_slot0_init();

    // 4. the executable's folder, remembered; the current directory stays the one the
    // program was started from, so that relative file names mean the user's folder (a
    // program built and run by basc --run lives in a folder that is deleted afterwards).
    set_exe_folder(exe_folder_from_path(platform::executable_path()));

    // 5. font metrics; the image table with slots 0 and 1 reserved.
    screen::startup_fonts_and_images();
    // 6. scan code queue.
    input::scan_code_queue_init();

    // 7. the program data block.
    program::program_data_init();

    // 8. the low memory image, the string segment, blank_string and space_string.
    low_memory_clear();
    values::string_segment_init();

    // 9. COMMAND$.
    set_command_line(command_line_join(argc, argv));
    values::command_line_text_init(command_line());

    // 10. the day clock.
    const DayClock day = day_clock_now();
    run_state.tick_base_ms = day.tick_base_ms;
    run_state.day_ms_at_start = day.day_ms_at_start;

    // 11. keyboard state seeded from the real keyboard.
    input::keyboard_seed_from_platform();

    // 12. keyboard ring and mouse event ring.
    input::keyboard_ring_reset();
    input::mouse_ring_reset();

    // 13. palettes, mode 10 table, glyphs.
    screen::startup_palettes_and_glyphs();

    // 14. screen mode 0.
    screen::startup_first_screen();

    // 15. the two built-in pictures.
    screen::startup_pictures();

    // 16. keyboard and mouse device records.
    input::devices_register();
}

void start_threads(Routine routine) {
    std::thread(routine).detach();
    std::thread(program::timer_thread_main).detach();
    run_state.display_running = 1;
    std::thread(housekeeping_thread_main).detach();
}

void run(int argc, char** argv, Routine routine) {
    // Before any descriptor is opened and before any thread exists.
    platform::standard_streams_open();
    platform::x_threads_init();
    display::window_prepare();
    end_signals_install();
    build_tables(argc, argv);
    start_threads(routine);
    display::window_run(argc, argv);
}

void start_headless(int argc, char** argv, Routine routine) {
    build_tables(argc, argv);
    start_threads(routine);
}

}  // namespace runtime
