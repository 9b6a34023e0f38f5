// ImageRecord: one drawing surface of the image table (a text page, a graphics screen or an
// off-screen image), and the text cell layout of text images.
#pragma once

#include <cstdint>

namespace screen {

struct ImageRecord {
    void* lock_record;  // memory-lock record of the pixel memory; null when none
    uint64_t lock_id;
    uint8_t in_use;
    uint8_t is_text;  // mode 0: the data are text cells
    uint16_t width;   // pixels; columns for a text image
    uint16_t height;  // pixels; rows for a text image
    uint8_t bytes_per_pixel;  // 1 palette, 2 text cell, 4 32-bit
    uint8_t bits_per_pixel;
    uint32_t colour_mask;
    uint16_t mode;  // 0 text, 1, 2, 7 to 13, 256, 32
    uint32_t foreground;
    uint32_t background;
    uint32_t draw_colour;
    int32_t font;  // 8, 9, 14, 15, 16, 17 built in; 32 and up loaded
    int16_t view_top;     // VIEW PRINT window, 1-based rows
    int16_t view_bottom;
    // The print position and cursor fields are read by frame production on the
    // housekeeping thread while the program thread prints: the program thread writes them
    // with runtime::shared_store, frame production reads them with runtime::shared_load.
    int16_t cursor_column;  // 1-based
    int16_t cursor_row;     // 1-based
    uint8_t cursor_visible;
    uint8_t cursor_start;  // first scan line of the text cursor
    uint8_t cursor_stop;   // last scan line of the text cursor
    uint8_t* pixels;  // cells or pixels, row by row, top row first (shared like the fields above)
    uint32_t flags;   // ImageOwnsPalette | ImageScreenPage | ImageOwnsPixels
    uint32_t* palette;  // 256 entries 0xAARRGGBB; null for 32-bit images
    int32_t transparent_colour;
    uint8_t no_blend;
    uint8_t wrap_pending;  // 1: next output starts a new line; 2: cursor shown on the next row
    uint8_t print_mode;    // graphics text drawing: 1, 2 or 3
    // Graphics state, only set for graphics images.
    int32_t clip_x1, clip_y1, clip_x2, clip_y2;
    int32_t view_origin_x, view_origin_y;
    float pen_x, pen_y;
    uint8_t coord_state;
    float window_scale_x, window_scale_y;
    float window_offset_x, window_offset_y;
    float window_x1, window_y1, window_x2, window_y2;
    double draw_angle;
    double draw_scale;
};

inline constexpr uint32_t ImageOwnsPalette = 1u << 0;
inline constexpr uint32_t ImageScreenPage = 1u << 1;
inline constexpr uint32_t ImageOwnsPixels = 1u << 2;

// A text cell read as a little-endian 16-bit value: attribute x 256 + character.
// Attribute bits 0-3 foreground, 4-6 background, 7 blink.
inline constexpr uint16_t BlankCell = 0x0720;

inline uint8_t text_attribute(uint32_t foreground, uint32_t background) {
    return uint8_t((foreground & 15) | ((background << 4) & 0x70) | (((foreground >> 4) & 1) << 7));
}

}  // namespace screen
