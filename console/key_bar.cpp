// The function-key bar: on the bottom row, eight columns a key (ten keys on 80 columns, five
// on 40), each the key's number in the current colours, the first characters of its text in
// the reverse colours, and a blank.
#include "console/key_bar.h"

#include <algorithm>
#include <string>

#include "console/print.h"
#include "console/private/text_cells.h"
#include "input/soft_keys.h"
#include "runtime/errors.h"
#include "screen/image_store.h"
#include "values/arithmetic.h"
#include "values/string_store.h"

namespace console {

using screen::ImageRecord;

KeyBar key_bar;

namespace {

constexpr int32_t SlotColumns = 8;
constexpr int32_t BarKeys = 10;

// The trap records of the function keys: F1 to F10 are 1 to 10, F11 and F12 are 30 and 31.
constexpr int32_t listed_traps[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 30, 31};

// What a control character stands for on the bar and in KEY LIST.
constexpr struct {
    uint8_t code, glyph;
} control_glyphs[] = {
    {7, 0x0E},  {8, 0xFE},  {9, 0x1A},  {10, 0x1B}, {11, 0x7F}, {12, 0x16},
    {13, 0x1B}, {28, 0x10}, {29, 0x11}, {30, 0x18}, {31, 0x19},
};

// The print position and colours the bar borrows while it draws.
struct SavedPrint {
    int32_t column, row;
    uint8_t wrap;
    uint32_t foreground, background;
};

SavedPrint save(const ImageRecord& d) {
    return {d.cursor_column, d.cursor_row, d.wrap_pending, d.foreground, d.background};
}

void restore(ImageRecord& d, const SavedPrint& s) {
    d.foreground = s.foreground;
    d.background = s.background;
    set_column(d, s.column);
    set_row(d, s.row);
    set_wrap(d, s.wrap);
}

// Clears the bottom row in the current colours.
void clear_bottom_row(ImageRecord& d) {
    const int32_t row = screen::text_rows(d);
    if (d.is_text) {
        fill_text_row(d, row);
    } else {
        const int32_t h = cell_height(d);
        fill_pixel_rows(d, (row - 1) * h, h);
    }
}

void put_at(ImageRecord& d, int32_t column, uint8_t code) {
    set_column(d, column);
    print_switches.key_bar_drawing = 1;
    put_character(code);
    print_switches.key_bar_drawing = 0;
}

void draw(ImageRecord& d) {
    const SavedPrint saved = save(d);
    clear_bottom_row(d);
    set_row(d, screen::text_rows(d));
    const int32_t keys = std::min(BarKeys, last_column(d) / SlotColumns);
    for (int32_t k = 1; k <= keys; ++k) {
        const int32_t first = (k - 1) * SlotColumns + 1;
        const std::string number = std::to_string(k);
        for (size_t i = 0; i < number.size(); ++i)
            put_at(d, first + int32_t(i), uint8_t(number[i]));
        uint8_t text[input::SoftKeyLength];
        const int32_t length = input::soft_key_get(k, text);
        // The label, in the reverse colours, fills the slot but for the number and a blank.
        d.foreground = saved.background;
        d.background = saved.foreground & 7;
        const int32_t label_columns = SlotColumns - 1 - int32_t(number.size());
        for (int32_t i = 0; i < label_columns; ++i) {
            const uint8_t c = i < length ? key_label_glyph(text[i]) : ' ';
            put_at(d, first + int32_t(number.size()) + i, c);
        }
        d.foreground = saved.foreground;
        d.background = saved.background;
    }
    restore(d, saved);
}

bool is_function_key(int32_t n) {
    return (n >= 1 && n <= 10) || n == 30 || n == 31;
}

}  // namespace

void key_bar_reset() {
    key_bar = KeyBar{};
}

uint8_t key_label_glyph(uint8_t c) {
    for (const auto& g : control_glyphs)
        if (g.code == c) return g.glyph;
    return c;
}

void key_bar_switch(int32_t on) {
    if (values::error_is_pending()) return;
    ImageRecord* d = screen::dest_image();
    if (d == nullptr) return;
    const bool was_shown = key_bar.shown != 0;
    key_bar.shown = on ? 1 : 0;
    if (on) {
        draw(*d);
    } else if (was_shown) {
        const SavedPrint saved = save(*d);
        clear_bottom_row(*d);
        restore(*d, saved);
    }
}

void key_bar_redraw() {
    if (!key_bar.shown) return;
    if (ImageRecord* d = screen::dest_image()) draw(*d);
}

void key_list() {
    if (values::error_is_pending()) return;
    for (int32_t trap : listed_traps) {
        const int32_t key = trap <= BarKeys ? trap : trap - 19;  // 30 is F11
        const std::string head = "F" + std::to_string(key) + " ";
        uint8_t text[input::SoftKeyLength];
        const int32_t length = input::soft_key_get(trap, text);
        values::BasicString* line = values::string_new(int32_t(head.size()) + length, 1);
        std::copy(head.begin(), head.end(), line->text);
        for (int32_t i = 0; i < length; ++i)
            line->text[head.size() + size_t(i)] = key_label_glyph(text[i]);
        // Characters that a control code stands for print as their glyphs.
        print_switches.key_bar_drawing = 1;
        print_string(line, 1);
        print_switches.key_bar_drawing = 0;
    }
}

void key_define(int32_t n, const values::BasicString* text) {
    if (values::error_is_pending()) return;
    if (is_function_key(n)) {
        input::soft_key_set(n, text->text, text->length);
        if (n <= BarKeys) key_bar_redraw();
        return;
    }
    if (n >= 15 && n <= 25 && text->length == 2) {
        input::user_key_define(n, text->text[0], text->text[1]);
        return;
    }
    runtime::error_raise(5);
}

}  // namespace console
