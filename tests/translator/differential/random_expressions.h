// Random well-typed numeric expressions over INTEGER, LONG, SINGLE and DOUBLE literals and
// variables, each with the result the exact model gives it. The same seed gives the same
// cases on every machine (the generator is mt19937_64, read without library distributions).
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "tests/translator/differential/evaluator.h"

namespace differential {

// A store case first sets its variable to this, so a store that raises an error leaves it.
inline constexpr const char* StoreSentinel = "12321";

struct Case {
    NodePtr expression;
    // Store cases assign the expression to a variable of this type first, then take STR$ of
    // the variable; other cases take STR$ of the expression itself.
    bool store = false;
    NumType store_type = NumType::Integer;
    int error = 0;     // the error it must raise, or 0
    std::string text;  // else what STR$ must give
    // Some operator divides by zero.
    bool divides_by_zero = false;
    // Two operands of one operator raise different errors.
    bool order_dependent = false;
};

// What the cases lean toward: everything the model covers, or SINGLE arithmetic at its
// edges (operations on SINGLE and INTEGER values, short chains of them, comparisons with
// LONGs and whole powers, on values at SINGLE's range limits, subnormals and rounding ties),
// where the translator computes in float or double instead of the extended format.
// Or SINGLE variables in chains of + - * / with short literals, over values at the edges of
// the magnitude windows under which the translator computes such chains in double: each
// window's bottom 2^b and the SINGLE below it, 2^24 and the SINGLE below it, 0, subnormals
// and the largest SINGLE.
enum class Focus { Everything, SingleEdges, SingleWindows };

class RandomExpressions {
public:
    explicit RandomExpressions(uint64_t seed, Focus focus = Focus::Everything);

    // The variables every case may read, each with the type its name gives.
    static const std::vector<std::pair<std::string, NumType>>& variable_names();
    // The DIM statement that types the variables without a suffix.
    static std::string declarations();
    // Gives every variable a new value; returns the assignment statements, ":"-separated.
    std::string assign_variables();

    // A case whose outcome does not depend on the order in which operands are evaluated:
    // the translated program evaluates the operands of one operator in C++'s order, which
    // is unspecified, so of two operands that raise different errors either may be first.
    // The main cases never divide by zero; the others' first error is 11.
    Case next_case();
    Case next_division_by_zero_case();

    const Variables& variables() const { return variables_; }
    // Judges the cases by these values, which another stream's assignments gave.
    void use_variables(const Variables& v) { variables_ = v; }

private:
    uint64_t below(uint64_t n) { return rng_() % n; }
    bool chance(int percent) { return below(100) < uint64_t(percent); }

    NodePtr literal(NumType type);
    NodePtr leaf();
    NodePtr exponent();
    NodePtr expression(int depth);
    std::string random_numeral(NumType type);
    std::optional<Case> judge(NodePtr e);

    NodePtr edge_literal(NumType type);
    NodePtr edge_leaf();
    NodePtr window_leaf();
    NodePtr window_literal();
    NodePtr window_value(NumType type);

    std::mt19937_64 rng_;
    Focus focus_;
    Variables variables_;
};

}  // namespace differential
