// Alpha blending tables for the 32-bit pixel writer.
#include "screen/blend_tables.h"

#include <memory>
#include <new>

namespace screen {

namespace {
struct BlendTables {
    std::unique_ptr<uint8_t[]> blend;
    std::unique_ptr<uint8_t[]> alpha;
};
BlendTables blend_tables;
}  // namespace

const uint8_t* blend_table() {
    blend_tables_build();
    return blend_tables.blend.get();
}
const uint8_t* alpha_table() {
    blend_tables_build();
    return blend_tables.alpha.get();
}

void blend_tables_reset() {
    blend_tables.blend.reset();
    blend_tables.alpha.reset();
}

// Both blends are exactly k / 255 for an integer k (k = a n + (255 - a) o, and
// 255^2 - (255 - a)(255 - b)), so a value is never closer to a half than 1/510 and can never
// be a tie. Single-precision evaluation is off by less than 1e-4 at these magnitudes, so
// rounding it gives the same integer as rounding the exact quotient: (k + 127) / 255 in
// integers, which the compiler turns into a multiply and a shift and vectorises.
bool blend_tables_build() {
    if (blend_tables.blend) return true;
    std::unique_ptr<uint8_t[]> blend(new (std::nothrow) uint8_t[BlendTableBytes]);
    std::unique_ptr<uint8_t[]> alpha(new (std::nothrow) uint8_t[AlphaTableBytes]);
    if (!blend || !alpha) return false;
    for (uint32_t a = 0; a < 256; ++a) {
        for (uint32_t n = 0; n < 256; ++n) {
            uint8_t* row = &blend[(a << 16) | (n << 8)];
            const uint32_t drawn = a * n + 127;
            for (uint32_t o = 0; o < 256; ++o) row[o] = uint8_t((drawn + (255 - a) * o) / 255);
        }
    }
    for (uint32_t a = 0; a < 256; ++a) {
        for (uint32_t b = 0; b < 256; ++b) {
            const uint32_t k = 255 * 255 - (255 - a) * (255 - b);
            alpha[(a << 8) | b] = uint8_t((k + 127) / 255);
        }
    }
    blend_tables.blend = std::move(blend);
    blend_tables.alpha = std::move(alpha);
    return true;
}

}  // namespace screen
