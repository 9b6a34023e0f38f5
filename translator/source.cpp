// Source lines.
#include "translator/source.h"

namespace basc {

SourceFile::SourceFile(std::string name, std::string text)
    : name_(std::move(name)), text_(std::move(text)) {
    // A DOS end-of-file mark ends the text, as it does for the editors that wrote it.
    const size_t eof = text_.find('\x1a');
    if (eof != std::string::npos) text_.resize(eof);
    line_starts_.push_back(0);
    for (size_t i = 0; i < text_.size(); ++i)
        if (text_[i] == '\n' && i + 1 < text_.size()) line_starts_.push_back(i + 1);
}

std::string_view SourceFile::line_text(int line) const {
    if (line < 1 || line > line_count()) return {};
    const size_t start = line_starts_[size_t(line - 1)];
    size_t end = text_.find('\n', start);
    if (end == std::string::npos) end = text_.size();
    if (end > start && text_[end - 1] == '\r') --end;
    return std::string_view(text_).substr(start, end - start);
}

}  // namespace basc
