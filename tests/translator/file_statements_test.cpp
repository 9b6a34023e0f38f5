// The statements of files as basc reads them: malformed ones with the first error each
// gives, and well-formed ones that must translate.
#include <gtest/gtest.h>

#include "translator/translate.h"

namespace basc {
namespace {

// Translates the text as a file named t.bas with default options and boils the outcome down to one
// comparable string: "(no error)" when translation succeeds, otherwise the first line of the first
// diagnostic.
std::string first_error(const std::string& text) {
    const SourceFile source("t.bas", text);
    const Translation t = translate(source, GenerateOptions{});
    if (t.ok) return "(no error)";
    const std::string formatted = format_diagnostic(source, t.diagnostics.list().front());
    // format_diagnostic adds more lines after the header (the source line and a caret, as the
    // driver test shows), so the text is cut at the first newline; with no newline, find gives
    // npos and substr keeps the whole string.
    return formatted.substr(0, formatted.find('\n'));
}

TEST(FileStatements, MalformedOnesGiveTheirFirstError) {
    // Each case pairs a program with the exact first line it must give, where the column points at
    // the token the parser stopped on: in OPEN "f" FOR INPUT #1, column 20 is the '#' that stands
    // where AS was expected.
    const struct {
        const char* program;
        const char* error;
    } cases[] = {
        {"OPEN \"f\" FOR READING AS #1",
         "t.bas:1:14: error: expected INPUT, OUTPUT, APPEND, RANDOM or BINARY after FOR"},
        {"OPEN \"f\" FOR INPUT #1", "t.bas:1:20: error: expected AS"},
        {"OPEN \"f\" FOR RANDOM ACCESS ALL AS #1",
         "t.bas:1:28: error: expected READ, WRITE or READ WRITE after ACCESS"},
        {"OPEN \"f\" FOR RANDOM AS #1 LEN 10", "t.bas:1:31: error: expected '='"},
        {"OPEN \"O\", #1", "t.bas:1:13: error: expected ','"},
        {"PRINT #1 \"x\"", "t.bas:1:10: error: expected ','"},
        {"INPUT #1 a$", "t.bas:1:10: error: expected ','"},
        {"FIELD #1, 10 AS n", "t.bas:1:17: error: type mismatch: FIELD needs a string variable"},
        {"FIELD #1, 10 n$", "t.bas:1:14: error: expected AS"},
        {"LSET 5 = \"a\"", "t.bas:1:6: error: expected a variable, found the number 5"},
        {"RSET a = \"x\"", "t.bas:1:6: error: type mismatch: RSET needs a string variable"},
        {"NAME \"a\" TO \"b\"", "t.bas:1:10: error: expected AS"},
        {"GET #1, , 5", "t.bas:1:11: error: expected a variable, found the number 5"},
        {"CLOSE #a$", "t.bas:1:8: error: type mismatch: argument 1 of CLOSE must be a number"},
        {"KILL 5", "t.bas:1:6: error: type mismatch: argument 1 of KILL must be a string"},
        {"SEEK #1", "t.bas:1:8: error: expected ','"},
        {"x = EOF(\"a\")", "t.bas:1:9: error: type mismatch: argument 1 of EOF must be a number"},
        {"WRITE #1, SPC(2)", "t.bas:1:11: error: SPC and TAB cannot stand in WRITE"},
    };
    // Only the first diagnostic is compared, so a program with several faults is judged by the one
    // reported first; the program text goes into the failure message so a failing case names
    // itself.
    for (const auto& c : cases) EXPECT_EQ(first_error(c.program), c.error) << c.program;
}

TEST(FileStatements, EveryFormTranslates) {
    // Most entries join several statements with ':' so one program covers a family of forms, and
    // any diagnostic in any of them fails that entry.
    const char* const programs[] = {
        "OPEN \"a.txt\" FOR INPUT AS #1",
        "OPEN \"a.txt\" FOR OUTPUT AS 2",
        "OPEN \"a.dat\" FOR RANDOM ACCESS READ WRITE LOCK READ AS #f LEN = 64",
        "OPEN \"a.dat\" FOR BINARY ACCESS READ SHARED AS #1",
        "OPEN \"a.dat\" AS #1 LEN = 20",
        "OPEN \"O\", #1, \"a.txt\"",
        "OPEN m$, 1, \"a.dat\", 32",
        "CLOSE: CLOSE 1: CLOSE #1, #2, 3",
        "PRINT #1,: PRINT #1, a; b$, c: PRINT #1, USING \"##\"; 5; 6",
        "WRITE #1,: WRITE #1, 1, \"a\"; x#: WRITE",
        "INPUT #1, a, b$, c%: LINE INPUT #2, l$",
        "FIELD #1, 10 AS a$, 2 AS b$(3): LSET a$ = \"x\": RSET b$(3) = MKI$(5)",
        "GET #1: GET #1, 3: PUT #1, , x%: GET 1, 10, s$: PUT #1, 2, d#",
        "SEEK #1, 10: SEEK 1, SEEK(1) + 1: WIDTH #1, 40: WIDTH 80",
        "KILL \"*.tmp\": NAME \"a\" AS \"b\": MKDIR \"d\": CHDIR \"d\": CHDIR \"..\": RMDIR \"d\"",
        "FILES: FILES \"*.bas\": SHELL: SHELL \"ls\": ENVIRON \"A=1\": RESET",
        "LPRINT \"x\"; 1: LPRINT USING \"#\"; 2",
        "x = EOF(1) + LOF(1) + LOC(1) + FREEFILE + CVI(MKI$(1)) + CVL(a$) + CVS(a$) + CVD(a$)",
        "a$ = INPUT$(3, #1) + INPUT$(2) + ENVIRON$(\"PATH\") + ENVIRON$(1) + MKL$(1) + MKS$(1) + "
        "MKD$(1)",
    };
    // Comparing against the marker, not just t.ok, makes a failure print the first error's text.
    for (const char* p : programs) EXPECT_EQ(first_error(p), "(no error)") << p;
}

}  // namespace
}  // namespace basc
