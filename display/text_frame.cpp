// Text frames: the display page's cells drawn with the built-in glyphs and the page palette,
// incrementally onto a copy of the newest frame when only some cells, the blink phase or the
// cursor changed.
#include <algorithm>
#include <cstring>

#include "display/cursor_shape.h"
#include "display/frame_production.h"
#include "display/private/frame_production_state.h"
#include "runtime/errors.h"
#include "runtime/low_memory.h"
#include "runtime/run_state.h"
#include "screen/display_sync.h"
#include "screen/fonts.h"
#include "screen/image_store.h"

namespace display {

namespace {

struct CellGeometry {
    int32_t width;   // pixels
    int32_t height;  // pixels
    bool doubled;    // every glyph pixel drawn twice across (fonts 9, 15, 17)
    int32_t frame_width;
};

// Draws one cell: glyph bytes that are not 0 in the foreground colour, the rest in the
// background colour, and the cursor rows over them when given.
void draw_cell(uint32_t* top_left, const CellGeometry& g, const uint8_t* glyph, uint32_t fg,
               uint32_t bg, CursorRows cursor, uint32_t cursor_colour) {
    uint32_t* row = top_left;
    for (int32_t y = 0; y < g.height; ++y, row += g.frame_width, glyph += 8) {
        if (y >= cursor.first && y <= cursor.last) {
            for (int32_t x = 0; x < g.width; ++x) row[x] = cursor_colour;
            continue;
        }
        if (g.doubled) {
            for (int32_t x = 0; x < 8; ++x) row[2 * x] = row[2 * x + 1] = glyph[x] ? fg : bg;
        } else {
            for (int32_t x = 0; x < 8; ++x) row[x] = glyph[x] ? fg : bg;
        }
    }
}

// Widens the frame's changed rectangle to take in the cell at (x, y).
void include_cell(FrameChange& change, int32_t x, int32_t y, const CellGeometry& g) {
    const int32_t x1 = x * g.width;
    const int32_t y1 = y * g.height;
    if (change.x2 < change.x1) {
        change.x1 = x1;
        change.y1 = y1;
        change.x2 = x1 + g.width - 1;
        change.y2 = y1 + g.height - 1;
        return;
    }
    change.x1 = std::min(change.x1, x1);
    change.y1 = std::min(change.y1, y1);
    change.x2 = std::max(change.x2, x1 + g.width - 1);
    change.y2 = std::max(change.y2, y1 + g.height - 1);
}

// Whether the blink phase shows anywhere: a visible cursor on the page, a cursor picture
// still in the newest frame, or a cell with the blink bit.
bool something_blinks(const uint8_t* cells, int32_t columns, int32_t rows, bool cursor_visible,
                      int32_t cursor_column, int32_t cursor_row) {
    if (production.cursor_drawn_cell >= 0) return true;
    if (cursor_visible && cursor_column >= 0 && cursor_column < columns && cursor_row >= 0 &&
        cursor_row < rows)
        return true;
    const size_t count = size_t(columns) * size_t(rows);
    for (size_t i = 0; i < count; ++i)
        if (cells[2 * i + 1] & 0x80) return true;
    return false;
}

// The cell the cursor shows in (0-based): a line filled to its last column shows it at the
// start of the next row.
struct CursorCell {
    int32_t column;
    int32_t row;
};
CursorCell cursor_cell(const screen::ImageRecord& image, int32_t rows) {
    CursorCell cell{runtime::shared_load(&image.cursor_column) - 1,
                    runtime::shared_load(&image.cursor_row) - 1};
    if (runtime::shared_load(&image.wrap_pending) == 2 && cell.row != rows - 1) {
        cell.column = 0;
        ++cell.row;
    }
    return cell;
}

}  // namespace

bool next_phase_changes_picture() {
    // A screen change is under way (or waits for this thread's answer): the pages are not
    // to be read now. Waking at the phase turn looks again.
    answer_display_pause();
    if (screen::display_sync.display_pause.load(std::memory_order_acquire) != 0) return true;
    const screen::ImageRecord* image = screen::display_image();
    if (!image || image->mode != 0) return false;
    if (frame_ring.display_order.software_screen.load(std::memory_order_relaxed) == 0) return false;
    const int32_t columns = image->width;
    const int32_t rows = image->height;
    if (!screen::glyph_pixels(image->font, 0) || columns < 1 || rows < 1) return false;
    // The cells as the last pass read them. Without such a pass the next one draws the
    // whole picture anyway.
    const FrameProduction& p = production;
    if (p.current_cells.size() != size_t(columns) * size_t(rows) * 2) return true;
    const CursorCell cursor = cursor_cell(*image, rows);
    return something_blinks(p.current_cells.data(), columns, rows,
                            runtime::shared_load(&image->cursor_visible) != 0, cursor.column,
                            cursor.row);
}

PassEnd produce_text_frame(SoftwareFrame& frame, const screen::ImageRecord& image) {
    FrameProduction& p = production;
    const int32_t columns = image.width;
    const int32_t rows = image.height;
    const int32_t font = image.font;
    const uint8_t* glyphs = screen::glyph_pixels(font, 0);
    // Fonts loaded from files need a rasteriser this run time does not have.
    if (!glyphs || columns < 1 || rows < 1) return PassEnd::Skip;
    CellGeometry g;
    g.width = screen::font_width(font);
    g.height = screen::font_height(font);
    g.doubled = screen::font_doubled(font);
    g.frame_width = columns * g.width;
    const int32_t frame_height = rows * g.height;

    // Saved cells of another size cannot be compared.
    const size_t cell_bytes = size_t(columns) * size_t(rows) * 2;
    bool valid;
    if (p.previous_cells.size() != cell_bytes) {
        p.previous_cells.resize(cell_bytes);
        valid = false;
    } else {
        valid = screen::display_sync.frame_compare_valid.load(std::memory_order_acquire) != 0;
    }
    if (frame_ring.display_order.software_screen.load(std::memory_order_relaxed) == 0 && valid)
        return PassEnd::Skip;

    uint32_t palette[256];
    for (int i = 0; i < 256; ++i) palette[i] = runtime::shared_load(&image.palette[i]);
    if (valid && std::memcmp(palette, p.previous_palette, sizeof palette) != 0) valid = false;
    if (!valid) std::memcpy(p.previous_palette, palette, sizeof palette);

    p.current_cells.resize(cell_bytes);
    uint8_t* cells = p.current_cells.data();
    shared_copy_in(cells, image.pixels, cell_bytes);
    bool changed = valid && std::memcmp(cells, p.previous_cells.data(), cell_bytes) != 0;

    // Bit 3 of the frame slot count: 8 slots on, 8 off.
    const int32_t phase = (runtime::run_state.frame_tick.load(std::memory_order_relaxed) >> 3) & 1;
    const int32_t blink_phase = phase;
    const int32_t cursor_phase = phase;

    const CursorCell cursor = cursor_cell(image, rows);
    const int32_t cursor_column = cursor.column;
    const int32_t cursor_row = cursor.row;
    const bool cursor_moved =
        cursor_column != p.previous_cursor_column || cursor_row != p.previous_cursor_row;
    const bool cursor_visible = runtime::shared_load(&image.cursor_visible) != 0;
    // A new phase changes the picture only where something blinks: the cursor where it is
    // shown or still drawn, and cells with the blink bit. A prompt with neither (the cursor
    // hidden, plain text) then costs no frame, and no redraw in the window, every 8 slots.
    const bool phase_changed =
        blink_phase != p.previous_blink_phase || cursor_phase != p.previous_cursor_phase;
    if (valid &&
        (cursor_moved || (phase_changed && something_blinks(cells, columns, rows, cursor_visible,
                                                            cursor_column, cursor_row))))
        changed = true;
    if (!valid) changed = true;
    if (!changed) return PassEnd::Skip;

    frame_set_size(frame, g.frame_width, frame_height);
    if (valid) {
        const SoftwareFrame* base = newest_finished_frame(frame);
        if (!base) {
            runtime::alert(
                "Text Screen Update: Failed to locate previous frame's data for comparison");
            valid = false;
        } else if (base->number.load(std::memory_order_relaxed) != p.last_published_number ||
                   base->width != frame.width || base->height != frame.height) {
            // The saved copies describe a frame that is gone (or of another size): draw all.
            valid = false;
        } else {
            std::memcpy(frame.pixels, base->pixels, size_t(frame.width) * frame.height * 4);
            frame.change.base_number = base->number.load(std::memory_order_relaxed);
        }
    }

    const CursorRows shape = cursor_rows(runtime::shared_load(&image.cursor_start),
                                         runtime::shared_load(&image.cursor_stop), g.height);
    constexpr CursorRows NoCursor{1, 0};
    const bool blink_changed = blink_phase != p.previous_blink_phase;
    const bool cursor_phase_changed = cursor_phase != p.previous_cursor_phase;
    uint8_t* saved = p.previous_cells.data();
    for (int32_t y = 0; y < rows; ++y) {
        for (int32_t x = 0; x < columns; ++x) {
            const size_t at = (size_t(y) * columns + x) * 2;
            const uint8_t c = cells[at];
            const uint8_t a = cells[at + 1];
            const bool is_cursor_cell = x == cursor_column && y == cursor_row;
            const bool was_cursor_cell =
                x == p.previous_cursor_column && y == p.previous_cursor_row;
            if (valid && c == saved[at] && a == saved[at + 1] && (!(a & 0x80) || !blink_changed) &&
                !(is_cursor_cell && cursor_phase_changed) && !(was_cursor_cell && cursor_moved))
                continue;
            saved[at] = c;
            saved[at + 1] = a;
            const uint32_t bg_index = (a >> 4) & 7;
            uint32_t fg_index = a & 15;
            if ((a & 0x80) && blink_phase == 1) fg_index = bg_index;
            const bool draw_cursor = cursor_visible && cursor_phase == 1 && is_cursor_cell;
            const int32_t cell = y * columns + x;
            if (draw_cursor)
                p.cursor_drawn_cell = cell;
            else if (cell == p.cursor_drawn_cell)
                p.cursor_drawn_cell = -1;
            uint32_t* top_left =
                frame.pixels + size_t(y) * g.height * g.frame_width + size_t(x) * g.width;
            include_cell(frame.change, x, y, g);
            draw_cell(top_left, g, screen::glyph_pixels(font, c), p.previous_palette[fg_index],
                      p.previous_palette[bg_index], draw_cursor ? shape : NoCursor,
                      p.previous_palette[a & 15]);
        }
    }

    p.previous_blink_phase = blink_phase;
    p.previous_cursor_phase = cursor_phase;
    p.previous_cursor_column = cursor_column;
    p.previous_cursor_row = cursor_row;
    screen::display_sync.frame_compare_valid.store(1, std::memory_order_release);
    return PassEnd::Publish;
}

}  // namespace display
