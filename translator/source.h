// A BASIC program held in memory: its lines, with the file and line each came from (a
// program may include other files' text), for the lexer, diagnostics and the comments of the
// generated code.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace basc {

// A place in the program: 1-based line of the whole program (included files' lines
// counted where they stand) and column (columns count bytes).
struct Position {
    int line = 0;
    int column = 0;
};

inline bool operator<(const Position& a, const Position& b) {
    return a.line != b.line ? a.line < b.line : a.column < b.column;
}

// An error found while the program's files were read ($INCLUDE).
struct SourceProblem {
    Position at;
    std::string message;
};

class SourceFile {
public:
    // A program of one file. `name` is the path as the user gave it; it starts every
    // diagnostic.
    SourceFile(std::string name, std::string text);

    const std::string& name() const { return files_.front().name; }
    int line_count() const { return int(lines_.size()); }
    // Line `line` (1-based) without its line end; empty past the last line.
    std::string_view line_text(int line) const;

    // Where a line of the program comes from: the file (0 is the program's own) and its
    // line there.
    struct Origin {
        int file = 0;
        int line = 0;
    };
    Origin origin(int line) const;
    const std::string& file_name(int file) const { return files_[size_t(file)].name; }
    const std::string& file_text(int file) const { return files_[size_t(file)].text; }
    int file_count() const { return int(files_.size()); }

    // ---- building a program of several files (include.cpp) ----
    // The program's own file, none of its lines yet part of the program.
    static SourceFile without_lines(std::string name, std::string text);
    // A file's text without its byte-order mark and what follows a DOS end-of-file mark;
    // its number. Its lines are not yet part of the program.
    int add_file(std::string name, std::string text);
    int file_line_count(int file) const { return int(files_[size_t(file)].starts.size()); }
    // Appends line `line` of `file` to the program.
    void append_line(int file, int line);
    void add_problem(Position at, std::string message);
    const std::vector<SourceProblem>& problems() const { return problems_; }

private:
    SourceFile() = default;

    struct File {
        std::string name;
        std::string text;
        std::vector<size_t> starts;  // of each line
    };
    struct Line {
        int file;
        int line;
    };
    std::vector<File> files_;
    std::vector<Line> lines_;
    std::vector<SourceProblem> problems_;
};

}  // namespace basc
