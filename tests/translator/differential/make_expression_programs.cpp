// Writes the expression differential's programs and case files:
//   make_expression_programs SEED CASES PROGRAMS DIVISION_CASES EDGE_CASES EDGE_PROGRAMS
//                            EDGE_DIVISION_CASES FOLDER
// gives FOLDER/expressions_K.bas and .cases for K = 1..PROGRAMS, single_edges_K.bas,
// single_windows_K.bas and .cases for K = 1..EDGE_PROGRAMS, and FOLDER/division_by_zero.bas
// and .cases.
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

#include "tests/translator/differential/expression_programs.h"

namespace {

// Writes in binary mode so the text reaches the file byte for byte. The stream is checked only
// after close, so a failure while flushing is also caught, reported with the path, and returned as
// false.
bool write(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    out.close();
    if (!out) std::cerr << "make_expression_programs: cannot write " << path << "\n";
    return bool(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 9) {
        std::cerr << "usage: make_expression_programs SEED CASES PROGRAMS DIVISION_CASES "
                     "EDGE_CASES EDGE_PROGRAMS EDGE_DIVISION_CASES FOLDER\n";
        return 2;
    }
    const uint64_t seed = std::strtoull(argv[1], nullptr, 10);
    const int cases = std::atoi(argv[2]);
    const int programs = std::atoi(argv[3]);
    const int division_cases = std::atoi(argv[4]);
    const int edge_cases = std::atoi(argv[5]);
    const int edge_programs = std::atoi(argv[6]);
    const int edge_division_cases = std::atoi(argv[7]);
    const std::string folder = argv[8];
    // Names each program NAME_K, with K counting from 1 in the order the generator returned them.
    // It stops at the first failed write, leaving the rest of that family and every later one
    // unwritten.
    const auto write_all = [&](const std::vector<differential::GeneratedProgram>& all,
                               const std::string& name) {
        int k = 0;
        for (const auto& p : all) {
            const std::string base = folder + "/" + name + "_" + std::to_string(++k);
            if (!write(base + ".bas", p.source) ||
                !write(base + ".cases", differential::write_case_file(p.cases)))
                return false;
        }
        return true;
    };
    // The three families run in this order, all from the same seed. The first failure ends the run
    // with status 1, before the division-by-zero files are written.
    if (!write_all(differential::expression_programs(seed, cases, programs), "expressions") ||
        !write_all(differential::single_edge_programs(seed, edge_cases, edge_programs),
                   "single_edges") ||
        !write_all(differential::single_window_programs(seed, edge_cases, edge_programs),
                   "single_windows"))
        return 1;
    // The division-by-zero cases make up a single program, so its files carry no number.
    const auto d =
        differential::division_by_zero_program(seed, division_cases, edge_division_cases);
    const std::string base = folder + "/division_by_zero";
    if (!write(base + ".bas", d.source) ||
        !write(base + ".cases", differential::write_case_file(d.cases)))
        return 1;
    return 0;
}
