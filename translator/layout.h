// Where basc finds the run time: a layout file beside the basc executable, written by the
// build (absolute paths into the source and build trees) and by the install (paths relative
// to the file). It names the compiler, the include folder, the library and the flags the
// library was built with, so a program links against the same run time the same way, and
// optionally a folder with program/translated.h precompiled for that compiler and those flags.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace basc {

inline constexpr const char* LayoutFileName = "basc.layout";

struct Layout {
    std::string compiler;                    // used unless CXX is set
    std::string include_folder;              // holds program/translated.h and the rest
    std::string precompiled_folder;          // program/translated.h.gch, when there is one
    std::string library;                     // libbasicrt.a
    std::vector<std::string> compile_flags;  // as the library was compiled
    std::vector<std::string> link_flags;     // the libraries the run time needs
};

// Reads `path`; relative paths in it are taken from the file's folder. Null with `problem`
// set when the file is missing or incomplete.
std::optional<Layout> read_layout(const std::string& path, std::string& problem);

// The folder of the running executable, from /proc/self/exe.
std::string executable_folder();

// Splits a command or flag list at blanks.
std::vector<std::string> split_words(const std::string& text);

}  // namespace basc
