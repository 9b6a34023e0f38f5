// Reading a program with the files it includes: a line `'$INCLUDE: 'file'` (or
// `REM $INCLUDE: 'file'`) stays as a comment and the named file's lines follow it, the file
// found relative to the folder of the file that names it.
#pragma once

#include <functional>
#include <string>

#include "translator/source.h"

namespace basc {

// Reads the file at `path` into `text`; false with `why` set when it cannot.
using FileReader =
    std::function<bool(const std::string& path, std::string& text, std::string& why)>;

// The program `name` (whose text is `text`) with its includes in place. A missing file, an
// include cycle, nesting beyond the limit or a malformed $INCLUDE line is a problem of the
// result (SourceFile::problems), at the line that names it.
SourceFile read_program(const std::string& name, std::string text, const FileReader& read);

}  // namespace basc
