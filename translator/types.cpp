// The table of the five types.
#include "translator/types.h"

#include <array>

namespace basc {

namespace {

// One row per type, in the enum's order; lookups scan it linearly, so each suffix must appear only
// once or later rows become unreachable by suffix.
constexpr std::array<TypeInfo, 5> type_rows{{
    {Type::Integer, "INTEGER", '%', "int", "int16_t", "program::ElementKind::Integer",
     "console::InputInteger"},
    {Type::Long, "LONG", '&', "lng", "int32_t", "program::ElementKind::Long", "console::InputLong"},
    {Type::Single, "SINGLE", '!', "sng", "float", "program::ElementKind::Single",
     "console::InputSingle"},
    {Type::Double, "DOUBLE", '#', "dbl", "double", "program::ElementKind::Double",
     "console::InputDouble"},
    {Type::String, "STRING", '$', "str", "values::BasicString*", "program::ElementKind::String",
     "console::InputString"},
}};

}  // namespace

// Linear search by type; Type::None matches no row and falls through to the STRING row.
const TypeInfo& type_info(Type t) {
    for (const TypeInfo& row : type_rows)
        if (row.type == t) return row;
    // Type::None has no row: the checker never gives it to something that is generated.
    return type_rows.back();
}

std::string_view type_name(Type t) {
    return t == Type::None ? "no type" : type_info(t).name;
}

Type type_of_suffix(char suffix) {
    for (const TypeInfo& row : type_rows)
        if (row.suffix == suffix) return row.type;
    // Any other character, 0 included, gives Type::None, so suffix_of_type(None) returning 0
    // round-trips back to None.
    return Type::None;
}

char suffix_of_type(Type t) {
    // None is answered before the lookup, which would otherwise give '$'.
    return t == Type::None ? 0 : type_info(t).suffix;
}

}  // namespace basc
