// COLOR: the colours later output is written in.
#include <initializer_list>
#include <utility>

#include "console/text_screen.h"
#include "runtime/errors.h"
#include "runtime/low_memory.h"
#include "screen/image_store.h"
#include "screen/palettes.h"
#include "values/arithmetic.h"

namespace console {

namespace {

constexpr int32_t TextForegrounds = 32;  // 16 colours, and the same 16 blinking
constexpr int32_t TextBackgrounds = 16;
constexpr int32_t BorderColours = 16;

constexpr int32_t CgaArgumentLimit = 255;
constexpr uint32_t CgaColourBits = 15;  // the colour-select register's background field

// SCREEN 1: COLOR [background] [, [palette] [, override]] sets the colours of the shared
// palette the way the CGA's colour-select register does, and leaves the drawing colours
// alone. The background is the colour of attribute 0, a text colour; the lowest bit of the
// palette picks the colours of attributes 1 to 3; an override stands in for the palette.
void cga_colour_select(screen::ImageRecord& d, int32_t background, int32_t palette,
                       int32_t override, int32_t present) {
    auto given = [present](int32_t bit) { return (present & bit) != 0; };
    for (const auto& [value, bit] :
         {std::pair{background, ColorForeground}, std::pair{palette, ColorBackground},
          std::pair{override, ColorBorder}})
        if (given(bit) && (value < 0 || value > CgaArgumentLimit)) {
            runtime::error_raise(5);
            return;
        }
    if (d.palette == nullptr) return;
    const uint32_t* text_colours = screen::palettes.palette_256;
    if (given(ColorForeground))
        runtime::shared_store(&d.palette[0], text_colours[uint32_t(background) & CgaColourBits]);
    if (!given(ColorBackground) && !given(ColorBorder)) return;
    const int32_t set = (given(ColorBorder) ? override : palette) & 1;
    for (int32_t i = 0; i < 3; ++i)
        runtime::shared_store(&d.palette[1 + i], text_colours[screen::CgaPalettes[set][i]]);
}

}  // namespace

void color(int32_t foreground, int32_t background, int32_t border, int32_t present) {
    if (values::error_is_pending()) return;
    screen::ImageRecord* d = screen::dest_image();
    if (d == nullptr) return;
    if (!d->is_text && d->mode == 1) {
        cga_colour_select(*d, foreground, background, border, present);
        return;
    }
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
