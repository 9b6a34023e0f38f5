// The case file's lines.
#include "tests/translator/differential/case_file.h"

#include <sstream>

namespace differential {

std::string write_case_file(const CaseFile& file) {
    std::string out = "seed " + std::to_string(file.seed) + "\n";
    for (const CaseLine& c : file.cases) {
        const std::string expected = c.error ? "error " + std::to_string(c.error)
                                             : (c.canary ? "canary [" : "[") + c.text + "]";
        out += std::to_string(c.number) + "\t" + std::to_string(c.line) + "\t" + expected + "\t" +
               c.statement + "\n";
    }
    return out;
}

bool read_case_file(const std::string& text, CaseFile& file) {
    std::istringstream in(text);
    std::string line;
    if (!std::getline(in, line) || line.rfind("seed ", 0) != 0) return false;
    file.seed = std::stoull(line.substr(5));
    file.cases.clear();
    while (std::getline(in, line)) {
        std::vector<std::string> fields;
        size_t start = 0;
        // Only the first three tab-ended fields are split off, so the statement is the whole rest
        // of the line and may hold tabs itself.
        for (int k = 0; k < 3; ++k) {
            const size_t tab = line.find('\t', start);
            if (tab == std::string::npos) return false;
            fields.push_back(line.substr(start, tab - start));
            start = tab + 1;
        }
        CaseLine c;
        c.number = std::stoi(fields[0]);
        c.line = std::stoi(fields[1]);
        std::string expected = fields[2];
        if (expected.rfind("error ", 0) == 0) {
            c.error = std::stoi(expected.substr(6));
        } else {
            if (expected.rfind("canary ", 0) == 0) {
                c.canary = true;
                expected.erase(0, 7);
            }
            // The brackets keep a text's leading space, as in " 0", from being lost; an
            // unbracketed field rejects the whole file.
            if (expected.size() < 2 || expected.front() != '[' || expected.back() != ']')
                return false;
            c.text = expected.substr(1, expected.size() - 2);
        }
        c.statement = line.substr(start);
        file.cases.push_back(c);
    }
    return true;
}

}  // namespace differential
