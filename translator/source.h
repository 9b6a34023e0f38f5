// A BASIC source file held in memory, with the start of every line for diagnostics and for
// the comments of the generated code.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace basc {

// A place in the source: 1-based line and column (columns count bytes).
struct Position {
    int line = 0;
    int column = 0;
};

inline bool operator<(const Position& a, const Position& b) {
    return a.line != b.line ? a.line < b.line : a.column < b.column;
}

class SourceFile {
public:
    // `name` is the path as the user gave it; it starts every diagnostic.
    SourceFile(std::string name, std::string text);

    const std::string& name() const { return name_; }
    const std::string& text() const { return text_; }
    int line_count() const { return int(line_starts_.size()); }
    // Line `line` (1-based) without its line end; empty past the last line.
    std::string_view line_text(int line) const;

private:
    std::string name_;
    std::string text_;
    std::vector<size_t> line_starts_;
};

}  // namespace basc
