// Writing the programs and their case files.
#include "tests/translator/differential/expression_programs.h"

#include "tests/translator/differential/random_expressions.h"

namespace differential {

namespace {

constexpr int CasesPerAssignment = 40;
// Chains over windows see new values every few cases, so every edge meets many chains.
constexpr int WindowCasesPerAssignment = 4;
constexpr const char* Canary = "canary";

std::string header(uint64_t seed, const std::string& what) {
    return "' Expression differential, seed " + std::to_string(seed) + ", " + what +
           ": written by make_expression_programs.\n"
           "' Each case line takes STR$ of one expression; a text that is not the exact\n"
           "' model's is counted in bad% and printed.\n" +
           RandomExpressions::declarations() + "\n";
}

// The same cases inside a SUB, where every variable but bad% is a local of its record.
std::string procedure_header(uint64_t seed, const std::string& what) {
    return "' Expression differential, seed " + std::to_string(seed) + ", " + what +
           ": written by make_expression_programs.\n"
           "' Each case line, in the SUB Cases with variables of its own, takes STR$ of one\n"
           "' expression; a text that is not the exact model's is counted in bad% and printed.\n"
           "Cases\n"
           "PRINT \"done\"; bad%\n"
           "END\n"
           "SUB Cases\n"
           "SHARED bad%\n" +
           RandomExpressions::declarations() + "\n";
}

int line_count(const std::string& source) {
    int n = 0;
    for (char c : source) n += c == '\n';
    return n;
}

std::string report(int number) {
    return " THEN bad% = bad% + 1: PRINT \"case\"; " + std::to_string(number) +
           "; \"[\"; r$; \"]\"";
}

// The statement that computes the case and its STR$ into r$.
std::string computation(const Case& c) {
    const std::string e = to_basic(*c.expression);
    if (!c.store) return "r$ = STR$(" + e + ")";
    const std::string t = std::string("t") + type_suffix(c.store_type);
    return t + " = " + e + ": r$ = STR$(" + t + ")";
}

// What r$ holds after the case: the text, or when the case raises an error what it held
// before (the store, or the assignment of r$, was skipped).
std::string r_text(const Case& c) {
    if (!c.error) return c.text;
    return c.store ? std::string(" ") + StoreSentinel : "?";
}

std::string case_line(const Case& c, int number) {
    const std::string before =
        c.store ? std::string("t") + type_suffix(c.store_type) + " = " + StoreSentinel
                : "r$ = \"?\"";
    return before + ": " + computation(c) + ": IF r$ <> \"" + r_text(c) + "\"" + report(number);
}

std::vector<GeneratedProgram> programs_of(RandomExpressions& random, uint64_t seed, int cases,
                                          int programs, int per_assignment = CasesPerAssignment) {
    std::vector<GeneratedProgram> result;
    int number = 0;
    for (int p = 1; p <= programs; ++p) {
        GeneratedProgram g;
        g.cases.seed = seed;
        // Every second program computes in a procedure.
        const bool in_procedure = p % 2 == 0;
        const std::string what = "program " + std::to_string(p) + " of " + std::to_string(programs);
        g.source = in_procedure ? procedure_header(seed, what) : header(seed, what);
        const int here = cases / programs + (p <= cases % programs ? 1 : 0);
        // Three canaries: a wrong expectation at the start, the middle and the end.
        const int canaries[] = {0, here / 2, here};
        for (int k = 0; k <= here; ++k) {
            for (int canary : canaries) {
                if (canary != k) continue;
                CaseLine line{++number, line_count(g.source) + 1, 0, " 2",
                              true,     "r$ = STR$(1 + 1)"};
                g.source += "r$ = STR$(1 + 1): IF r$ <> \"" + std::string(Canary) + "\"" +
                            report(line.number) + "\n";
                g.cases.cases.push_back(line);
            }
            if (k == here) break;
            if (k % per_assignment == 0) g.source += random.assign_variables() + "\n";
            const Case c = random.next_case();
            CaseLine line{++number,      line_count(g.source) + 1, c.error, c.text, false,
                          computation(c)};
            g.source += case_line(c, line.number) + "\n";
            g.cases.cases.push_back(line);
        }
        g.source += in_procedure ? "END SUB\n" : "PRINT \"done\"; bad%\nEND\n";
        result.push_back(std::move(g));
    }
    return result;
}

}  // namespace

std::vector<GeneratedProgram> expression_programs(uint64_t seed, int cases, int programs) {
    RandomExpressions random(seed);
    return programs_of(random, seed, cases, programs);
}

std::vector<GeneratedProgram> single_edge_programs(uint64_t seed, int cases, int programs) {
    // A stream of its own, so the main cases stay what they are.
    RandomExpressions random(seed ^ 0x51e9edu, Focus::SingleEdges);
    return programs_of(random, seed, cases, programs);
}

std::vector<GeneratedProgram> single_window_programs(uint64_t seed, int cases, int programs) {
    RandomExpressions random(seed ^ 0x3d1d0bu, Focus::SingleWindows);
    return programs_of(random, seed, cases, programs, WindowCasesPerAssignment);
}

GeneratedProgram division_by_zero_program(uint64_t seed, int cases, int edge_cases) {
    // Their own streams, so the count of main cases does not change these.
    RandomExpressions random(seed ^ 0x5eed0d1bu);
    RandomExpressions edges(seed ^ 0x5eed0d1cu, Focus::SingleEdges);
    GeneratedProgram g;
    g.cases.seed = seed;
    g.source = header(seed, "the cases that divide by zero");
    g.source += random.assign_variables() + "\n";
    edges.use_variables(random.variables());  // the values the program holds
    const int all = cases + edge_cases;
    for (int k = 1; k <= all; ++k)
        g.source +=
            "IF COMMAND$ = \"" + std::to_string(k) + "\" THEN GOTO case" + std::to_string(k) + "\n";
    g.source += "PRINT \"no case\": END\n";
    for (int k = 1; k <= all; ++k) {
        const Case c =
            k <= cases ? random.next_division_by_zero_case() : edges.next_division_by_zero_case();
        g.source += "case" + std::to_string(k) + ": " + computation(c) + "\n";
        g.cases.cases.push_back(
            CaseLine{k, line_count(g.source), c.error, "", false, computation(c)});
        g.source += "PRINT \"survived\"; r$: END\n";
    }
    return g;
}

}  // namespace differential
