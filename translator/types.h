// The types of BASIC values, as the checker gives them to names and expressions, and the
// one table that describes each of them.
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

// Everything the translator says about one of the five types, in BASIC and in the
// generated C++.
struct TypeInfo {
    Type type;
    std::string_view name;          // "INTEGER", as written after AS
    char suffix;                    // '%'
    std::string_view code;          // "int": the part of a generated name that tells the type
    std::string_view cpp;           // "int16_t": a variable of the type in generated C++
    std::string_view element_kind;  // the run time's array element kind
    std::string_view input_kind;    // the run time's INPUT target kind
};

// The row of one of the five types (not Type::None).
const TypeInfo& type_info(Type t);

// "INTEGER", "STRING", ...; "no type" for Type::None.
std::string_view type_name(Type t);
// The type a suffix character gives a name: % & ! # $; Type::None for anything else.
Type type_of_suffix(char suffix);
char suffix_of_type(Type t);

}  // namespace basc
