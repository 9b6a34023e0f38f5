// INPUT's cursor on graphics images.
#include "console/editor_cursor.h"

#include "runtime/low_memory.h"
#include "screen/fonts.h"

namespace console {

namespace {

using screen::ImageRecord;

// The blinking cursor is shown while bit 9 of the millisecond clock is set: about a
// second's cycle, half on, half off.
constexpr int64_t BlinkBit = 1 << 9;

bool loaded_font(const ImageRecord& image) {
    return screen::glyph_pixels(image.font, 0) == nullptr;
}

// Loaded fonts and the 256-colour and 32-bit images get a thin blinking cursor; the
// other graphics images a steady block one character cell wide.
bool thin_and_blinking(const ImageRecord& image) {
    return loaded_font(image) || image.bits_per_pixel >= 8;
}

// The value a pixel is combined with: the foreground colour, without the alpha of a 32-bit
// image (the cursor changes the colour, not the coverage).
uint32_t cursor_mask(const ImageRecord& image) {
    return image.bytes_per_pixel == 4 ? image.foreground & 0x00FFFFFF
                                      : image.foreground & image.colour_mask;
}

// Combines the cursor's rectangle with its mask. The image may be on show, so pixels are
// written with relaxed atomic stores.
void toggle(const EditorCursor& cursor, ImageRecord& image) {
    for (int32_t y = cursor.y; y < cursor.y + cursor.height; ++y) {
        if (y < 0 || y >= image.height) continue;
        for (int32_t x = cursor.x; x < cursor.x + cursor.width; ++x) {
            if (x < 0 || x >= image.width) continue;
            const size_t index = size_t(y) * image.width + x;
            if (image.bytes_per_pixel == 4) {
                uint32_t* pixel = reinterpret_cast<uint32_t*>(image.pixels) + index;
                runtime::shared_store(pixel, *pixel ^ cursor.mask);
            } else {
                uint8_t* pixel = image.pixels + index;
                runtime::shared_store(pixel, uint8_t(*pixel ^ cursor.mask));
            }
        }
    }
}

void draw(EditorCursor& cursor, ImageRecord& image) {
    const int32_t cell_width = screen::font_width(image.font);
    const int32_t cell_height = screen::font_height(image.font);
    const int32_t height = cell_height > 0 ? cell_height : 1;
    cursor.x = cell_width > 0 ? (image.cursor_column - 1) * cell_width : image.cursor_column - 1;
    cursor.y = (image.cursor_row - 1) * height;
    cursor.width = thin_and_blinking(image) || cell_width == 0 ? 1 : cell_width;
    cursor.height = height;
    cursor.mask = cursor_mask(image);
    toggle(cursor, image);
    cursor.drawn = true;
}

}  // namespace

int32_t editor_cursor_wait(EditorCursor& cursor, ImageRecord& image, int64_t now_ms) {
    if (image.is_text) return EditorCursorSteady;  // frame production draws the text cursor
    bool shown = true;
    int32_t unchanged_ms = EditorCursorSteady;
    if (thin_and_blinking(image)) {
        shown = (now_ms & BlinkBit) != 0;
        unchanged_ms = int32_t(BlinkBit - (now_ms & (BlinkBit - 1)));
    }
    if (shown && !cursor.drawn) draw(cursor, image);
    if (!shown) editor_cursor_hide(cursor, image);
    return unchanged_ms;
}

void editor_cursor_hide(EditorCursor& cursor, ImageRecord& image) {
    if (!cursor.drawn) return;
    toggle(cursor, image);
    cursor.drawn = false;
}

}  // namespace console
