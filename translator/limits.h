// The limits of what a source may nest or chain. Beyond them a source is a runaway, not a
// program: the C++ compiler would take minutes over it or fail, and every stage of the
// translator walks expressions and blocks by recursion, which these limits keep shallow.
#pragma once

#include <cstddef>

namespace basc {

// Operators (binary and unary) in one expression, its parentheses and arguments included:
// a flat chain `1 + 1 + ...` is a tree as deep as it is long.
inline constexpr int MaxOperatorsPerExpression = 500;
// Parentheses, function arguments, signs and NOTs inside one another.
inline constexpr int MaxExpressionNesting = 150;
// Blocks (FOR, WHILE, DO, IF, SELECT CASE) and single-line IFs around a statement.
inline constexpr size_t MaxBlockNesting = 200;
// Files included by included files.
inline constexpr size_t MaxIncludeNesting = 16;

}  // namespace basc
