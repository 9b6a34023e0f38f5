// Escaping for generated C++.
#include "translator/cpp_text.h"

#include <cctype>

namespace basc {

std::string cpp_string_literal(std::string_view text) {
    std::string out = "\"";
    for (char ch : text) {
        const unsigned char c = static_cast<unsigned char>(ch);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += ch;
        } else if (c >= 0x20 && c < 0x7f) {
            out += ch;  // C++17 has no trigraphs, so "??" needs no care
        } else {
            out += '\\';
            // Each byte gets three octal digits from its top two bits, middle three and low three.
            // For example, 0xE9 = 233 gives 3, 5, 1, which makes \351.
            out += char('0' + (c >> 6));
            out += char('0' + ((c >> 3) & 7));
            out += char('0' + (c & 7));
        }
    }
    return out + "\"";
}

std::string cpp_comment_text(std::string_view text) {
    std::string out;
    for (char ch : text) out += static_cast<unsigned char>(ch) < 0x20 && ch != '\t' ? '?' : ch;
    while (!out.empty() && (out.back() == ' ' || out.back() == '\t')) out.pop_back();
    if (!out.empty() && out.back() == '\\') out += " (a backslash ends the line)";
    return out;
}

std::string cpp_identifier(std::string_view name) {
    // The choice between the two spellings is made once for the whole name, so every dot in it is
    // spelt alike.
    const bool awkward_dots = name.find("..") != std::string::npos || name.back() == '.';
    std::string out;
    for (char c : name) {
        if (c == '.')
            out += awkward_dots ? "_P" : "_";
        else
            out += char(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

}  // namespace basc
