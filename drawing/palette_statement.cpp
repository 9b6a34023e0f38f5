// PALETTE and PALETTE USING: the colour shown for an attribute. Screens of 16 colours or
// fewer take the 64 colours of the EGA (two bits a component: bits 0 and 3 blue, 1 and 4
// green, 2 and 5 red); screens 11, 12 and 13 take VGA colours, 65536 * blue + 256 * green +
// red with components of 6 bits. Screen 10's attributes take its blink codes 0 to 8. The
// change shows at once on everything the screen has drawn.
#include <cstring>

#include "drawing/drawing.h"
#include "drawing/private/canvas.h"
#include "runtime/errors.h"
#include "screen/image_store.h"
#include "screen/palettes.h"
#include "values/arithmetic.h"

namespace drawing {

namespace {

enum class ColourSpace { Ega, Vga, Mode10, Truecolour };

ColourSpace space_of(const ImageRecord& r) {
    if (r.bytes_per_pixel == 4) return ColourSpace::Truecolour;
    switch (r.mode) {
        case 10:
            return ColourSpace::Mode10;
        case 11:
        case 12:
        case 13:
        case 256:
            return ColourSpace::Vga;
    }
    return ColourSpace::Ega;
}

// Attributes a screen can show: its colour range; the text screen's 16.
int32_t attributes_of(const ImageRecord& r) {
    if (r.is_text) return 16;
    return r.bits_per_pixel >= 8 ? 256 : int32_t(r.colour_mask) + 1;
}

uint8_t widen6(uint32_t v) {
    return uint8_t((v * 255 + 31) / 63);
}

// The palette entry for a colour of the screen's space; false when out of range.
bool entry_of(ColourSpace s, int64_t colour, uint32_t& out) {
    switch (s) {
        case ColourSpace::Ega:
            if (colour < 0 || colour > 63) return false;
            out = screen::palettes.palette_64[colour];
            return true;
        case ColourSpace::Vga: {
            if (colour < 0 || colour > 0x3F3F3F || (colour & 0xC0C0C0)) return false;
            const uint32_t red = uint32_t(colour) & 63, green = (uint32_t(colour) >> 8) & 63,
                           blue = (uint32_t(colour) >> 16) & 63;
            out = 0xFF000000u | (uint32_t(widen6(red)) << 16) | (uint32_t(widen6(green)) << 8) |
                  widen6(blue);
            return true;
        }
        case ColourSpace::Mode10:
            // Frame production reads the blink code from entries 4 to 7.
            if (colour < 0 || colour > 8) return false;
            out = uint32_t(colour);
            return true;
        case ColourSpace::Truecolour:
            return false;
    }
    return false;
}

// The palette page 0 shares with every page of the screen.
uint32_t* target_palette(ImageRecord*& r) {
    if (values::error_is_pending()) return nullptr;
    r = screen::dest_image();
    if (r == nullptr || r->palette == nullptr || space_of(*r) == ColourSpace::Truecolour) {
        if (r != nullptr) runtime::error_raise(5);
        return nullptr;
    }
    return r->palette;
}

void set_entry(ImageRecord& r, uint32_t* palette, int32_t attribute, uint32_t entry) {
    const int32_t index = space_of(r) == ColourSpace::Mode10 ? attribute + 4 : attribute;
    runtime::shared_store(&palette[index], entry);
}

}  // namespace

void palette(int32_t attribute, int32_t colour, int32_t present) {
    ImageRecord* r;
    uint32_t* p = target_palette(r);
    if (p == nullptr) return;
    if (!(present & 1)) {
        uint32_t defaults[256];
        ImageRecord copy = *r;
        copy.palette = defaults;
        std::memset(defaults, 0, sizeof defaults);
        screen::default_palette(copy);
        for (int32_t i = 0; i < 256; ++i) runtime::shared_store(&p[i], defaults[i]);
        return;
    }
    uint32_t entry;
    if (attribute < 0 || attribute >= attributes_of(*r) || !entry_of(space_of(*r), colour, entry)) {
        runtime::error_raise(5);
        return;
    }
    set_entry(*r, p, attribute, entry);
}

void palette_using(Bytes array, int32_t element_bytes) {
    ImageRecord* r;
    uint32_t* p = target_palette(r);
    if (p == nullptr) return;
    const int32_t n = attributes_of(*r);
    if (array.data == nullptr || (element_bytes != 2 && element_bytes != 4) ||
        array.size < int64_t(n) * element_bytes) {
        runtime::error_raise(5);
        return;
    }
    auto colour_at = [&](int32_t i) -> int64_t {
        if (element_bytes == 2) {
            int16_t v;
            std::memcpy(&v, array.data + i * 2, 2);
            return v;
        }
        int32_t v;
        std::memcpy(&v, array.data + i * 4, 4);
        return v;
    };
    // Every value is checked before any entry changes.
    for (int32_t i = 0; i < n; ++i) {
        uint32_t entry;
        const int64_t c = colour_at(i);
        if (c != -1 && !entry_of(space_of(*r), c, entry)) {
            runtime::error_raise(5);
            return;
        }
    }
    for (int32_t i = 0; i < n; ++i) {
        uint32_t entry;
        const int64_t c = colour_at(i);
        if (c != -1 && entry_of(space_of(*r), c, entry)) set_entry(*r, p, i, entry);
    }
}

}  // namespace drawing
