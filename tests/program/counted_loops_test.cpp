// The counted FOR loop against the general one of for_loops.h, which keeps today's rules:
// the same passes, the same value after the loop and the same error, over starts, limits and
// steps at each type's edges, fractional ones included.
#include "program/counted_loops.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <vector>

#include "runtime/run_state.h"

namespace {

using runtime::run_state;

// Passes beyond this many are not run: a zero step or a loop across a type's range.
constexpr size_t MaxPasses = 40;

struct Outcome {
    std::vector<uint64_t> passes;  // the variable's bits in each pass, as a double
    uint64_t after = 0;
    int32_t error = 0;
    bool counted = false;
};

template <typename T>
uint64_t bits(T v) {
    return std::bit_cast<uint64_t>(double(v));
}

template <typename T>
Outcome general(long double first, long double last, long double step) {
    runtime::run_state_reset();
    Outcome o;
    T v = 7;
    program::ForControl c{};
    program::for_start(c, first, last, step);
    while (program::for_pass(c, v)) {
        o.passes.push_back(bits(v));
        if (o.passes.size() == MaxPasses) break;
        program::for_next(c, v);
    }
    o.after = bits(v);
    o.error = run_state.error_code;
    runtime::run_state_reset();
    return o;
}

template <typename T>
Outcome counted(long double first, long double last, long double step) {
    runtime::run_state_reset();
    Outcome o;
    T v = 7;
    program::CountedFor c{};
    program::counted_start(c, first, last, step);
    if (program::counted_first(c, v)) {
        do {
            o.passes.push_back(bits(v));
            if (o.passes.size() == MaxPasses) break;
        } while (program::counted_next(c, v));
    }
    o.after = bits(v);
    o.error = run_state.error_code;
    o.counted = c.counted != 0;
    runtime::run_state_reset();
    return o;
}

// Every start and limit near each edge (whole, and a quarter and a half off it) with steps
// whole and fractional, up and down, and zero.
template <typename T>
void agree_near(const std::vector<double>& edges) {
    const double offsets[] = {0, 0.5, -0.5, 0.25, -0.25};
    const double steps[] = {1, -1, 2, -2, 3, -3, 0, 0.5, -1.5, 70000};
    for (double a : edges)
        for (double b : edges)
            for (double fa : offsets)
                for (double fb : offsets)
                    for (double s : steps) {
                        const long double first = a + fa, last = b + fb;
                        const Outcome g = general<T>(first, last, s);
                        const Outcome c = counted<T>(first, last, s);
                        const auto where = [&] {
                            return testing::Message()
                                   << double(first) << " TO " << double(last) << " STEP " << s;
                        };
                        EXPECT_EQ(c.passes, g.passes) << where();
                        EXPECT_EQ(c.after, g.after) << where();
                        EXPECT_EQ(c.error, g.error) << where();
                    }
}

TEST(CountedLoops, GiveTheGeneralLoopsPassesValueAfterAndErrors) {
    agree_near<int16_t>({-32768, -32767, -32766, -2, -1, 0, 1, 2, 32765, 32766, 32767});
    agree_near<int32_t>({-2147483648.0, -2147483647.0, -1, 0, 1, 2147483646.0, 2147483647.0});
    agree_near<float>(
        {-16777216.0, -16777215.0, -1, 0, 1, 16777213.0, 16777214.0, 16777215.0, 16777216.0});
    agree_near<double>({-2251799813685248.0, -2251799813685247.0, -1, 0, 1, 2251799813685246.0,
                        2251799813685247.0, 2251799813685248.0});
}

// The cases above must take the counted path where it applies, and leave it where the
// counters would not all be held exactly or the step is not whole.
TEST(CountedLoops, CountOnlyWhereEveryCounterIsWholeAndExact) {
    EXPECT_TRUE(counted<int16_t>(32765, 32767, 1).counted);
    EXPECT_TRUE(counted<int16_t>(1.5, 3, 1).counted);  // the first pass rounds; NEXT counts
    EXPECT_TRUE(counted<int32_t>(2147483640.0, 2147483647.0, 3).counted);
    EXPECT_TRUE(counted<float>(16777212, 16777214, 1).counted);
    EXPECT_TRUE(counted<double>(-2, 2, 2).counted);
    EXPECT_FALSE(counted<int16_t>(1, 3, 0.5).counted);
    EXPECT_FALSE(counted<float>(16777212, 16777215, 1).counted);  // 2^24 is reached
    EXPECT_FALSE(counted<float>(1.5, 3, 1).counted);
    EXPECT_FALSE(counted<double>(2251799813685247.0, 2251799813685248.0, 1).counted);
}

}  // namespace
