// DOUBLE bit patterns for checking number-to-text: random patterns weighted towards the
// places where the text changes shape (powers of ten at the notation window's edges, values
// whose 16th digit is 9 or whose digits tie, integers and short fractions).
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>

namespace number_text_patterns {

inline double from_bits(uint64_t bits) {
    double x;
    std::memcpy(&x, &bits, sizeof x);
    return x;
}

// Moves x by up to `spread` units in the last place either way.
inline double nudge(double x, std::mt19937_64& rng, int spread) {
    int steps = int(rng() % uint64_t(2 * spread + 1)) - spread;
    const double toward = steps < 0 ? -INFINITY : INFINITY;
    for (steps = std::abs(steps); steps > 0; --steps) x = std::nextafter(x, toward);
    return x;
}

// A decimal with `digits` significant digits, the last ones chosen to sit on a rounding edge.
inline double edge_decimal(std::mt19937_64& rng) {
    char text[64];
    const int digits = 14 + int(rng() % 5);  // 14 to 18
    int n = 0;
    text[n++] = char('1' + rng() % 9);
    text[n++] = '.';
    for (int i = 1; i < digits; ++i) text[n++] = char('0' + rng() % 10);
    switch (rng() % 4) {  // the tail: 9s, an exact 5, 0s, or random
        case 0:
            for (int i = 0; i < 3 && n - 2 - i > 0; ++i) text[n - 1 - i] = '9';
            break;
        case 1:
            text[n - 1] = '5';
            break;
        case 2:
            for (int i = 0; i < 3 && n - 2 - i > 0; ++i) text[n - 1 - i] = '0';
            break;
        default:
            break;
    }
    const int exponent = int(rng() % 48) - 24;  // around the window -18 .. 16 and a bit beyond
    std::snprintf(text + n, sizeof text - size_t(n), "e%d", exponent);
    return std::strtod(text, nullptr);
}

inline double weighted_double(std::mt19937_64& rng) {
    const uint64_t choice = rng() % 8;
    double x;
    switch (choice) {
        case 0:
        case 1:  // any pattern at all
            return from_bits(rng());
        case 2:
        case 3:  // at and next to the powers of ten where the notation switches
            x = std::pow(10.0, int(rng() % 50) - 25);
            x = nudge(x, rng, 40);
            break;
        case 4:
        case 5:  // on rounding edges of the 15th, 16th and 17th digit
            x = nudge(edge_decimal(rng), rng, 3);
            break;
        case 6:  // integers, up to and past 2^53
            x = double(rng() >> (rng() % 64));
            break;
        default:  // short binary and decimal fractions
            x = double(int64_t(rng() % 2000000) - 1000000) / std::pow(2.0, double(rng() % 40));
            if (rng() % 2)
                x = double(int64_t(rng() % 2000000)) / std::pow(10.0, double(rng() % 20));
            break;
    }
    return rng() % 2 ? -x : x;
}

}  // namespace number_text_patterns
