// Text that goes into generated C++: string literals and comments.
#pragma once

#include <string>
#include <string_view>

namespace basc {

// A C++ string literal holding exactly the bytes of `text`: printable ASCII as is, quotes
// and backslashes escaped, every other byte as a three-digit octal escape (which no
// following digit can extend).
std::string cpp_string_literal(std::string_view text);

// A source line made safe for a // comment: control characters become '?', and a
// backslash at the end (which would continue the comment onto the next line) is followed
// by a marker.
std::string cpp_comment_text(std::string_view text);

// A BASIC name (letters, digits, dots) as part of a C++ name: lower case, each dot '_',
// unless the name has two dots in a row or ends in one (which would make a C++ name with
// "__"): then each dot becomes "_P", which no other name can spell since names are lower
// case.
std::string cpp_identifier(std::string_view name);

}  // namespace basc
