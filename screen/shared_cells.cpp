// Race-free bulk writes into shared cell and pixel memory.
#include "screen/shared_cells.h"

#include <cstring>

#include "runtime/low_memory.h"

namespace screen {

namespace {

template <typename T>
void move_words(uint8_t* dst, const uint8_t* src, size_t bytes) {
    const size_t n = bytes / sizeof(T);
    T* d = reinterpret_cast<T*>(dst);
    const T* s = reinterpret_cast<const T*>(src);
    // The source is only written by this thread, so plain reads of it are safe.
    if (dst <= src) {
        for (size_t i = 0; i < n; ++i) runtime::shared_store(&d[i], s[i]);
    } else {
        for (size_t i = n; i-- > 0;) runtime::shared_store(&d[i], s[i]);
    }
}

}  // namespace

void shared_move(uint8_t* dst, const uint8_t* src, size_t bytes) {
    const uintptr_t alignment = uintptr_t(dst) | uintptr_t(src) | bytes;
    if ((alignment & 7) == 0) {
        move_words<uint64_t>(dst, src, bytes);
    } else if ((alignment & 1) == 0) {
        move_words<uint16_t>(dst, src, bytes);
    } else {
        move_words<uint8_t>(dst, src, bytes);
    }
}

void shared_fill16(uint8_t* dst, uint16_t value, size_t count) {
    uint16_t* d = reinterpret_cast<uint16_t*>(dst);
    for (size_t i = 0; i < count; ++i) runtime::shared_store(&d[i], value);
}

void shared_fill8(uint8_t* dst, uint8_t value, size_t bytes) {
    for (size_t i = 0; i < bytes; ++i) runtime::shared_store(&dst[i], value);
}

}  // namespace screen
