// Font metrics, the built-in glyph sets and the font statement.
#include "screen/fonts.h"

#include <cstring>

#include "runtime/errors.h"
#include "runtime/run_state.h"
#include "screen/display_sync.h"
#include "screen/font_glyphs.h"
#include "screen/image_store.h"

namespace screen {

// Zero from static initialisation, the same state fonts_reset restores.
Fonts fonts;

namespace {

struct BuiltinFont {
    int32_t handle;
    int32_t width;
    int32_t height;
};

// 14 is the 8x16 set without its top and bottom rows; 9, 15 and 17 draw 8, 14 and 16 at
// double width.
constexpr BuiltinFont BuiltinFonts[] = {{8, 8, 8},  {14, 8, 14},  {16, 8, 16},
                                        {9, 16, 8}, {15, 16, 14}, {17, 16, 16}};

// Handles 32 to 48 may be loaded fonts. Below 32, only the six BuiltinFonts handles are valid.
constexpr int32_t FirstLoadedFont = 32;

// Linear search over the six built-in entries.
bool builtin(int32_t font) {
    for (const BuiltinFont& f : BuiltinFonts) {
        if (f.handle == font) return true;
    }
    return false;
}

// Each row mask becomes 8 bytes, bit 7 first. For example, mask 0x81 gives 255, 0, 0, 0, 0, 0, 0,
// 255.
void expand_rows(const uint8_t* masks, int32_t rows, uint8_t* out) {
    for (int32_t r = 0; r < rows; ++r) {
        for (int32_t bit = 0; bit < 8; ++bit) {
            out[r * 8 + bit] = (masks[r] & (0x80 >> bit)) ? 255 : 0;
        }
    }
}

}  // namespace

// Also nulls every object pointer, so no handle is a loaded font until the loader fills one in.
void fonts_reset() {
    std::memset(&fonts, 0, sizeof fonts);
}

// Only the six built-in handles get metrics. Every other handle keeps width and height 0, which
// font_width and font_height report.
void font_metrics_init() {
    for (const BuiltinFont& f : BuiltinFonts) {
        fonts.width[f.handle] = f.width;
        fonts.height[f.handle] = f.height;
        fonts.flags[f.handle] = FontMonospace;
    }
}

// Glyph c of the 8x8 set lands at byte c x 64, and of the 8x16 set at byte c x 128, matching
// glyph_pixels.
void glyphs_init() {
    for (int32_t c = 0; c < 256; ++c) {
        expand_rows(glyph_rows_8x8[c], 8, &fonts.font_8x8[c * 64]);
        expand_rows(glyph_rows_8x16[c], 16, &fonts.font_8x16[c * 128]);
    }
    std::memcpy(fonts.code_page_table, code_page_437, sizeof fonts.code_page_table);
}

bool font_valid(int32_t font) {
    if (builtin(font)) return true;
    return font >= FirstLoadedFont && font < FontHandleCount && fonts.object[font] != nullptr;
}

// Out-of-range handles return 0. An in-range handle that was never set also reads 0 from the
// zeroed table.
int32_t font_height(int32_t font) {
    return font >= 0 && font < FontHandleCount ? fonts.height[font] : 0;
}

int32_t font_width(int32_t font) {
    return font >= 0 && font < FontHandleCount ? fonts.width[font] : 0;
}

// A fixed cell width wins. Only a font whose width is 0 (proportional) asks its object, and a
// negative answer is clamped to 0.
int32_t glyph_advance(int32_t font, uint32_t code) {
    const int32_t width = font_width(font);
    if (width > 0) return width;
    const LoadedFont* loaded = font >= 0 && font < FontHandleCount ? fonts.object[font] : nullptr;
    if (loaded == nullptr || loaded->advance == nullptr) return 0;
    const int32_t advance = loaded->advance(*loaded, code);
    return advance > 0 ? advance : 0;
}

int32_t character_bytes(int32_t font) {
    const bool wide = font >= 0 && font < FontHandleCount && (fonts.flags[font] & FontUnicode);
    return wide ? 4 : 1;
}

// The lowest code whose table entry matches wins. An unmatched value gives '?' (63).
uint8_t code_page_code(uint32_t unicode) {
    // From 1: code 0 also shows a space, and a space should come back as 32.
    for (int32_t c = 1; c < 256; ++c) {
        if (fonts.code_page_table[c] == unicode) return uint8_t(c);
    }
    return '?';
}

// Fonts 14 and 15 start 8 bytes (one row) into the 8x16 glyph, so their 14 rows are rows 1 to 14
// of the 8x16 glyph. For example, code 65 starts at byte 65 x 128 + 8 = 8328.
const uint8_t* glyph_pixels(int32_t font, uint8_t code) {
    switch (font) {
        case 8:
        case 9:
            return &fonts.font_8x8[code * 64];
        case 14:
        case 15:
            return &fonts.font_8x16[code * 128 + 8];
        case 16:
        case 17:
            return &fonts.font_8x16[code * 128];
        default:
            return nullptr;
    }
}

bool font_doubled(int32_t font) {
    return font == 9 || font == 15 || font == 17;
}

// Returns at once while an error is pending. A slot of 0 means resolve_handle has already raised
// its error. A text image needs a monospace font, or error 5.
void font_set(int32_t font, int32_t handle, int32_t handle_given) {
    if (runtime::run_state.error_code.load() != 0) return;
    const int32_t slot = handle_given ? resolve_handle(handle) : image_store.dest_slot;
    if (slot == 0) return;
    if (!font_valid(font)) {
        runtime::error_raise(258);
        return;
    }
    ImageRecord& r = *image_at(slot);
    if (r.is_text && !(fonts.flags[font] & FontMonospace)) {
        runtime::error_raise(5);
        return;
    }
    if (r.is_text && (r.flags & ImageScreenPage)) {
        // Every page of the text screen changes cell size together; frame production must
        // not draw a page while its font changes under it.
        pause_frame_production();
        // Cleared so the next frame is drawn in full rather than compared with saved copies made
        // under the old cell size.
        display_sync.frame_compare_valid.store(0, std::memory_order_release);
        // Slots of 0 are pages not yet made, and are skipped. Only the font field changes here;
        // cursor and window are left as they are.
        for (int32_t p = 0; p < image_store.page_count; ++p) {
            if (image_store.pages[p] != 0) image_at(image_store.pages[p])->font = font;
        }
        // Called whether or not a pause was requested; storing 0 when production was never paused
        // leaves it running.
        resume_frame_production();
        return;
    }
    // Any other image gets the font together with a reset cursor and text window.
    image_set_font(font, r);
}

}  // namespace screen
