// The $INCLUDE metacommand: files read into one program, cycles refused.
#include "translator/include.h"

#include <cctype>
#include <filesystem>
#include <optional>
#include <vector>

#include "translator/limits.h"

namespace basc {

namespace {

namespace fs = std::filesystem;

// Only a space or a tab counts as a blank; other white space ends the blanks.
bool blank(char c) {
    return c == ' ' || c == '\t';
}

// Skips `word` (any case) at `i`; false when it is not there.
bool skip_word(std::string_view line, size_t& i, std::string_view word) {
    // Expects i to be no greater than line.size(). The compare upper-cases only the line's
    // character, so `word` must be given in upper case, as every caller here does.
    if (line.size() - i < word.size()) return false;
    for (size_t k = 0; k < word.size(); ++k)
        if (std::toupper(static_cast<unsigned char>(line[i + k])) != word[k]) return false;
    i += word.size();
    return true;
}

void skip_blanks(std::string_view line, size_t& i) {
    while (i < line.size() && blank(line[i])) ++i;
}

// `malformed` is set when $INCLUDE is there but its colon or quoted name is not; `file` then stays
// empty.
struct IncludeLine {
    bool malformed = false;
    std::string file;
    int column = 0;  // of the name (or of $INCLUDE when malformed)
};

// The $INCLUDE a line holds: a comment (' or REM) that starts with $INCLUDE.
// include_line -> ( "'" | REM ) $INCLUDE ':' "'" file "'"
std::optional<IncludeLine> include_in(std::string_view line) {
    size_t i = 0;
    skip_blanks(line, i);
    if (i < line.size() && line[i] == '\'') {
        ++i;
    } else if (skip_word(line, i, "REM") && (i == line.size() || blank(line[i]))) {
        skip_blanks(line, i);
    } else {
        return std::nullopt;
    }
    const size_t command = i;
    if (!skip_word(line, i, "$INCLUDE")) return std::nullopt;
    IncludeLine include;
    // Until the name is found, the column is the 1-based column of $INCLUDE itself, which is where
    // a malformed line is reported.
    include.column = int(command) + 1;
    skip_blanks(line, i);
    if (i >= line.size() || line[i] != ':') {
        include.malformed = true;
        return include;
    }
    ++i;
    skip_blanks(line, i);
    // The name must open with a quote. `end` is its closing quote, or npos when either quote is
    // missing.
    const size_t end = i < line.size() && line[i] == '\'' ? line.find('\'', i + 1) : line.npos;
    // end == i + 1 means the quotes hold nothing, as in $INCLUDE: '', which is malformed too.
    if (end == line.npos || end == i + 1) {
        include.malformed = true;
        return include;
    }
    include.file = std::string(line.substr(i + 1, end - i - 1));
    // For `'$INCLUDE: 'a.bi'` the opening quote of the name is at index 11. So the name is a.bi
    // and its column is 13, the 1-based column of the a.
    include.column = int(i) + 2;
    return include;
}

class ProgramReader {
public:
    ProgramReader(SourceFile& program, const FileReader& read) : program_(program), read_(read) {}

    // Appends the lines of `file`, each include followed by its file's lines.
    void append(int file, const std::string& path) {
        // open_ holds each file from the outermost to this one while its lines are read. Recursion
        // through include_file pushes and pops in step, so open_ is the chain of includes that
        // leads here.
        open_.push_back(identity(path));
        for (int line = 1; line <= program_.file_line_count(file); ++line) {
            program_.append_line(file, line);
            // `here` is the line's number in the joined program, not in its own file, since every
            // line of every file is appended in turn.
            const int here = program_.line_count();
            const std::optional<IncludeLine> include = include_in(program_.line_text(here));
            // The include is handled right after its own line is appended, so the included file's
            // lines follow the comment that names it.
            if (include) include_file(*include, path, Position{here, include->column});
        }
        open_.pop_back();
    }

private:
    // What makes two paths one file for the cycle check.
    static std::string identity(const std::string& path) {
        std::error_code ignored;
        // Both sides of each comparison go through this, so a/../x.bi and x.bi meet. Filesystem
        // errors are ignored.
        return fs::weakly_canonical(fs::absolute(path), ignored).string();
    }

    void include_file(const IncludeLine& include, const std::string& from, Position at) {
        if (include.malformed) {
            program_.add_problem(at, "expected $INCLUDE: 'file'");
            return;
        }
        const fs::path named(include.file);
        const std::string path =
            named.is_absolute() ? include.file : (fs::path(from).parent_path() / named).string();
        // The cycle test comes before the depth test, so a file that includes itself is reported
        // as a cycle.
        for (const std::string& open : open_) {
            if (open == identity(path)) {
                program_.add_problem(
                    at, "'" + include.file + "' is already being included: an include cycle");
                return;
            }
        }
        // open_ counts the main file too, so the new file would sit open_.size() deep. With a
        // limit of 8, a file 8 deep is read and one 9 deep is refused.
        if (open_.size() > MaxIncludeNesting) {
            program_.add_problem(
                at, "includes may nest at most " + std::to_string(MaxIncludeNesting) + " deep");
            return;
        }
        std::string text, why;
        if (!read_(path, text, why)) {
            program_.add_problem(at, "cannot include '" + include.file + "': " + why);
            return;
        }
        // add_file gives the new file's index, and reading it recurses into append, which checks
        // that file's own includes in turn.
        append(program_.add_file(path, std::move(text)), path);
    }

    SourceFile& program_;
    const FileReader& read_;
    std::vector<std::string> open_;  // the files being read, outermost first
};

}  // namespace

SourceFile read_program(const std::string& name, std::string text, const FileReader& read) {
    SourceFile program = SourceFile::without_lines(name, std::move(text));
    // The main text is file 0, and its lines are appended like an included file's. Any problems go
    // into `program` rather than being thrown.
    ProgramReader(program, read).append(0, name);
    return program;
}

}  // namespace basc
