// SCREEN: page construction for each mode, page switches and the pause of frame production
// around a rebuild.
#include "screen/screen_mode.h"

#include <cstdlib>

#include "runtime/errors.h"
#include "runtime/low_memory.h"
#include "runtime/run_state.h"
#include "screen/display_sync.h"
#include "screen/fonts.h"
#include "screen/image_store.h"
#include "screen/shared_cells.h"

namespace screen {

ScreenState screen_state;
void (*screen_rebuilt_hook)() = nullptr;

namespace {

constexpr int32_t TextPageCount = 8;

struct Geometry {
    int32_t columns;
    int32_t rows;
};

ImageRecord* page0() {
    return image_store.pages[0] != 0 ? image_at(image_store.pages[0]) : nullptr;
}

bool mode_accepted(int32_t mode) {
    return (mode >= 0 && mode <= 2) || (mode >= 7 && mode <= 13);
}

Geometry old_geometry() {
    const ImageRecord* p = page0();
    if (p == nullptr) return {0, 0};
    if (p->is_text) return {p->width, p->height};
    const int32_t w = font_width(p->font) > 0 ? font_width(p->font) : 1;
    const int32_t h = font_height(p->font) > 0 ? font_height(p->font) : 1;
    return {p->width / w, p->height / h};
}

void release_pages() {
    ImageStore& st = image_store;
    if (st.pages[0] == 0) return;
    for (int32_t p = 1; p < st.page_count; ++p) {
        if (st.pages[p] != 0) image_release(st.pages[p]);
    }
    if (screen_state.borrowed_page0) {
        image_at(st.pages[0])->flags &= ~ImageScreenPage;
    } else {
        image_release(st.pages[0]);
    }
}

// Columns, rows and font of the mode 0 pages: what WIDTH asked for, else the old geometry
// when it is one of the text modes' own, else 80 x 25.
struct TextGeometry {
    int32_t columns, rows, font;
};

// The font of a geometry WIDTH asks for: 8 x 14 cells at 43 rows, 8 x 8 at 50, 8 x 16
// otherwise; at 40 columns the same cells drawn twice as wide (fonts 15, 9 and 17).
int32_t requested_font(int32_t columns, int32_t rows) {
    const int32_t font = rows == 43 ? 14 : rows == 50 ? 8 : 16;
    return columns == 40 ? font + 1 : font;
}

TextGeometry text_geometry(Geometry old) {
    int32_t* request = screen_state.geometry_request;
    if (request[0] != -1 && request[1] != -1 && request[2] != -1) {
        TextGeometry g{request[0], request[1], request[2]};
        request[0] = request[1] = request[2] = -1;
        return g;
    }
    if (request[0] != -1) {
        const int32_t rows = old.rows == 43 || old.rows == 50 ? old.rows : 25;
        const TextGeometry g{request[0], rows, requested_font(request[0], rows)};
        request[0] = -1;
        return g;
    }
    if (request[1] != -1) {
        const int32_t columns = old.columns == 40 ? 40 : 80;
        const TextGeometry g{columns, request[1], requested_font(columns, request[1])};
        request[1] = -1;
        return g;
    }
    constexpr TextGeometry Kept[] = {
        {80, 50, 8}, {40, 50, 9}, {80, 43, 8}, {40, 43, 9}, {40, 25, 17}};
    for (const TextGeometry& k : Kept) {
        if (k.columns == old.columns && k.rows == old.rows) return k;
    }
    return {80, 25, 16};
}

// The eight text pages: those that fit in the 64 KiB text memory at 0xB8000 keep their
// cells there (so PEEK and POKE see them), the rest get cells of their own.
int32_t build_text_pages(Geometry old) {
    TextGeometry g = text_geometry(old);
    int32_t page_bytes = g.columns * g.rows * 2;
    if (g.columns == 40 && g.rows == 25) g.font = 17, page_bytes = 2048;
    if (g.columns == 80 && g.rows == 25) g.font = 16, page_bytes = 4096;
    const int32_t fitting = page_bytes > 0 ? runtime::TextMemorySize / page_bytes : 0;
    uint8_t* text_memory = runtime::low_memory() + runtime::TextMemory;
    ImageStore& st = image_store;
    if (!page_table_resize(TextPageCount)) return 0;
    for (int32_t p = 0; p < TextPageCount; ++p) {
        const int32_t slot = p < fitting
                                 ? image_create(text_memory + p * page_bytes, g.columns, g.rows, 0)
                                 : image_create_owned(g.columns, g.rows, 0);
        if (slot == 0) return 0;
        ImageRecord& r = *image_at(slot);
        image_set_font(g.font, r);
        r.flags |= ImageScreenPage;
        st.pages[p] = slot;
    }
    shared_fill16(text_memory, BlankCell, runtime::TextMemorySize / 2);
    return st.pages[0];
}

// Graphics page 0 of a mode.
int32_t build_graphics_page(int32_t mode, Geometry old) {
    int32_t slot = 0;
    switch (mode) {
        case 13:
            // The mode 13 screen lives in the low memory image at 0xA0000, like the VGA's
            // 320 x 200 x 8 frame buffer.
            slot = image_create(runtime::low_memory() + runtime::Mode13Memory, 320, 200, 13);
            if (slot != 0) shared_fill8(image_at(slot)->pixels, 0, 320 * 200);
            break;
        case 12:
        case 11:
            slot = image_create_owned(640, 480, mode);
            if (slot != 0 && old.columns == 80 && old.rows == 60)
                image_set_font(8, *image_at(slot));
            break;
        case 10:
        case 9:
            slot = image_create_owned(640, 350, mode);
            if (slot != 0 && old.columns == 80 && old.rows == 43)
                image_set_font(8, *image_at(slot));
            break;
        case 8:
        case 2:
            slot = image_create_owned(640, 200, mode);
            break;
        default:  // 7 and 1
            slot = image_create_owned(320, 200, mode);
            break;
    }
    return slot;
}

// Releases the old pages and builds page 0 (and for text all eight pages) of the mode.
void rebuild(int32_t mode) {
    ImageStore& st = image_store;
    const Geometry old = old_geometry();
    release_pages();
    screen_state.borrowed_page0 = 0;
    page_table_resize(1);
    st.pages[0] = 0;
    int32_t slot = 0;
    if (mode < 0) {
        slot = -mode;
        screen_state.borrowed_page0 = 1;
    } else if (mode == 0) {
        slot = build_text_pages(old);
    } else {
        slot = build_graphics_page(mode, old);
    }
    if (slot == 0) {
        // The pages could not be made: the critical out-of-memory error of the image table.
        runtime::error_raise(502);
        return;
    }
    image_at(slot)->flags |= ImageScreenPage;
    st.pages[0] = slot;
    set_dest_slot(slot);
    set_source_slot(slot);
    set_display(slot);
    ImageRecord& dest = *dest_image();
    dest.draw_angle = 0;
    dest.draw_scale = 1.0;
    screen_state.active_page = 0;
    if (screen_rebuilt_hook != nullptr) screen_rebuilt_hook();
}

// After a page switch the dest starts with its mode's colours and a full text window.
void reset_dest() {
    colours_reset();
    ImageRecord& d = *dest_image();
    d.view_top = 1;
    const int32_t rows = text_rows(d);
    if (d.cursor_row > rows) runtime::shared_store<int16_t>(&d.cursor_row, 1);
    d.view_bottom = int16_t(rows - 1 < 1 ? 1 : rows - 1);
}

// The graphics state of an image: the fields from clip_x1 to draw_scale.
void copy_graphics_state(ImageRecord& to, const ImageRecord& from) {
    to.clip_x1 = from.clip_x1, to.clip_y1 = from.clip_y1;
    to.clip_x2 = from.clip_x2, to.clip_y2 = from.clip_y2;
    to.view_origin_x = from.view_origin_x, to.view_origin_y = from.view_origin_y;
    to.pen_x = from.pen_x, to.pen_y = from.pen_y;
    to.coord_state = from.coord_state;
    to.window_scale_x = from.window_scale_x, to.window_scale_y = from.window_scale_y;
    to.window_offset_x = from.window_offset_x, to.window_offset_y = from.window_offset_y;
    to.window_x1 = from.window_x1, to.window_y1 = from.window_y1;
    to.window_x2 = from.window_x2, to.window_y2 = from.window_y2;
    to.draw_angle = from.draw_angle;
    to.draw_scale = from.draw_scale;
}

}  // namespace

void screen_state_reset() {
    screen_state.active_page = 0;
    screen_state.geometry_request[0] = screen_state.geometry_request[1] =
        screen_state.geometry_request[2] = -1;
    screen_state.untouched_screen = 1;
    screen_state.borrowed_page0 = 0;
}

void colours_reset() {
    ImageRecord* d = dest_image();
    if (d == nullptr) return;
    d->foreground = 15;
    d->background = 0;
    switch (d->mode) {
        case 0:
            d->foreground = 7;
            break;
        case 1:
        case 10:
            d->foreground = 3;
            break;
        case 2:
        case 11:
            d->foreground = 1;
            break;
        case 32:
            d->foreground = 0xFFFFFFFF, d->background = 0xFF000000;
            break;
        default:
            break;
    }
    d->draw_colour = d->foreground;
}

void request_text_geometry(int32_t columns, int32_t rows, int32_t font) {
    if (runtime::run_state.error_code.load() != 0) return;
    const auto asked_in_range = [](int32_t n) { return n == -1 || (n >= 1 && n <= 255); };
    const bool both = columns != -1 && rows != -1;
    const bool font_usable =
        font == -1 || (both && font_valid(font) && (fonts.flags[font] & FontMonospace));
    if (!asked_in_range(columns) || !asked_in_range(rows) || !font_usable) {
        runtime::error_raise(5);
        return;
    }
    // Columns and rows asked together are taken as they stand, so neither request is left
    // over to rebuild the screen again at a later SCREEN 0.
    int32_t* request = screen_state.geometry_request;
    request[0] = columns;
    request[1] = rows;
    request[2] = both && font == -1 ? requested_font(columns, rows) : font;
    screen_state.untouched_screen = 0;
}

void screen_set(int32_t mode, int32_t, int32_t active, int32_t visual, int32_t, int32_t present) {
    if (runtime::run_state.error_code.load() != 0) return;
    ScreenState& ss = screen_state;
    ImageStore& st = image_store;
    if (ss.untouched_screen && !(present == ScreenModeGiven && mode == 0)) ss.untouched_screen = 0;
    const bool mode_given = present & ScreenModeGiven;
    const bool active_given = present & ScreenActiveGiven;
    bool visual_given = present & ScreenVisualGiven;

    // Every argument is checked before anything changes, so a refused call leaves the pages
    // and the current images as they were.
    if (mode_given && mode < 0) {
        const int64_t slot = -int64_t(mode);
        if (slot >= st.slots_used || !image_at(int32_t(slot))->in_use) {
            runtime::error_raise(258);
            return;
        }
        // Another page of the screen would be released with the old pages and then borrowed
        // as page 0 from a freed slot; page 0 itself changes nothing.
        const bool other_page =
            (image_at(int32_t(slot))->flags & ImageScreenPage) != 0 && slot != st.pages[0];
        if (other_page) {
            runtime::error_raise(5);
            return;
        }
    }
    if ((mode_given && mode >= 0 && !mode_accepted(mode)) || (active_given && active < 0) ||
        (visual_given && visual < 0)) {
        runtime::error_raise(5);
        return;
    }

    bool rebuilding = false;
    if (mode_given) {
        if (mode < 0) {
            rebuilding = -mode != st.pages[0];
        } else {
            rebuilding = page0() == nullptr || page0()->mode != mode;
            for (int32_t r : ss.geometry_request) rebuilding |= r != -1;
        }
    }
    if (active_given && !visual_given) {
        visual = active;
        visual_given = true;
    }
    bool switching = false;
    if (active_given && !rebuilding) {
        const int32_t slot = page_slot(active);
        if (slot == 0) return;
        switching |= slot != st.source_slot || slot != st.dest_slot;
    }
    if (visual_given && !rebuilding) {
        const int32_t slot = page_slot(visual);
        if (slot == 0) return;
        switching |= slot != st.display_slot.load(std::memory_order_relaxed);
    }
    if (!rebuilding && !switching) return;  // the current mode again does not clear the screen

    if (rebuilding) pause_frame_production();
    display_sync.frame_compare_valid.store(0, std::memory_order_release);
    if (rebuilding) rebuild(mode);

    if (active_given && runtime::run_state.error_code.load() == 0) {
        const int32_t slot = page_slot(active);
        if (slot != 0 && (slot != st.dest_slot || slot != st.source_slot)) {
            set_dest_slot(slot);
            set_source_slot(slot);
            reset_dest();
            if (active != ss.active_page) {
                if (!dest_image()->is_text) {
                    if (const int32_t from = page_slot(ss.active_page)) {
                        copy_graphics_state(*dest_image(), *image_at(from));
                    }
                }
                ss.active_page = active;
            }
        }
    }
    if (visual_given && runtime::run_state.error_code.load() == 0) {
        const int32_t slot = page_slot(visual);
        if (slot != 0 && slot != st.display_slot.load(std::memory_order_relaxed)) {
            set_display(slot);
            reset_dest();
        }
    }
    resume_frame_production();
}

}  // namespace screen
