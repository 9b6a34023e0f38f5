// Recording and formatting source errors.
#include "translator/diagnostics.h"

namespace basc {

void Diagnostics::error(Position at, std::string message) {
    if (full()) return;
    for (const Diagnostic& d : list_)
        if (d.at.line == at.line && d.at.column == at.column) return;
    list_.push_back(Diagnostic{at, std::move(message)});
}

std::string format_diagnostic(const SourceFile& source, const Diagnostic& d) {
    std::string text = source.name() + ":" + std::to_string(d.at.line) + ":" +
                       std::to_string(d.at.column) + ": error: " + d.message + "\n";
    const std::string_view line = source.line_text(d.at.line);
    text += line;
    text += "\n";
    // The caret lines up under the column: tabs are kept so the terminal expands them alike.
    for (int i = 0; i + 1 < d.at.column && size_t(i) < line.size(); ++i)
        text += line[size_t(i)] == '\t' ? '\t' : ' ';
    text += "^\n";
    return text;
}

}  // namespace basc
