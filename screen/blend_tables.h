// The lookup tables of alpha blending for 32-bit images, built when first asked for: 16 MiB
// that a program which never blends (most text programs, although start-up makes 32-bit
// pictures) should not pay for in memory or start-up time. Program thread only.
#pragma once

#include <cstdint>

namespace screen {

inline constexpr int32_t BlendTableBytes = 256 * 256 * 256;
inline constexpr int32_t AlphaTableBytes = 256 * 256;

// blend[a x 65536 + n x 256 + o] = x n + (1 - x) o with x = a / 255: component n drawn with
// alpha a over component o. alpha[a x 256 + b] = (1 - (1 - a/255)(1 - b/255)) x 255: the
// alpha of a drawn over b. Every value rounded to the nearest integer, ties to even.
// Built by the first call; null when memory is short.
const uint8_t* blend_table();
const uint8_t* alpha_table();

// Builds both tables unless they exist; false when memory is short.
bool blend_tables_build();

// Frees them (tests).
void blend_tables_reset();

}  // namespace screen
