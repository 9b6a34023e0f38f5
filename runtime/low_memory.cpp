// Storage of the low memory image.
#include "runtime/low_memory.h"

#include <cstring>

namespace runtime {

namespace {
// Rounded up to whole 8-byte words so bulk atomic copies never run past the end.
alignas(64) uint8_t low_memory_bytes[(LowMemorySize + 7) / 8 * 8];
}  // namespace

uint8_t* low_memory() { return low_memory_bytes; }

void low_memory_clear() {
    // Called only while no other thread runs (start-up, test set-up).
    std::memset(low_memory_bytes, 0, sizeof low_memory_bytes);
}

}  // namespace runtime
