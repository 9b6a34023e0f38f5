// PRINT to the dest image. The dest may be the page frame production is showing, so the
// cells and the cursor fields are written with relaxed atomic stores.
#include "console/print.h"

#include <atomic>

#include "console/private/text_cells.h"
#include "runtime/errors.h"
#include "runtime/low_memory.h"
#include "runtime/run_state.h"
#include "screen/fonts.h"
#include "screen/image_store.h"
#include "screen/shared_cells.h"
#include "sound/sound.h"

namespace console {

PrintSwitches print_switches;

namespace {

using runtime::shared_store;
using screen::ImageRecord;

constexpr int32_t BellMs = 250;
constexpr int32_t ZoneColumns = 14;
// Tab stops and print zones of a proportional font, in pixels.
constexpr int32_t ProportionalTabPixels = 64;
constexpr int32_t ProportionalZonePixels = 112;

std::atomic<BellPause> bell_pause{nullptr};

bool pending_error() {
    return runtime::run_state.error_code.load() != 0;
}

// A graphics image printed in a proportional font: the print column is a pixel position
// (x + 1) and each glyph advances it by its own width.
bool proportional(const ImageRecord& d) {
    return !d.is_text && cell_width(d) == 0;
}

// Character k of a string: one byte, or with a font of 4-byte codes a little-endian 32-bit
// code.
uint32_t character_at(const values::BasicString* s, int32_t k, int32_t bytes) {
    if (bytes == 1) return s->text[k];
    const uint8_t* p = s->text + size_t(k) * 4;
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// Whole characters in a string; a trailing fragment of a 4-byte code is none.
int32_t character_count(const values::BasicString* s, int32_t bytes) {
    return s != nullptr ? s->length / bytes : 0;
}

void write_pixel(ImageRecord& d, int32_t x, int32_t y, uint32_t colour) {
    if (x < 0 || y < 0 || x >= d.width || y >= d.height) return;
    const size_t index = size_t(y) * d.width + x;
    if (d.bytes_per_pixel == 1) {
        shared_store(&d.pixels[index], uint8_t(colour & d.colour_mask));
    } else if (d.bytes_per_pixel == 4) {
        shared_store(&reinterpret_cast<uint32_t*>(d.pixels)[index], colour);
    }
}

// A rectangle of a graphics image in the background colour (clipped to the image).
void fill_rectangle(ImageRecord& d, int32_t x, int32_t y, int32_t width, int32_t height) {
    for (int32_t row = y; row < y + height; ++row)
        for (int32_t column = x; column < x + width; ++column)
            write_pixel(d, column, row, d.background);
}

// The built-in glyph of `code` with its top-left corner at (x, y); print_mode 1 draws only
// the ink, 2 only the background, 3 both.
void draw_glyph(ImageRecord& d, uint8_t code, int32_t x, int32_t y) {
    const uint8_t* glyph = screen::glyph_pixels(d.font, code);
    if (glyph == nullptr) return;  // loaded fonts are drawn by the font layer, not present
    const int32_t across = screen::font_doubled(d.font) ? 2 : 1;
    const int32_t rows = screen::font_height(d.font);
    for (int32_t gy = 0; gy < rows; ++gy) {
        for (int32_t gx = 0; gx < 8; ++gx) {
            const bool ink = glyph[gy * 8 + gx] != 0;
            if (ink ? d.print_mode == 2 : d.print_mode == 1) continue;
            const uint32_t colour = ink ? d.foreground : d.background;
            for (int32_t k = 0; k < across; ++k)
                write_pixel(d, x + gx * across + k, y + gy, colour);
        }
    }
}

void scroll_window(ImageRecord& d) {
    const int32_t top = d.view_top, bottom = d.view_bottom;
    if (d.is_text) {
        const size_t row_bytes = size_t(d.width) * 2;
        if (bottom > top) {
            screen::shared_move(d.pixels + (top - 1) * row_bytes, d.pixels + top * row_bytes,
                                (bottom - top) * row_bytes);
        }
        fill_text_row(d, bottom);
        return;
    }
    const int32_t h = cell_height(d);
    const size_t row_bytes = size_t(d.width) * d.bytes_per_pixel;
    if (bottom > top) {
        screen::shared_move(d.pixels + size_t(top - 1) * h * row_bytes,
                            d.pixels + size_t(top) * h * row_bytes,
                            size_t(bottom - top) * h * row_bytes);
    }
    fill_pixel_rows(d, (bottom - 1) * h, h);
}

// One character as a glyph at the print position, then the advance with wrap. `last` and
// `newline` decide whether a full line leaves a pending wrap or starts the next row.
// Returns true when the line ended.
bool print_glyph(ImageRecord& d, uint32_t code, bool last, bool newline) {
    int32_t advance = 1;
    if (proportional(d)) {
        advance = screen::glyph_advance(d.font, code);
        // A glyph that would run past the right edge starts the next line (a glyph wider
        // than the image is drawn at the start of the line it is on).
        if (d.cursor_column > 1 && d.cursor_column - 1 + advance > d.width) text_newline();
    } else if (d.is_text && screen::character_bytes(d.font) == 4) {
        code = screen::code_page_code(code);  // text cells hold code page codes
    }
    put_character(int32_t(code));
    const int32_t column = d.cursor_column + advance;
    set_column(d, column);
    if (d.is_text) {
        if (column <= d.width) return false;
        if (last && !newline) {
            set_column(d, d.width);
            set_wrap(d, 1);
            return false;
        }
    } else {
        const int32_t w = cell_width(d) > 0 ? cell_width(d) : 1;
        if (d.width - w >= (column - 1) * w) return false;
        if (last && !newline) {
            set_column(d, d.width / w);
            set_wrap(d, 1);
            return false;
        }
    }
    text_newline();
    return true;
}

void cursor_right(ImageRecord& d) {
    const int32_t last = last_column(d);
    if (d.cursor_row < d.view_bottom) {
        if (d.cursor_column + 1 > last) {
            set_column(d, 1);
            set_row(d, d.cursor_row + 1);
        } else {
            set_column(d, d.cursor_column + 1);
        }
    } else if (d.cursor_column < last) {
        set_column(d, d.cursor_column + 1);
    }
}

void cursor_left(ImageRecord& d) {
    if (d.cursor_column == 1 && (d.cursor_row == d.view_top || d.cursor_row > d.view_bottom)) {
        return;
    }
    if (d.cursor_column - 1 < 1) {
        set_column(d, last_column(d));
        set_row(d, d.cursor_row - 1);
    } else {
        set_column(d, d.cursor_column - 1);
    }
}

// A tab prints spaces up to and including the next column that is a multiple of 8.
bool tab(ImageRecord& d, bool last, bool newline) {
    for (;;) {
        const int32_t before = d.cursor_column;
        const bool ended = print_glyph(d, ' ', last, newline);
        // A line end or a pending wrap stops the tab: on a screen whose width is not a
        // multiple of 8 the stop column could otherwise never be reached.
        if ((before & 7) == 0 || ended || d.wrap_pending) return ended;
    }
}

// A tab (every 64 pixels) or a comma (every 112) in a proportional font: on to the next
// stop, clearing the way in the background colour; when no stop is left on the row, the
// rest of it is cleared and the line ends (returns true). The next glyph goes at the stop
// itself, so a second tab moves on to the stop after it.
bool proportional_stop(ImageRecord& d, int32_t stop_pixels) {
    const int32_t x = d.cursor_column - 1;
    const int32_t next = (x / stop_pixels + 1) * stop_pixels;
    const int32_t y = (d.cursor_row - 1) * cell_height(d);
    if (next < d.width) {
        fill_rectangle(d, x, y, next - x, cell_height(d));
        set_column(d, next + 1);
        return false;
    }
    fill_rectangle(d, x, y, d.width - x, cell_height(d));
    text_newline();
    return true;
}

void bell() {
    if (BellPause pause = bell_pause.load()) {
        pause(BellMs);
        return;
    }
    sound::beep();
}

// One space as a PRINT of a one-space string, in whatever character width the font has.
void pad_space(ImageRecord& d) {
    print_glyph(d, ' ', /*last=*/true, /*newline=*/false);
}

}  // namespace

void print_reset() {
    print_switches = {};
    bell_pause = nullptr;
}

void set_bell_pause(BellPause pause) {
    bell_pause = pause;
}

void beep() {
    if (!pending_error()) bell();
}

void put_character(int32_t code) {
    ImageRecord* d = screen::dest_image();
    if (d == nullptr) return;
    const int32_t column = d->cursor_column, row = d->cursor_row;
    if (d->is_text) {
        if (column < 1 || column > d->width || row < 1 || row > d->height) return;
        uint16_t* cells = reinterpret_cast<uint16_t*>(d->pixels);
        shared_store(&cells[(row - 1) * d->width + column - 1],
                     text_cell(*d, uint8_t(code), d->background));
        return;
    }
    const int32_t w = cell_width(*d);
    const int32_t x = w > 0 ? (column - 1) * w : column - 1;
    draw_glyph(*d, uint8_t(code), x, (row - 1) * cell_height(*d));
}

void text_newline() {
    ImageRecord* d = screen::dest_image();
    if (d == nullptr) return;
    int32_t row = d->cursor_row + 1;
    if (row > d->view_bottom) {
        scroll_window(*d);
        row = d->view_bottom;
    }
    set_column(*d, 1);
    set_row(*d, row);
}

void print_string(const values::BasicString* s, int32_t newline) {
    if (pending_error()) return;
    ImageRecord* dp = screen::dest_image();
    if (dp == nullptr) return;
    ImageRecord& d = *dp;
    const int32_t length = s != nullptr ? s->length : 0;
    if (d.wrap_pending) {
        if (length > 0) {
            set_wrap(d, 0);
            text_newline();
        } else if (newline) {
            set_wrap(d, 0);  // the final newline below takes the wrap's place
        }
    }
    bool line_ended = false;
    const int32_t bytes = screen::character_bytes(d.font);
    const int32_t count = character_count(s, bytes);
    for (int32_t k = 0; k < count; ++k) {
        const uint32_t code = character_at(s, k, bytes);
        const bool last = k == count - 1;
        line_ended = false;
        if (print_switches.control_chars_as_glyphs || print_switches.key_bar_drawing) {
            line_ended = print_glyph(d, code, last, newline);
            continue;
        }
        switch (code) {
            case 28:
                cursor_right(d);
                break;
            case 29:
                cursor_left(d);
                break;
            case 30:
                if (d.view_top < d.cursor_row && d.cursor_row <= d.view_bottom) {
                    set_row(d, d.cursor_row - 1);
                }
                break;
            case 31:
                if (d.view_top <= d.cursor_row && d.cursor_row < d.view_bottom) {
                    set_row(d, d.cursor_row + 1);
                }
                break;
            case 12:
                clear_area(d, ClearArea::Default);
                break;
            case 11:
                set_column(d, 1);
                set_row(d, d.view_top);
                break;
            case 9:
                line_ended = proportional(d) ? proportional_stop(d, ProportionalTabPixels)
                                             : tab(d, last, newline);
                break;
            case 7:
                bell();
                break;
            case 10:
            case 13:
                text_newline();
                break;
            default:
                line_ended = print_glyph(d, code, last, newline);
                break;
        }
    }
    if (newline && !line_ended) text_newline();
}

void print_fit(const values::BasicString* s) {
    const ImageRecord* d = screen::dest_image();
    if (d == nullptr || s == nullptr || d->wrap_pending || d->cursor_column == 1) return;
    const int32_t bytes = screen::character_bytes(d->font);
    const int32_t count = character_count(s, bytes);
    if (d->is_text) {
        if (count + d->cursor_column - 1 > d->width) text_newline();
        return;
    }
    // In pixels: the item's printed width from the cursor's position.
    const int32_t w = cell_width(*d);
    int32_t x = w > 0 ? (d->cursor_column - 1) * w : d->cursor_column - 1;
    for (int32_t k = 0; k < count; ++k)
        x += screen::glyph_advance(d->font, character_at(s, k, bytes));
    if (x > d->width) text_newline();
}

void print_next_zone() {
    if (pending_error()) return;
    ImageRecord* dp = screen::dest_image();
    if (dp == nullptr) return;
    ImageRecord& d = *dp;
    if (d.wrap_pending) {
        text_newline();
        set_wrap(d, 0);
        return;
    }
    if (proportional(d)) {
        proportional_stop(d, ProportionalZonePixels);
        return;
    }
    const int32_t columns = last_column(d);
    pad_space(d);
    for (;;) {
        const int32_t column = d.cursor_column;
        const bool off_zone = (column - 1) % ZoneColumns != 0 || column > columns - 13;
        if (column == 1 || !off_zone || column >= columns) return;
        pad_space(d);
        if (d.cursor_column == column) return;  // the cursor cannot move: nothing more to pad
    }
}

void view_print(int32_t top, int32_t bottom, int32_t given) {
    if (pending_error()) return;
    ImageRecord* dp = screen::dest_image();
    if (dp == nullptr) return;
    ImageRecord& d = *dp;
    const int32_t rows = screen::text_rows(d);
    if (!given) {
        top = 1;
        bottom = rows;
    } else if (top < 1 || top > bottom || bottom > rows) {
        runtime::error_raise(5);
        return;
    }
    d.view_top = int16_t(top);
    d.view_bottom = int16_t(bottom);
    set_row(d, top);
    set_column(d, 1);
    set_wrap(d, 0);
}

}  // namespace console
