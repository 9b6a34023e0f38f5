// Recording and formatting source errors.
#include "translator/diagnostics.h"

namespace basc {

void Diagnostics::error(Position at, std::string message) {
    if (full()) return;
    for (const Diagnostic& d : list_)
        if (d.at.line == at.line && d.at.column == at.column) return;
    list_.push_back(Diagnostic{at, std::move(message)});
}

namespace {

// A control character would act on the terminal (ESC c clears it): it is shown escaped.
bool shown_escaped(char c) {
    return (static_cast<unsigned char>(c) < 0x20 && c != '\t') || c == '\x7f';
}

std::string escaped(std::string_view text) {
    static const char hex[] = "0123456789abcdef";
    std::string out;
    for (char c : text) {
        if (!shown_escaped(c)) {
            out += c;
            continue;
        }
        const auto byte = static_cast<unsigned char>(c);
        out += "\\x";
        out += hex[byte >> 4];
        out += hex[byte & 15];
    }
    return out;
}

// The colours compilers use: the place bold, "error:" bold red, the caret bold green.
constexpr const char* Bold = "\x1b[1m";
constexpr const char* BoldRed = "\x1b[1;31m";
constexpr const char* BoldGreen = "\x1b[1;32m";
constexpr const char* Plain = "\x1b[0m";

}  // namespace

std::string format_diagnostic(const SourceFile& source, const Diagnostic& d, bool colour) {
    const SourceFile::Origin origin = source.origin(d.at.line);
    const std::string place = escaped(source.file_name(origin.file)) + ":" +
                              std::to_string(origin.line) + ":" + std::to_string(d.at.column) + ":";
    std::string text =
        colour ? Bold + place + Plain + " " + BoldRed + "error:" + Plain + " " : place + " error: ";
    text += escaped(d.message) + "\n";
    const std::string_view line = source.line_text(d.at.line);
    text += escaped(line);
    text += "\n";
    // The caret lines up under the column: tabs are kept so the terminal expands them alike,
    // and an escaped character takes the four columns of its escape.
    for (int i = 0; i + 1 < d.at.column && size_t(i) < line.size(); ++i) {
        const char c = line[size_t(i)];
        text += c == '\t' ? "\t" : shown_escaped(c) ? "    " : " ";
    }
    text += colour ? std::string(BoldGreen) + "^" + Plain + "\n" : "^\n";
    return text;
}

}  // namespace basc
