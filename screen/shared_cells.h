// Bulk writes into cells and pixels that frame production may read at the same time: every
// store is a relaxed atomic store (the reader loads with runtime::shared_load), so copies,
// scrolls and fills of the displayed page stay free of data races.
#pragma once

#include <cstddef>
#include <cstdint>

namespace screen {

// Copies `bytes` bytes; the ranges may overlap (moves forward or backward as needed).
void shared_move(uint8_t* dst, const uint8_t* src, size_t bytes);

// Writes `count` 16-bit values (text cells) from dst, which is 2-byte aligned.
void shared_fill16(uint8_t* dst, uint16_t value, size_t count);

// Writes `bytes` copies of a byte.
void shared_fill8(uint8_t* dst, uint8_t value, size_t bytes);

}  // namespace screen
