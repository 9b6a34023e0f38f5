// Differential check of number-to-text: the production form against the printf-based
// reference form, byte for byte.
//   number-text-diff single [first last]   every SINGLE bit pattern in [first, last]
//   number-text-diff double COUNT [SEED]   COUNT weighted random DOUBLE patterns
// Prints progress to stderr and every difference (up to 50) to stdout; exit code 1 on any.
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "number_text_patterns.h"
#include "values/number_text.h"
#include "values/number_text_reference.h"

namespace {

// Counts mismatches over the whole run. Each runner returns 1 when it is nonzero, and compare
// prints only the first 50 of them.
uint64_t differences = 0;

// The constant `sizeof(T) == 4` picks the SINGLE formatters at compile time and anything else the
// DOUBLE ones. `bits` comes in separately so a report shows the exact pattern, which `%.17g` alone
// cannot show for NaN payloads.
template <typename T>
void compare(T x, uint64_t bits, bool (*)(T) = nullptr) {
    char fast[values::NumberTextMax], slow[values::NumberTextMax];
    size_t fast_length, slow_length;
    if constexpr (sizeof(T) == 4) {
        fast_length = values::format_single(x, fast);
        slow_length = values::format_single_reference(x, slow);
    } else {
        fast_length = values::format_double(x, fast);
        slow_length = values::format_double_reference(x, slow);
    }
    // A match needs equal lengths and equal bytes, so a text that is a prefix of the other still
    // counts as a difference.
    if (fast_length == slow_length && std::memcmp(fast, slow, fast_length) == 0) return;
    if (++differences <= 50)
        std::printf("DIFF bits %016" PRIx64
                    " value %.17g: production \"%.*s\" reference \"%.*s\"\n",
                    bits, double(x), int(fast_length), fast, int(slow_length), slow);
}

double seconds_since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

int run_single(uint64_t first, uint64_t last) {
    const auto start = std::chrono::steady_clock::now();
    // The loop ends by testing after the compare, so `last` itself is checked and first == last
    // checks one pattern.
    for (uint64_t bits = first;; ++bits) {
        float x;
        const uint32_t pattern = uint32_t(bits);
        std::memcpy(&x, &pattern, sizeof x);
        compare(x, bits);
        // The mask is 26 one bits, so progress appears at 0x3FFFFFF, 0x7FFFFFF and so on, 64 times
        // over all 2^32 patterns. At 25% done after 100 s, elapsed / done - elapsed gives 300 s
        // left.
        if ((bits & 0x3FFFFFF) == 0x3FFFFFF) {
            const double done = double(bits - first + 1) / double(last - first + 1);
            const double elapsed = seconds_since(start);
            std::fprintf(stderr,
                         "single: %08" PRIx64 " done, %.1f%%, %.0f s, about %.0f s left, %" PRIu64
                         " differences\n",
                         bits, 100 * done, elapsed, elapsed / done - elapsed, differences);
        }
        if (bits == last) break;
    }
    std::printf("single: %" PRIu64 " patterns from %08" PRIx64 " to %08" PRIx64 ", %" PRIu64
                " differences, %.0f s\n",
                last - first + 1, first, last, differences, seconds_since(start));
    return differences ? 1 : 0;
}

int run_double(uint64_t count, uint64_t seed) {
    const auto start = std::chrono::steady_clock::now();
    // A fixed seed makes a run repeatable, so a reported difference can be found again with the
    // same COUNT and SEED.
    std::mt19937_64 rng(seed);
    for (uint64_t i = 1; i <= count; ++i) {
        const double x = number_text_patterns::weighted_double(rng);
        uint64_t bits;
        std::memcpy(&bits, &x, sizeof bits);
        compare(x, bits);
        // Progress appears every 10 million patterns.
        if (i % 10000000 == 0)
            std::fprintf(stderr,
                         "double: %" PRIu64 " of %" PRIu64 ", %.0f s, %" PRIu64 " differences\n", i,
                         count, seconds_since(start), differences);
    }
    std::printf("double: %" PRIu64 " weighted random patterns (seed %" PRIu64 "), %" PRIu64
                " differences, %.0f s\n",
                count, seed, differences, seconds_since(start));
    return differences ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "single") {
        // Base 0 accepts hex with a 0x prefix, so a range like 0x7F800000 0x7FFFFFFF can be given
        // as printed in DIFF lines.
        const uint64_t first = argc > 2 ? std::strtoull(argv[2], nullptr, 0) : 0;
        // The default range covers every 32-bit pattern.
        const uint64_t last = argc > 3 ? std::strtoull(argv[3], nullptr, 0) : 0xFFFFFFFFu;
        return run_single(first, last);
    }
    if (mode == "double") {
        const uint64_t count = argc > 2 ? std::strtoull(argv[2], nullptr, 0) : 100000000;
        const uint64_t seed = argc > 3 ? std::strtoull(argv[3], nullptr, 0) : 1;
        return run_double(count, seed);
    }
    // Exit code 2 for bad usage keeps it apart from 1, which means differences were found.
    std::fprintf(stderr, "usage: number-text-diff single [first last] | double COUNT [SEED]\n");
    return 2;
}
