// The types of BASIC values, as the checker gives them to names and expressions.
#pragma once

#include <string_view>

namespace basc {

// Numeric types in order of width: an operator's result has the wider operand type.
enum class Type { None, Integer, Long, Single, Double, String };

inline bool is_integer(Type t) {
    return t == Type::Integer || t == Type::Long;
}
inline Type wider(Type a, Type b) {
    return a > b ? a : b;
}

// "INTEGER", "STRING", ...
std::string_view type_name(Type t);
// The type a suffix character gives a name: % & ! # $; Type::None for anything else.
Type type_of_suffix(char suffix);
char suffix_of_type(Type t);

}  // namespace basc
