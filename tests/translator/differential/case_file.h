// The cases of one generated program, as the generator writes them beside the program and
// the test reads them back: case number, source line, what the model expects, statement.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace differential {

struct CaseLine {
    int number = 0;
    int line = 0;           // the program's source line that holds the case
    int error = 0;          // the error the case must raise, or 0
    std::string text;       // else the STR$ text it must give
    bool canary = false;    // a wrong expectation on purpose: the program must report it
    std::string statement;  // the BASIC that computes it
};

struct CaseFile {
    uint64_t seed = 0;
    std::vector<CaseLine> cases;
};

// One line per case: NUMBER, LINE, "error N" or "[TEXT]" (or "canary [TEXT]"), STATEMENT,
// separated by tabs; a first line "seed N".
std::string write_case_file(const CaseFile& file);
// False when the text is not such a file.
bool read_case_file(const std::string& text, CaseFile& file);

}  // namespace differential
