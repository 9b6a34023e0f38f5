// Malformed programs and the first error each must give, as basc prints it.
#include <gtest/gtest.h>

#include "translator/translate.h"

namespace basc {
namespace {

std::string first_error(const std::string& text) {
    const SourceFile source("t.bas", text);
    const Translation t = translate(source, GenerateOptions{});
    if (t.ok) return "(no error)";
    const std::string formatted = format_diagnostic(source, t.diagnostics.list().front());
    return formatted.substr(0, formatted.find('\n'));
}

TEST(Diagnostics, EachMalformedProgramGivesItsOwnFirstError) {
#define T "TYPE P\nx AS INTEGER\nEND TYPE\n"
    const struct {
        const char* program;
        const char* error;
    } cases[] = {
        {"IF x PRINT 1", "t.bas:1:6: error: expected THEN"},
        {"x = (1 + 2", "t.bas:1:11: error: expected ')'"},
        {"x = 1 2", "t.bas:1:7: error: expected the end of the statement, found the number 2"},
        {"PRINT \"open", "t.bas:1:7: error: string has no closing quote"},
        {"PRINT = 5", "t.bas:1:7: error: expected an expression, found '='"},
        {"FOR i = 1 TO 3\nPRINT i", "t.bas:1:1: error: FOR without NEXT"},
        {"NEXT", "t.bas:1:1: error: NEXT without FOR"},
        {"WEND", "t.bas:1:1: error: WEND without WHILE"},
        {"DO\nPRINT", "t.bas:1:1: error: DO without LOOP"},
        {"IF a THEN\nPRINT", "t.bas:1:1: error: IF without END IF"},
        {"END IF", "t.bas:1:1: error: END IF without IF"},
        {"IF a THEN\nPRINT\nENDIF", "t.bas:3:1: error: ENDIF is written as two words: END IF"},
        {"SELECT CASE a\nENDSELECT",
         "t.bas:2:1: error: ENDSELECT is written as two words: END SELECT"},
        {"WHILE a\nEND WHILE", "t.bas:2:5: error: a WHILE loop ends with WEND, not END WHILE"},
        {"ELSE", "t.bas:1:1: error: ELSE without IF"},
        {"CASE 1", "t.bas:1:1: error: CASE without SELECT CASE"},
        {"EXIT FOR", "t.bas:1:1: error: EXIT FOR is not inside a FOR loop"},
        {"FOR i = 1 TO 2: NEXT j", "t.bas:1:22: error: NEXT J does not close FOR I"},
        {"GOTO 100", "t.bas:1:6: error: there is no line 100 in the program"},
        {"GOSUB there", "t.bas:1:7: error: label THERE is not defined"},
        {"RESTORE nowhere", "t.bas:1:9: error: label NOWHERE is not defined"},
        {"10 PRINT\n10 PRINT", "t.bas:2:1: error: line number 10 is already defined on line 1"},
        {"a: PRINT\na: PRINT", "t.bas:2:1: error: label A is already defined on line 1"},
        {"x = \"a\"",
         "t.bas:1:5: error: type mismatch: cannot assign a string to the numeric variable X"},
        {"a$ = 1",
         "t.bas:1:6: error: type mismatch: cannot assign a number to the string variable A$"},
        {"PRINT 1 + \"a\"", "t.bas:1:9: error: type mismatch: cannot add a string and a number"},
        {"PRINT \"a\" * 2", "t.bas:1:11: error: type mismatch: * needs numbers, not strings"},
        {"PRINT \"a\" < 2",
         "t.bas:1:11: error: type mismatch: cannot compare a string with a number"},
        {"IF \"a\" THEN PRINT",
         "t.bas:1:4: error: type mismatch: an IF condition must be a number, not a string"},
        {"FOR a$ = 1 TO 2: NEXT",
         "t.bas:1:5: error: type mismatch: the FOR variable must be numeric"},
        {"SWAP a, b$",
         "t.bas:1:9: error: SWAP needs two variables of the same type, not SINGLE and STRING"},
        {"LINE INPUT x", "t.bas:1:12: error: type mismatch: LINE INPUT needs a string variable"},
        {"SELECT CASE x\nCASE \"a\"\nEND SELECT",
         "t.bas:2:6: error: type mismatch: this CASE needs a number, like the SELECT CASE "
         "expression"},
        {"PRINT LEFT$(\"a\")", "t.bas:1:7: error: LEFT$ takes 2 arguments, not 1"},
        {"PRINT MID$(\"a\")", "t.bas:1:7: error: MID$ takes 2 to 3 arguments, not 1"},
        {"PRINT LEN(5)", "t.bas:1:11: error: type mismatch: argument 1 of LEN must be a string"},
        {"PRINT TIMER(1)", "t.bas:1:7: error: TIMER takes no arguments, not 1"},
        {"PRINT UBOUND(x)", "t.bas:1:14: error: argument 1 of UBOUND must be the name of an array"},
        {"CLS 1, 2", "t.bas:1:1: error: CLS takes at most 1 argument"},
        {"LOCATE 1, 2, 3, 4, 5, 6", "t.bas:1:1: error: LOCATE takes at most 5 arguments"},
        {"COLOR \"red\"", "t.bas:1:7: error: type mismatch: argument 1 of COLOR must be a number"},
        {"PRINT SQR(\"4\")",
         "t.bas:1:11: error: type mismatch: argument 1 of SQR must be a number"},
        {"PRINT INSTR(\"a\")", "t.bas:1:7: error: INSTR takes 2 to 3 arguments, not 1"},
        {"PRINT INSTR(1, 2, \"a\")",
         "t.bas:1:16: error: type mismatch: argument 2 of INSTR must be a string"},
        {"PRINT STRING$(3)", "t.bas:1:7: error: STRING$ takes 2 arguments, not 1"},
        {"PRINT USING \"#\" 1", "t.bas:1:17: error: expected ';' after the PRINT USING format"},
        {"PRINT USING \"#\";",
         "t.bas:1:17: error: PRINT USING needs at least one item after its format"},
        {"PRINT USING 5; 1",
         "t.bas:1:13: error: type mismatch: the PRINT USING format must be a string"},
        {"PRINT USING \"#\"; SPC(2)", "t.bas:1:18: error: SPC and TAB cannot follow PRINT USING"},
        {"MID$(a, 1) = \"x\"",
         "t.bas:1:6: error: type mismatch: argument 1 of MID$ must be a string"},
        {"MID$(a$, 1) = 5",
         "t.bas:1:15: error: type mismatch: the value assigned to MID$ must be a string"},
        {"MID$(a$) = \"x\"", "t.bas:1:8: error: expected ','"},
        {"DIM a(2, 2)\na(1) = 0", "t.bas:2:1: error: array A has 2 dimensions, not 1"},
        {"PRINT 32768%", "t.bas:1:7: error: number too large for an INTEGER"},
        {"CONST pi = 3.14\npi = 3", "t.bas:2:1: error: PI is a constant and cannot be changed"},
        {"CONST n = x + 1",
         "t.bas:1:11: error: a CONST value may use only literals, other constants and operators"},
        {"DIM x AS INTEGER\nx! = 1",
         "t.bas:2:1: error: X is declared AS INTEGER and cannot also be X!"},
        {"left$ = \"a\"", "t.bas:1:1: error: LEFT$ is a built-in function, not a variable"},
        {"x = cls", "t.bas:1:5: error: CLS is a statement, not a variable"},
        {"OPTION BASE 2", "t.bas:1:13: error: expected 0 or 1 after OPTION BASE"},
        {"DIM a(1)\nOPTION BASE 1", "t.bas:2:1: error: OPTION BASE must come before the first DIM"},
        {"IF a THEN NEXT", "t.bas:1:11: error: NEXT cannot be inside a single-line IF"},
        {"IF a THEN FOR i = 1 TO 2", "t.bas:1:11: error: FOR cannot be inside a single-line IF"},
        {"ON x GOTO 10, 20", "t.bas:1:11: error: there is no line 10 in the program"},
        {"DO WHILE a\nLOOP UNTIL b", "t.bas:2:6: error: DO and LOOP cannot both have a condition"},
        {"SELECT CASE\nCASE 1\nEND SELECT",
         "t.bas:1:12: error: expected an expression, found the end of the line"},
        {"CIRCLE (1, 1), 5", "t.bas:1:1: error: CIRCLE is not part of this BASIC yet"},
        {"x = TAB(3)", "t.bas:1:5: error: TAB( ) can only stand between the items of a PRINT"},
        // Records. T is a TYPE P with one INTEGER field X (lines 1 to 3).
        {"TYPE P\nx AS INTEGER", "t.bas:1:1: error: TYPE P without END TYPE"},
        {"END TYPE", "t.bas:1:5: error: END TYPE without TYPE"},
        {"TYPE P\ns AS STRING\nEND TYPE",
         "t.bas:2:6: error: a STRING field needs its length: STRING * n"},
        {"TYPE P\nx AS P\nEND TYPE", "t.bas:2:6: error: TYPE P cannot hold itself"},
        {"DIM r AS Nothing", "t.bas:1:10: error: no TYPE NOTHING is defined before this"},
        {T "DIM r AS P\nPRINT r.z", "t.bas:5:7: error: TYPE P has no field Z"},
        {T "DIM r AS P\nPRINT r.x.y",
         "t.bas:5:7: error: field X of TYPE P is not a record and has no fields"},
        {T "DIM r AS P\nPRINT r",
         "t.bas:5:7: error: record R cannot stand here: name one of its fields"},
        {T "DIM r AS P\nr = 5",
         "t.bas:5:5: error: type mismatch: only a record of TYPE P can be assigned to R"},
        {T "TYPE Q\ny AS INTEGER\nEND TYPE\nDIM a AS P, b AS Q\na = b",
         "t.bas:8:5: error: type mismatch: B is a record of TYPE Q, A of TYPE P"},
        {T "DIM r(3) AS P", "t.bas:4:5: error: arrays of records are not part of this BASIC yet"},
    };
#undef T
    for (const auto& c : cases) EXPECT_EQ(first_error(c.program), c.error) << c.program;
}

TEST(Diagnostics, FormatShowsTheLineAndACaretUnderTheColumn) {
    const SourceFile source("prog.bas", "PRINT 1\n\tIF x PRINT 2\n");
    const std::string text = format_diagnostic(source, Diagnostic{{2, 6}, "expected THEN"});
    EXPECT_EQ(text, "prog.bas:2:6: error: expected THEN\n\tIF x PRINT 2\n\t    ^\n");
}

TEST(Diagnostics, TranslationGoesOnAfterAnErrorAndStopsAtTwenty) {
    std::string text;
    for (int i = 0; i < 30; ++i) text += "x = \"a\"\n";
    const Translation t = translate(SourceFile("t.bas", text), GenerateOptions{});
    EXPECT_EQ(t.diagnostics.list().size(), Diagnostics::Limit);
    EXPECT_EQ(t.diagnostics.list()[1].at.line, 2);

    const Translation two =
        translate(SourceFile("t.bas", "x = (\nGOTO nowhere\n"), GenerateOptions{});
    ASSERT_EQ(two.diagnostics.list().size(), 2u);
    EXPECT_EQ(two.diagnostics.list()[1].message, "label NOWHERE is not defined");
}

}  // namespace
}  // namespace basc
