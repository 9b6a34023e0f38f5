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

}  // namespace basc
