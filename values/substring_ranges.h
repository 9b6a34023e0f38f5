// Which characters LEFT$, RIGHT$ and MID$ take, shared by the functions that make a string
// of them and those that read them in place.
#pragma once

#include <cstdint>

namespace values {

struct SubstringRange {
    int32_t offset;  // from the first character
    int32_t count;
};

inline int32_t clamp_count(int32_t count, int32_t length) {
    if (count > length) count = length;
    return count < 0 ? 0 : count;
}

inline SubstringRange left_range(int32_t length, int32_t count) {
    return {0, clamp_count(count, length)};
}

inline SubstringRange right_range(int32_t length, int32_t count) {
    const int32_t n = clamp_count(count, length);
    return {length - n, n};
}

// MID$(s, start [, count]) of a string of `length` characters; count used only when
// `count_given` is non-zero.
inline SubstringRange mid_range(int32_t length, int32_t start, int32_t count, int32_t count_given) {
    int64_t first = start;  // 64-bit: start + count must not overflow
    int64_t n = count;
    if (count_given) {
        if (first < 1) {
            n += first - 1;
            first = 1;
        }
        if (n <= 0 || first > length) {
            first = 1;
            n = 0;
        } else if (first + n > length) {
            n = length - first + 1;
        }
    } else {
        if (first < 1) first = 1;
        n = length - first + 1;
        if (n <= 0) {
            first = 1;
            n = 0;
        }
    }
    return {int32_t(first - 1), int32_t(n)};
}

}  // namespace values
