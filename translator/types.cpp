// Type names and suffixes.
#include "translator/types.h"

namespace basc {

std::string_view type_name(Type t) {
    switch (t) {
        case Type::Integer:
            return "INTEGER";
        case Type::Long:
            return "LONG";
        case Type::Single:
            return "SINGLE";
        case Type::Double:
            return "DOUBLE";
        case Type::String:
            return "STRING";
        case Type::None:
            break;
    }
    return "no type";
}

Type type_of_suffix(char suffix) {
    switch (suffix) {
        case '%':
            return Type::Integer;
        case '&':
            return Type::Long;
        case '!':
            return Type::Single;
        case '#':
            return Type::Double;
        case '$':
            return Type::String;
        default:
            return Type::None;
    }
}

char suffix_of_type(Type t) {
    switch (t) {
        case Type::Integer:
            return '%';
        case Type::Long:
            return '&';
        case Type::Single:
            return '!';
        case Type::Double:
            return '#';
        case Type::String:
            return '$';
        case Type::None:
            break;
    }
    return 0;
}

}  // namespace basc
