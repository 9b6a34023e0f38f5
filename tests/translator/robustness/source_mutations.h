// Damaged BASIC sources for the robustness test: mutations of real programs (tokens deleted,
// duplicated, swapped or replaced, random bytes, truncations, lines moved, deep nesting)
// and random token soup. The same seed gives the same sources on every machine.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace robustness {

// The source cut into tokens the way a reader of BASIC would roughly see them: words with
// their suffixes, numbers, quoted strings, runs of blanks, line ends and single marks.
// Joined again they give the source back.
std::vector<std::string> rough_tokens(const std::string& source);

class SourceMutations {
public:
    explicit SourceMutations(uint64_t seed) : rng_(seed) {}

    // One to four mutations of `source`.
    std::string mutate(const std::string& source);
    // Lines of random words, marks, numbers and strings.
    std::string random_source();

private:
    uint64_t below(uint64_t n) { return n == 0 ? 0 : rng_() % n; }
    const std::string& random_word();
    std::string mutate_once(const std::string& source);

    std::mt19937_64 rng_;
};

}  // namespace robustness
