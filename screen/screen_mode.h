// SCREEN: building the pages of a screen mode and choosing the active and visual pages, the
// text geometry of mode 0 and the colour reset of page switches.
#pragma once

#include <cstdint>

namespace screen {

// `present` bits of screen_set.
inline constexpr int32_t ScreenModeGiven = 1;
inline constexpr int32_t ScreenActiveGiven = 4;
inline constexpr int32_t ScreenVisualGiven = 8;

// Program thread only.
struct ScreenState {
    int32_t active_page;  // page number last made active
    // Text geometry asked for by WIDTH: columns, rows, font; -1 = not asked.
    int32_t geometry_request[3];
    // 1 while the screen is the one start-up made; read by LOCATE.
    int32_t untouched_screen;
    // 1 when page 0 is an image SCREEN was given as a negative mode, not one it made.
    int32_t borrowed_page0;
};

extern ScreenState screen_state;

void screen_state_reset();

// SCREEN mode, , active, visual, , present. `mode` is 0, 1, 2, 7 to 13 or a negative image
// handle; the second and fifth arguments are accepted and ignored.
void screen_set(int32_t mode, int32_t ignored1, int32_t active, int32_t visual, int32_t ignored2,
                int32_t present);

// The dest's colours back to its mode's defaults; draw_colour follows the foreground.
void colours_reset();

}  // namespace screen
