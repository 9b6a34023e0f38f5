// Errors in the BASIC source, formatted as compilers print them: the place, the message,
// the source line and a caret under the column.
#pragma once

#include <string>
#include <vector>

#include "translator/source.h"

namespace basc {

struct Diagnostic {
    Position at;
    std::string message;
};

class Diagnostics {
public:
    // Translation stops after this many errors: later ones mostly follow from earlier ones.
    static constexpr size_t Limit = 20;

    // Records an error; a second one at the same place is dropped (it follows from the
    // first), and so is everything past the limit.
    void error(Position at, std::string message);

    bool empty() const { return list_.empty(); }
    bool full() const { return list_.size() >= Limit; }
    const std::vector<Diagnostic>& list() const { return list_; }

private:
    std::vector<Diagnostic> list_;
};

// "file:line:col: error: message", the source line, and a caret under the column. The file
// and line are those the line came from (an included file's own). Control characters of the
// source show as \x1b and the like, never raw; `colour` adds a terminal's colours.
std::string format_diagnostic(const SourceFile& source, const Diagnostic& diagnostic,
                              bool colour = false);

}  // namespace basc
