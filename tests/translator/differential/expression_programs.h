// BASIC programs that check many random expressions each: every line takes STR$ of one
// expression and counts the line as bad when the text is not the model's.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tests/translator/differential/case_file.h"

namespace differential {

struct GeneratedProgram {
    std::string source;
    CaseFile cases;
};

// `programs` programs of about cases / programs cases each. A program prints a row
// "case K [TEXT]" for each case whose text differs (three canaries always do), and at the
// end "done" and the count of such rows; an expected error shows as its error box.
std::vector<GeneratedProgram> expression_programs(uint64_t seed, int cases, int programs);

// The same for expressions at SINGLE's edges (random_expressions.h), from a stream of
// their own.
std::vector<GeneratedProgram> single_edge_programs(uint64_t seed, int cases, int programs);

// The same for chains of SINGLE variables over the edges of the translator's windows of
// magnitude (random_expressions.h), from a stream of their own.
std::vector<GeneratedProgram> single_window_programs(uint64_t seed, int cases, int programs);

// One program with `cases` expressions whose first error is 11, a critical error that ends
// the program, and then `edge_cases` more at SINGLE's edges: COMMAND$ says which case to run.
GeneratedProgram division_by_zero_program(uint64_t seed, int cases, int edge_cases);

}  // namespace differential
