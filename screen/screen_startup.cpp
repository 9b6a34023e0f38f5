// The screen model's start-up steps.
#include "screen/screen_startup.h"

#include "screen/blend_tables.h"
#include "screen/builtin_pictures.h"
#include "screen/display_sync.h"
#include "screen/fonts.h"
#include "screen/image_store.h"
#include "screen/palettes.h"
#include "screen/screen_mode.h"

namespace screen {

// Returns each module to its static-initialisation state in turn; builtin_pictures is
// value-initialised in place instead of through a reset function.
void screen_tables_reset() {
    image_store_reset();
    fonts_reset();
    palettes_reset();
    screen_state_reset();
    display_sync_reset();
    blend_tables_reset();
    builtin_pictures = {};
}

void startup_fonts_and_images() {
    font_metrics_init();
    image_store_init();
}

void startup_palettes_and_glyphs() {
    palettes_init();
    glyphs_init();
}

void startup_first_screen() {
    screen_set(0, 0, 0, 0, 0, ScreenModeGiven);
    // Set after screen_set has run, so the first screen starts out marked as untouched.
    screen_state.untouched_screen = 1;
}

void startup_pictures() {
    builtin_pictures_create();
}

}  // namespace screen
