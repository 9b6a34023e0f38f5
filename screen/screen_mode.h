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

// Called when SCREEN or WIDTH has built the pages of a screen, so that the console can draw
// the function-key bar on the new bottom row (installed at start-up; null: nothing).
extern void (*screen_rebuilt_hook)();

void screen_state_reset();

// SCREEN mode, , active, visual, , present. `mode` is 0, 1, 2, 7 to 13 or a negative image
// handle, which becomes page 0 (a page of the screen other than page 0 is error 5); the
// second and fifth arguments are accepted and ignored.
void screen_set(int32_t mode, int32_t ignored1, int32_t active, int32_t visual, int32_t ignored2,
                int32_t present);

// The dest's colours back to its mode's defaults; draw_colour follows the foreground.
void colours_reset();

// Text geometry for the next mode 0 screen, as WIDTH asks for it: `columns` and `rows` 1 to
// 255, each -1 when not asked. With both given the font may be given too (a monospace
// font); -1 takes the font the geometry rules give. The request waits in geometry_request,
// and the next screen_set with mode 0 rebuilds the pages with it; WIDTH on the text screen
// calls screen_set(0, 0, 0, 0, 0, ScreenModeGiven) right after. Clears untouched_screen.
// Error 5 for a value out of range or a font without both columns and rows.
void request_text_geometry(int32_t columns, int32_t rows, int32_t font);

}  // namespace screen
