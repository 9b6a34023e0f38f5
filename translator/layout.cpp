// Reading the layout file.
#include "translator/layout.h"

#include <unistd.h>

#include <fstream>
#include <map>

namespace basc {

// Runs of blanks and tabs count as one break, and blanks at either end give no empty word. Quotes
// get no special treatment, so a single flag cannot hold a blank.
std::vector<std::string> split_words(const std::string& text) {
    std::vector<std::string> words;
    std::string word;
    for (char c : text) {
        if (c == ' ' || c == '\t') {
            if (!word.empty()) words.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.empty()) words.push_back(word);
    return words;
}

std::string executable_folder() {
    char buffer[4096];
    // readlink does not end the buffer with a null, so the length n bounds the path. One byte is
    // kept spare.
    const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    // On failure, as on a system without /proc, the result falls back to the current folder.
    if (n <= 0) return ".";
    const std::string path(buffer, size_t(n));
    const size_t slash = path.rfind('/');
    // /usr/local/bin/basc gives /usr/local/bin.
    return slash == std::string::npos ? "." : path.substr(0, slash);
}

std::optional<Layout> read_layout(const std::string& path, std::string& problem) {
    std::ifstream in(path);
    if (!in) {
        problem = "cannot find the run time: " + path + " is missing";
        return std::nullopt;
    }
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash);
    // Empty and absolute values are kept as they are. With the layout file at /opt/b/basc.layout,
    // lib/libbasicrt.a becomes /opt/b/lib/libbasicrt.a.
    auto resolve = [&](const std::string& p) {
        return p.empty() || p[0] == '/' ? p : folder + "/" + p;
    };

    std::map<std::string, std::string> values;
    std::string text;
    while (std::getline(in, text)) {
        // Blank lines, lines starting with # and lines without = are skipped. A key given twice
        // keeps its last value.
        if (text.empty() || text[0] == '#') continue;
        const size_t eq = text.find('=');
        if (eq == std::string::npos) continue;
        auto trim = [](std::string s) {
            const size_t a = s.find_first_not_of(" \t");
            // `b` also skips \r, so a file with CRLF line ends reads the same.
            const size_t b = s.find_last_not_of(" \t\r");
            return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
        };
        values[trim(text.substr(0, eq))] = trim(text.substr(eq + 1));
    }
    // These three keys must be present and non-empty. precompiled and the two flag lists may be
    // left out and come out empty, since operator[] yields an empty string.
    for (const char* key : {"compiler", "include", "library"}) {
        if (values[key].empty()) {
            problem = path + " does not say where the " + key + " is";
            return std::nullopt;
        }
    }
    Layout layout;
    layout.compiler = values["compiler"];
    layout.include_folder = resolve(values["include"]);
    layout.precompiled_folder = resolve(values["precompiled"]);
    layout.library = resolve(values["library"]);
    layout.compile_flags = split_words(values["compile_flags"]);
    layout.link_flags = split_words(values["link_flags"]);
    return layout;
}

}  // namespace basc
