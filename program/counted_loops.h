// FOR ... NEXT as a counted loop, for a loop whose variable nothing but the loop itself
// assigns while it runs (the translator sees to that): NEXT adds a whole step to a 64-bit
// counter and compares it with the limit rounded to a whole bound, where for_loops.h converts
// through double and reads the variable back on every pass. The values are the same; a loop
// whose start, limit or step allow no such counter runs every pass as for_loops.h does.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>

#include "program/for_loops.h"

namespace program {

// One per counted FOR statement: a local of the routine.
struct CountedFor {
    // The loop as for_loops.h runs it: its first pass always, and every pass when `counted`
    // is 0.
    ForControl control;
    // The counter the last pass gave a SINGLE or DOUBLE variable (an INTEGER or LONG
    // variable holds it itself).
    int64_t count;
    int64_t step;
    // The last counter that makes a pass: the limit rounded toward the start, and within
    // an INTEGER's or LONG's range, where a counter past it could not be given to the
    // variable anyway.
    int64_t bound;
    uint8_t counted;
};

// The first counter past `limit` for a counter moving by whole steps in the direction of
// `negative`, one past [low, high] at most.
inline int64_t counted_bound(double limit, bool negative, double low, double high) {
    if (negative) {
        const double b = std::ceil(limit);
        return !(b >= low) ? int64_t(low) : b > high + 1 ? int64_t(high) + 1 : int64_t(b);
    }
    const double b = std::floor(limit);
    return !(b <= high) ? int64_t(high) : b < low - 1 ? int64_t(low) - 1 : int64_t(b);
}

// FOR: start, limit and step, taken as for_start takes them.
inline void counted_start(CountedFor& c, long double first, long double last, long double step) {
    for_start(c.control, first, last, step);
}

// The first pass, as for_pass makes it: true to run the body. The loop counts from there
// when the step is whole and no error was pending at the start, and for a SINGLE or DOUBLE
// variable when the start is whole and start, limit plus step are below 2^24 (SINGLE) or
// 2^51 (DOUBLE) in size: every counter up to the one past the limit is then whole and held
// exactly by the variable, as the double counter of for_loops.h is.
template <typename T>
inline bool counted_first(CountedFor& c, T& variable) {
    ForControl& g = c.control;
    c.counted = 0;
    const bool pending = g.skip_test;
    if (!for_pass(g, variable)) return false;
    if (pending || !g.whole_step) return true;
    c.step = int64_t(g.step);
    if constexpr (std::is_integral_v<T>) {
        c.bound = counted_bound(g.end, g.negative_step, double(std::numeric_limits<T>::min()),
                                double(std::numeric_limits<T>::max()));
    } else {
        constexpr double Exact = std::is_same_v<T, float> ? 16777216.0 : 2251799813685248.0;
        if (!(std::fabs(g.counter) < Exact && std::fabs(g.end) + std::fabs(g.step) < Exact &&
              g.counter == std::trunc(g.counter)))
            return true;
        c.count = int64_t(g.counter);
        c.bound = counted_bound(g.end, g.negative_step, -Exact, Exact);
    }
    c.counted = 1;
    return true;
}

// NEXT and the pass after it: true to run the body again. The counter past the limit is
// given to the variable as for_pass gives it (error 6 when it does not fit, the variable
// unchanged), and ends the loop.
template <typename T>
inline bool counted_next(CountedFor& c, T& variable) {
    if (c.counted) [[likely]] {
        int64_t n;
        if constexpr (std::is_integral_v<T>)
            n = int64_t(variable) + c.step;
        else
            n = c.count + c.step;
        if (c.control.negative_step ? n >= c.bound : n <= c.bound) [[likely]] {
            c.count = n;
            variable = T(n);
            return true;
        }
        double held;
        for_assign(variable, double(n), held);
        return false;
    }
    for_next(c.control, variable);
    return for_pass(c.control, variable);
}

}  // namespace program
