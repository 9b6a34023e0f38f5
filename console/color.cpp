// COLOR: the colours later output is written in.
#include "console/text_screen.h"
#include "runtime/errors.h"
#include "screen/image_store.h"
#include "values/arithmetic.h"

namespace console {

namespace {

constexpr int32_t TextForegrounds = 32;  // 16 colours, and the same 16 blinking
constexpr int32_t TextBackgrounds = 16;
constexpr int32_t BorderColours = 16;

}  // namespace

void color(int32_t foreground, int32_t background, int32_t border, int32_t present) {
    if (values::error_is_pending()) return;
    screen::ImageRecord* d = screen::dest_image();
    if (d == nullptr) return;
    auto given = [present](int32_t bit) { return (present & bit) != 0; };
    // A 32-bit image takes any 32-bit colour (a LONG argument's bits); a palette image the
    // indices of its colour range.
    auto in_range = [d](int32_t value, int64_t text_count) {
        if (d->is_text) return value >= 0 && value < text_count;
        return d->bits_per_pixel >= 32 || (value >= 0 && uint32_t(value) <= d->colour_mask);
    };
    const bool accepted = (!given(ColorForeground) || in_range(foreground, TextForegrounds)) &&
                          (!given(ColorBackground) || in_range(background, TextBackgrounds)) &&
                          (!given(ColorBorder) || !d->is_text || in_range(border, BorderColours));
    if (!accepted) {
        runtime::error_raise(5);
        return;
    }
    if (given(ColorForeground)) {
        d->foreground = uint32_t(foreground);
        d->draw_colour = d->foreground;
    }
    // A text cell keeps three background bits: 8 to 15 show as 0 to 7.
    if (given(ColorBackground)) d->background = uint32_t(background) & (d->is_text ? 7u : ~0u);
}

}  // namespace console
