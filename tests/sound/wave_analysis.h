// Reads rendered audio back: the stretches of sound between silences, and where the square
// wave changes sign inside each, for checks against the note tables.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace sound_test {

struct Stretch {
    size_t first = 0;                  // first non-zero sample
    size_t last = 0;                   // last non-zero sample
    std::vector<size_t> sign_changes;  // index of the first sample of each new sign
};

// Stretches of non-zero samples; a run of `gap` or more zeros separates two.
inline std::vector<Stretch> stretches(const std::vector<int16_t>& s, size_t gap = 8) {
    std::vector<Stretch> out;
    size_t zeros = gap;
    int sign = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == 0) {
            ++zeros;
            continue;
        }
        const int now = s[i] > 0 ? 1 : -1;
        if (zeros >= gap) {
            out.push_back({i, i, {}});
        } else if (now != sign) {
            out.back().sign_changes.push_back(i);
        }
        out.back().last = i;
        sign = now;
        zeros = 0;
    }
    return out;
}

// The stretch sounds `hz` from sample `start` for `samples`, within a sample: it begins and
// ends there (the ramps' zero end points aside) and changes sign every half period of the
// ideal wave.
inline void expect_tone(const Stretch& st, double hz, size_t start, int64_t samples) {
    EXPECT_NEAR(double(st.first), double(start + 1), 1.0);
    EXPECT_NEAR(double(st.last), double(start + size_t(samples) - 2), 1.0);
    const double half_period = 44100.0 / (2 * hz);
    ASSERT_FALSE(st.sign_changes.empty());
    for (size_t k = 0; k < st.sign_changes.size(); ++k) {
        const double ideal = double(start) + double(k + 1) * half_period;
        ASSERT_NEAR(double(st.sign_changes[k]), ideal, 1.0) << "sign change " << k;
    }
    // Every half period inside the tone is there.
    EXPECT_NEAR(double(st.sign_changes.size()), std::floor((double(samples) - 2) / half_period),
                1.0);
}

}  // namespace sound_test
