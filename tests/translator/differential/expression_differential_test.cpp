// The expression differential: random expressions, translated by basc at build time and
// run headless, must give the STR$ texts and the errors of the exact model. The programs
// and their case files come from make_expression_programs (see CMakeLists.txt for the seed).
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <sstream>

#include "tests/integration/headless_program.h"
#include "tests/support/poll.h"
#include "tests/translator/differential/case_file.h"
#include "tests/translator/differential/expression_routines.h"

namespace {

using differential::CaseFile;
using differential::CaseLine;

constexpr int Rows = 25;
constexpr const char* EndPrompt = "Press any key to continue";

std::string trimmed(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

CaseFile read_cases(const std::string& name) {
    const std::string path = std::string(EXPRESSION_PROGRAMS_DIR) + "/" + name + ".cases";
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    CaseFile file;
    EXPECT_TRUE(in && differential::read_case_file(text.str(), file)) << "cannot read " << path;
    return file;
}

std::string expected_of(const CaseLine& c) {
    return c.error ? "error " + std::to_string(c.error) : "\"" + c.text + "\"";
}

std::string describe(const CaseFile& file, const std::string& program, const CaseLine& c,
                     const std::string& actual) {
    return "seed " + std::to_string(file.seed) + ", " + program + ".bas line " +
           std::to_string(c.line) + ", case " + std::to_string(c.number) + ":\n    " + c.statement +
           "\n  model:   " + expected_of(c) + "\n  program: " + actual;
}

// The run's error boxes as (line, error); other boxes as line 0.
std::multimap<int, int> error_boxes(const std::vector<std::string>& boxes) {
    static const std::regex unhandled(R"(Unhandled Error #(\d+) / Line:(\d+) / .*)");
    std::multimap<int, int> found;
    for (const std::string& b : boxes) {
        std::smatch m;
        if (std::regex_match(b, m, unhandled))
            found.emplace(std::stoi(m[2]), std::stoi(m[1]));
        else
            ADD_FAILURE() << "unexpected box: " << b;
    }
    return found;
}

struct Finished {
    std::vector<std::string> rows;
    std::vector<std::string> boxes;
    int exit_code = -1;
};

Finished run(process::Routine routine, const std::vector<std::string>& args) {
    integration::HeadlessProgram program(routine, args);
    Finished f;
    // Thousands of statements and their error dialogs take well under a second; the
    // sanitizer builds are slower.
    const bool settled = test_support::eventually(
        [&] {
            return program.wait_for_exit(std::chrono::milliseconds(0)) != -1 ||
                   trimmed(program.row(Rows)) == EndPrompt;
        },
        std::chrono::seconds(120));
    EXPECT_TRUE(settled) << "the program neither ended nor reached END";
    for (int r = 1; r <= Rows; ++r) f.rows.push_back(trimmed(program.row(r)));
    f.boxes = program.boxes();
    f.exit_code = program.wait_for_exit(std::chrono::milliseconds(0));
    if (f.exit_code == -1) f.exit_code = program.press_key_until_exit();
    return f;
}

}  // namespace

namespace differential {
// Names the program in gtest's messages instead of the parameter's bytes.
void PrintTo(const ExpressionRoutine& r, std::ostream* out) {
    *out << r.name;
}
}  // namespace differential

namespace {

class ExpressionPrograms : public testing::TestWithParam<differential::ExpressionRoutine> {};

TEST_P(ExpressionPrograms, GiveTheExactModelsTextsAndErrors) {
    const auto& [name, routine] = GetParam();
    const CaseFile file = read_cases(name);
    ASSERT_FALSE(file.cases.empty());
    std::cout << "expression differential: seed " << file.seed << ", " << file.cases.size()
              << " cases in " << name << ".bas\n";
    const Finished f = run(routine, {});

    std::map<int, const CaseLine*> by_line, by_number;
    for (const CaseLine& c : file.cases) {
        by_line[c.line] = &c;
        by_number[c.number] = &c;
    }

    // The errors raised, against the errors expected, line by line.
    std::multimap<int, int> boxes = error_boxes(f.boxes);
    for (const CaseLine& c : file.cases) {
        const auto [first, last] = boxes.equal_range(c.line);
        std::string actual;
        for (auto it = first; it != last; ++it)
            actual += (actual.empty() ? "error " : ", then error ") + std::to_string(it->second);
        const int count = int(std::distance(first, last));
        if (c.error && (count != 1 || first->second != c.error))
            ADD_FAILURE() << describe(file, name, c, actual.empty() ? "no error" : actual);
        if (!c.error && count != 0)
            ADD_FAILURE() << describe(file, name, c, actual + " (its text is below if shown)");
        boxes.erase(c.line);
    }
    for (const auto& [line, error] : boxes)
        ADD_FAILURE() << name << ".bas line " << line << " raised error " << error
                      << ", which is no case's line";

    // The rows the program printed: a row for each text that differed, then "done" and the
    // count of such rows.
    static const std::regex case_row(R"(case (\d+) \[(.*)\])");
    static const std::regex done_row(R"(done (\d+))");
    int reported = -1;
    std::vector<int> canaries_seen;
    for (const std::string& row : f.rows) {
        std::smatch m;
        if (std::regex_match(row, m, case_row)) {
            const int number = std::stoi(m[1]);
            const auto it = by_number.find(number);
            if (it == by_number.end()) {
                ADD_FAILURE() << "a row for no case: " << row;
            } else if (it->second->canary) {
                EXPECT_EQ(m[2].str(), it->second->text) << "canary " << number;
                canaries_seen.push_back(number);
            } else {
                ADD_FAILURE() << describe(file, name, *it->second, "\"" + m[2].str() + "\"");
            }
        } else if (std::regex_match(row, m, done_row)) {
            reported = std::stoi(m[1]);
        }
    }
    int canaries = 0;
    for (const CaseLine& c : file.cases) canaries += c.canary;
    // The canaries' wrong expectations prove that a differing text would be seen.
    EXPECT_EQ(int(canaries_seen.size()), canaries) << "the canaries' rows are missing";
    EXPECT_EQ(reported, canaries) << "the program counted " << reported
                                  << " differing texts; the screen shows the last of them";
    EXPECT_EQ(f.exit_code, 0);
}

INSTANTIATE_TEST_SUITE_P(Differential, ExpressionPrograms,
                         testing::ValuesIn(differential::expression_routines()),
                         [](const auto& info) { return info.param.name; });

// Error 11 is a critical error: its box, then the program ends. Each case runs alone.
class DivisionByZero : public testing::TestWithParam<int> {};

TEST_P(DivisionByZero, EndsTheProgramWithErrorEleven) {
    const CaseFile file = read_cases("division_by_zero");
    const int k = GetParam();
    ASSERT_LE(size_t(k), file.cases.size());
    const CaseLine& c = file.cases[size_t(k - 1)];
    std::cout << "expression differential: seed " << file.seed << "\n";
    const Finished f = run(differential::division_by_zero_routine(), {std::to_string(k)});
    std::string actual;
    for (const std::string& b : f.boxes) actual += (actual.empty() ? "" : ", ") + b;
    for (const std::string& row : f.rows)
        if (row.rfind("survived", 0) == 0) actual += (actual.empty() ? "" : ", ") + row;
    EXPECT_EQ(f.boxes, std::vector<std::string>{"Critical Error / Division by zero"})
        << describe(file, "division_by_zero", c, actual);
    EXPECT_EQ(f.exit_code, 4);  // an end the error caused
}

INSTANTIATE_TEST_SUITE_P(Differential, DivisionByZero,
                         testing::Range(1, EXPRESSION_DIVISION_CASES + 1));

}  // namespace
