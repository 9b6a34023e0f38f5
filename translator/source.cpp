// Source lines.
#include "translator/source.h"

namespace basc {

SourceFile::SourceFile(std::string name, std::string text) {
    const int file = add_file(std::move(name), std::move(text));
    for (int line = 1; line <= file_line_count(file); ++line) append_line(file, line);
}

SourceFile SourceFile::without_lines(std::string name, std::string text) {
    SourceFile program;
    program.add_file(std::move(name), std::move(text));
    return program;
}

int SourceFile::add_file(std::string name, std::string text) {
    File f{std::move(name), std::move(text), {}};
    // Editors on Windows start a UTF-8 file with a byte-order mark; it is no part of the text.
    if (f.text.starts_with("\xEF\xBB\xBF")) f.text.erase(0, 3);
    // A DOS end-of-file mark ends the text, as it does for the editors that wrote it.
    const size_t eof = f.text.find('\x1a');
    if (eof != std::string::npos) f.text.resize(eof);
    f.starts.push_back(0);
    for (size_t i = 0; i < f.text.size(); ++i)
        if (f.text[i] == '\n' && i + 1 < f.text.size()) f.starts.push_back(i + 1);
    files_.push_back(std::move(f));
    return int(files_.size()) - 1;
}

void SourceFile::append_line(int file, int line) {
    lines_.push_back(Line{file, line});
}

void SourceFile::add_problem(Position at, std::string message) {
    problems_.push_back(SourceProblem{at, std::move(message)});
}

SourceFile::Origin SourceFile::origin(int line) const {
    // Past the last line: the end of the program's own file.
    if (line < 1 || line > line_count()) return Origin{0, file_line_count(0) + 1};
    const Line& l = lines_[size_t(line - 1)];
    return Origin{l.file, l.line};
}

std::string_view SourceFile::line_text(int line) const {
    if (line < 1 || line > line_count()) return {};
    const Line& l = lines_[size_t(line - 1)];
    const File& f = files_[size_t(l.file)];
    const size_t start = f.starts[size_t(l.line - 1)];
    size_t end = f.text.find('\n', start);
    if (end == std::string::npos) end = f.text.size();
    if (end > start && f.text[end - 1] == '\r') --end;
    return std::string_view(f.text).substr(start, end - start);
}

}  // namespace basc
