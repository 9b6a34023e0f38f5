// Test helper: the screen model and the string store as start-up leaves them (their steps
// of build_tables without the day-clock wait, the working-directory change or any thread).
#pragma once

#include "runtime/low_memory.h"
#include "runtime/run_state.h"
#include "screen/screen_startup.h"
#include "values/string_store.h"

namespace test_support {

inline void start_screen() {
    runtime::run_state_reset();
    runtime::low_memory_clear();
    values::string_store_reset();
    values::string_segment_init();  // blank_string and space_string
    screen::screen_tables_reset();
    screen::startup_fonts_and_images();
    screen::startup_palettes_and_glyphs();
    screen::startup_first_screen();
    screen::startup_pictures();
}

}  // namespace test_support
