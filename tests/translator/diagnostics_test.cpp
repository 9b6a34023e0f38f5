// Malformed programs and the first error each must give, as basc prints it.
#include <gtest/gtest.h>

#include <map>

#include "tests/translator/translation_helpers.h"
#include "translator/include.h"
#include "translator/keywords.h"
#include "translator/translate.h"

namespace basc {
namespace {

// Each error reads file:line:column, with 1-based positions at the token where the parser stood.
// In IF x PRINT 1, column 6 is PRINT where THEN belongs. In x = (1 + 2, column 11 lies just past
// the last character. In FOR i = 1 TO 2: NEXT j, column 22 is the j. first_error gives only the
// first diagnostic, so each program holds just the fault under test; "(no error)" stands for a
// clean translation.
TEST(Diagnostics, EachMalformedProgramGivesItsOwnFirstError) {
// Adjacent string literals join at compile time, so T puts a three-line TYPE P ahead of a case,
// and that case's errors count lines from 4. The #undef after the table keeps the one-letter name
// from reaching the rest of the file.
#define T "TYPE P\nx AS INTEGER\nEND TYPE\n"
    // Each case pairs a program with the first error line as basc prints it, file name and
    // position included.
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
        // Every word of the classic dialect is reserved, built or not.
        {"PRINT STICK(0), PEEK(0), EOF(1)",
         "t.bas:1:7: error: STICK is not part of this BASIC yet"},
        {"x = USR(0)", "t.bas:1:5: error: USR is not part of this BASIC yet"},
        {"strig = 1", "t.bas:1:1: error: STRIG is not part of this BASIC yet"},
        {"erl$ = \"x\"", "t.bas:1:1: error: ERL is not part of this BASIC yet"},
        {"INPUT resume$", "t.bas:1:7: error: RESUME is not part of this BASIC yet"},
        {"DIM lpos(3)", "t.bas:1:5: error: LPOS is not part of this BASIC yet"},
        // The words that reach into the PC's memory and processor say why they are refused.
        {"x = VARPTR(y)",
         "t.bas:1:5: error: VARPTR is not supported: a variable has no fixed address in this "
         "BASIC"},
        {"varseg% = 1",
         "t.bas:1:1: error: VARSEG is not supported: a variable has no fixed address in this "
         "BASIC"},
        {"PRINT SADD(a$)",
         "t.bas:1:7: error: SADD is not supported: a string has no fixed address in this BASIC"},
        {"CALL ABSOLUTE(0)",
         "t.bas:1:6: error: CALL ABSOLUTE is not supported: machine code cannot run in this "
         "BASIC"},
        {"CALL INTERRUPT(&H21, r, r)",
         "t.bas:1:6: error: CALL INTERRUPT is not supported: there are no DOS or BIOS "
         "interrupts to call here"},
        {"SUB s\nCLEAR\nEND SUB",
         "t.bas:2:1: error: CLEAR cannot stand inside a SUB, FUNCTION or DEF FN"},
        {"KEY(1) ON", "t.bas:1:1: error: KEY(n) ON (event trapping) is not part of this BASIC yet"},
        {"DEF SEG 0", "t.bas:1:9: error: expected the end of the statement, found the number 0"},
        {"KEY LIST 1", "t.bas:1:10: error: expected the end of the statement, found the number 1"},
        {"x = key", "t.bas:1:5: error: KEY is a statement, not a variable"},
        {"REDIM a(5)", "t.bas:1:1: error: REDIM is not part of this BASIC yet"},
        // A UTF-8 byte-order mark is no part of the program.
        {"\xEF\xBB\xBFPRINT 1", "(no error)"},
        {"\xEF\xBB\xBFIF x PRINT 1", "t.bas:1:6: error: expected THEN"},
        {"PLAY ON", "t.bas:1:1: error: PLAY ON (event trapping) is not part of this BASIC yet"},
        {"PLAY 5", "t.bas:1:6: error: type mismatch: argument 1 of PLAY must be a string"},
        {"SOUND 440", "t.bas:1:1: error: argument 2 of SOUND cannot be left out"},
        {"x$ = VARPTR$(a(1))",
         "t.bas:1:14: error: argument 1 of VARPTR$ must be a simple variable"},
        {"x$ = VARPTR$(\"a\")",
         "t.bas:1:14: error: argument 1 of VARPTR$ must be a simple variable"},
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
        {T "SUB s (q AS P)\nEND SUB",
         "t.bas:4:13: error: record parameters and results are not part of this BASIC yet"},
    };
#undef T
    // Streaming the program names the failing case when the error text differs.
    for (const auto& c : cases) EXPECT_EQ(first_error(c.program), c.error) << c.program;
}

// A word taken into this BASIC must leave the not-yet table, or it would stay refused.
TEST(Diagnostics, NoWordIsBothBuiltAndNotYet) {
    // Every word of the not-yet table must be unknown to all three lookups (keywords, statements
    // and functions). Otherwise a word that is actually built could still meet the not-yet
    // refusal.
    for (std::string_view word : not_yet_word_table()) {
        EXPECT_EQ(keyword_named(word), Keyword::None) << word;
        EXPECT_EQ(statement_named(std::string(word)), nullptr) << word;
        EXPECT_EQ(function_named(std::string(word)), nullptr) << word;
    }
}

// Procedure errors point at the name or parameter concerned. In SUB a (x, x), column 11 is the
// second x. In the DECLARE mismatches, the column falls on the declaration's own parameter or
// name, while the message cites the definition's line. Passing a differently typed variable fails
// because arguments go by reference, unless wrapped in parentheses of their own.
TEST(Diagnostics, ProceduresAndTheirCallsGiveTheirOwnErrors) {
    const struct {
        const char* program;
        const char* error;
    } cases[] = {
        {"SUB a\nPRINT", "t.bas:1:1: error: SUB A without END SUB"},
        {"SUB a\nSUB b\nEND SUB", "t.bas:1:1: error: SUB A without END SUB"},
        {"SUB a\nEND FUNCTION", "t.bas:2:1: error: END FUNCTION cannot close SUB A"},
        {"IF 1 THEN SUB a", "t.bas:1:11: error: SUB cannot stand inside another block"},
        {"SUB a\nEND SUB\nSUB a\nEND SUB", "t.bas:3:5: error: SUB A is already defined on line 1"},
        {"SUB a (x, x)\nEND SUB", "t.bas:1:11: error: parameter X is named twice"},
        // DECLARE must agree with the definition.
        {"SUB a (x%)\nEND SUB\nDECLARE SUB a (x%, y%)",
         "t.bas:3:13: error: DECLARE SUB A gives 2 parameters, but its definition on line 1 has 1"},
        {"DECLARE SUB a (x!)\nSUB a (x%)\nEND SUB",
         "t.bas:1:16: error: DECLARE SUB A: parameter 1 is SINGLE, but its definition on line 2 "
         "makes it INTEGER"},
        {"DECLARE SUB a (t())\nSUB a (t%())\nEND SUB",
         "t.bas:1:16: error: DECLARE SUB A: parameter 1 is SINGLE(), but its definition on line 2 "
         "makes it INTEGER()"},
        {"DECLARE FUNCTION f$ (x)\nFUNCTION f% (x)\nEND FUNCTION",
         "t.bas:1:18: error: DECLARE FUNCTION F is STRING, but its definition on line 2 makes it "
         "INTEGER"},
        {"DECLARE SUB b\nSUB a\nEND SUB",
         "t.bas:1:13: error: DECLARE SUB B: there is no SUB B in the program"},
        // Calls and their arguments.
        {"CALL nothing", "t.bas:1:6: error: there is no SUB NOTHING in the program"},
        {"SUB a (x%)\nEND SUB\na 1, 2", "t.bas:3:1: error: SUB A takes 1 argument, not 2"},
        {"SUB a (x%)\nEND SUB\nCALL a(y!)",
         "t.bas:3:8: error: type mismatch: argument 1 of A is passed by reference and must be "
         "INTEGER, not SINGLE (in parentheses of its own it is passed as a copy)"},
        {"SUB a (x%)\nEND SUB\nDIM b(3)\na b(1)",
         "t.bas:4:3: error: type mismatch: argument 1 of A is passed by reference and must be "
         "INTEGER, not SINGLE (in parentheses of its own it is passed as a copy)"},
        {"SUB a (x%)\nEND SUB\nw$ = \"a\"\na (w$)",
         "t.bas:4:4: error: type mismatch: argument 1 of A must be a number"},
        {"SUB a (t())\nEND SUB\nCALL a(t)",
         "t.bas:3:8: error: argument 1 of A must be an array, written name()"},
        {"SUB a (t() AS INTEGER)\nEND SUB\nDIM u(3)\nCALL a(u())",
         "t.bas:4:8: error: type mismatch: argument 1 of A must be an array of INTEGER, not of "
         "SINGLE"},
        {"FUNCTION f\nEND FUNCTION\nCALL f",
         "t.bas:3:6: error: FUNCTION F is called in an expression, not with CALL"},
        {"SUB a\nEND SUB\nx = a", "t.bas:3:5: error: SUB A is a procedure, not a variable"},
        {"FUNCTION f% (x)\nf$ = \"a\"\nEND FUNCTION",
         "t.bas:2:1: error: FUNCTION F is INTEGER, not STRING"},
        {"x = t()",
         "t.bas:1:5: error: T() names a whole array, which only a procedure can be given"},
        // Jumps stay inside their procedure or the main program.
        {"GOTO inside\nSUB a\ninside:\nEND SUB",
         "t.bas:1:6: error: label INSIDE is inside SUB A: a jump cannot leave or enter a "
         "procedure"},
        {"SUB a\nGOSUB top\nEND SUB\ntop:",
         "t.bas:2:7: error: label TOP is in the main program: a jump cannot leave or enter a "
         "procedure"},
        {"EXIT SUB", "t.bas:1:1: error: EXIT SUB is not inside a SUB"},
        {"SUB a\nEXIT FUNCTION\nEND SUB",
         "t.bas:2:1: error: EXIT FUNCTION is not inside a FUNCTION"},
        {"FOR i = 1 TO 2\nSUB a\nEXIT FOR\nEND SUB\nNEXT",
         "t.bas:2:1: error: SUB cannot stand inside another block"},
        // Where SHARED, DIM SHARED and COMMON stand.
        {"SHARED x", "t.bas:1:1: error: SHARED stands only inside a SUB or FUNCTION"},
        {"SUB a\nDIM SHARED x\nEND SUB",
         "t.bas:2:1: error: DIM SHARED stands in the main program; a procedure writes SHARED"},
        {"COMMON x", "t.bas:1:8: error: COMMON is part of this BASIC only as COMMON SHARED"},
        // DEF FN comes before its first use in the text.
        {"PRINT FNa(1)\nDEF FNa (x) = x", "t.bas:1:7: error: FNA is used before its DEF on line 2"},
        {"DEF FNa (x)\nPRINT", "t.bas:1:1: error: DEF FNA without END DEF"},
        {"EXIT DEF", "t.bas:1:1: error: EXIT DEF is not inside a DEF FN"},
    };
    // As above, the program is shown with any mismatch so the failing case can be found.
    for (const auto& c : cases) EXPECT_EQ(first_error(c.program), c.error) << c.program;
}

// Column 6 counts the tab as a single column. The caret line copies the tab and then pads with
// four spaces, so the caret sits under the sixth character of the source line whatever width the
// terminal gives the tab.
TEST(Diagnostics, FormatShowsTheLineAndACaretUnderTheColumn) {
    const SourceFile source("prog.bas", "PRINT 1\n\tIF x PRINT 2\n");
    const std::string text = format_diagnostic(source, Diagnostic{{2, 6}, "expected THEN"});
    EXPECT_EQ(text, "prog.bas:2:6: error: expected THEN\n\tIF x PRINT 2\n\t    ^\n");
}

TEST(Diagnostics, ControlCharactersOfTheSourceAreShownEscaped) {
    // ESC c would reset the terminal that shows the message; the caret still points at `*`.
    const SourceFile source("p\x07.bas",
                            "PRINT \"\x1b"
                            "c\" * 2\n");
    // Each control character becomes a four-character \xNN escape in the file name, the message
    // and the source line. The caret line widens to match: for column 11, the escape's three extra
    // characters put the caret at position 14, after 13 spaces.
    const std::string text = format_diagnostic(source, Diagnostic{{1, 11}, "bad \x01"});
    EXPECT_EQ(text,
              "p\\x07.bas:1:11: error: bad \\x01\n"
              "PRINT \"\\x1bc\" * 2\n"
              "             ^\n");
}

TEST(Diagnostics, TranslationGoesOnAfterAnErrorAndStopsAtTwenty) {
    // Thirty lines with an error each: the errors of lines 1 to 20 are reported, no more.
    std::string text;
    // Every line assigns a string to a numeric variable, so each one yields its own type mismatch.
    for (int i = 0; i < 30; ++i) text += "x = \"a\"\n";
    const Translation t = translate(SourceFile("t.bas", text), GenerateOptions{});
    // Collection stops at 20, and full() reports that the cap was reached.
    ASSERT_EQ(t.diagnostics.list().size(), 20u);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(t.diagnostics.list()[size_t(i)].at.line, i + 1);
    EXPECT_TRUE(t.diagnostics.full());

    const Translation two =
        translate(SourceFile("t.bas", "x = (\nGOTO nowhere\n"), GenerateOptions{});
    ASSERT_EQ(two.diagnostics.list().size(), 2u);
    EXPECT_EQ(two.diagnostics.list()[1].message, "label NOWHERE is not defined");
}

// Sources no program is made of: each gives one clear error naming its limit, never a crash
// (every stage walks the tree by recursion, which the limits keep shallow).
TEST(Diagnostics, RunawaySourcesMeetALimitInsteadOfACrash) {
    // Puts head before term, then appends op and term until there are terms copies, which makes
    // terms - 1 operators in all.
    auto chain = [](const std::string& head, const std::string& term, const std::string& op,
                    int terms) {
        std::string text = head + term;
        for (int i = 1; i < terms; ++i) text += op + term;
        return text + "\n";
    };
    // Ones joined by +, so count - 1 operators; terms(251) holds 250.
    auto terms = [](int count) {
        std::string text = "1";
        for (int i = 1; i < count; ++i) text += "+1";
        return text;
    };
    // Plain concatenation of piece, times over, with no separator.
    auto repeat = [](const std::string& piece, int times) {
        std::string text;
        for (int i = 0; i < times; ++i) text += piece;
        return text;
    };
    // The error sits on the first operator past the limit. Each " + 1" adds four characters after
    // "x = 1", so the k-th + is at column 7 + 4(k - 1), putting the 501st at 2007. With AND the
    // step is six (3007), and with string terms it is six from column 10 (3010).
    const std::string too_many = "error: an expression may have at most 500 operators";
    // Unary minus steps two columns from column 5, so the 151st - is at column 305. A ( steps one,
    // putting the 151st at 155, and NOT steps four, putting it at 605.
    const std::string too_deep =
        "error: an expression may nest at most 150 levels of parentheses, arguments, signs "
        "and NOTs";
    const std::string too_nested =
        "error: a statement may stand inside at most 200 blocks and single-line IFs";
    // The two ABS cases hold 250 + 1 + 249 = 500 and 250 + 1 + 250 = 501 operators. Column 1017 is
    // the 250th + inside the second ABS, which is the 501st operator of the whole expression.
    const struct {
        std::string what;
        std::string program;
        std::string error;  // "" when the program is fine
    } cases[] = {
        {"+", chain("x = ", "1", " + ", 20000), "t.bas:1:2007: " + too_many},
        {"AND", chain("x = ", "1", " AND ", 20000), "t.bas:1:3007: " + too_many},
        {"=", chain("x = ", "1", " = ", 20000), "t.bas:1:2007: " + too_many},
        {"^", chain("x = ", "1", " ^ ", 20000), "t.bas:1:2007: " + too_many},
        {"string +", chain("a$ = ", "\"s\"", " + ", 20000), "t.bas:1:3010: " + too_many},
        {"- -", "x = " + repeat("- ", 20000) + "1\n", "t.bas:1:305: " + too_deep},
        {"500 operators", chain("x = ", "1", " + ", 501), ""},
        {"501 operators", chain("x = ", "1", " + ", 502), "t.bas:1:2007: " + too_many},
        // The limit counts the whole expression, its arguments' operators too.
        {"250 and 249 operators in arguments",
         "x = ABS(" + terms(251) + ") + ABS(" + terms(250) + ")\n", ""},
        {"250 and 250 operators in arguments",
         "x = ABS(" + terms(251) + ") + ABS(" + terms(251) + ")\n", "t.bas:1:1017: " + too_many},
        {"parentheses", "x = " + repeat("(", 20000) + "1" + repeat(")", 20000) + "\n",
         "t.bas:1:155: " + too_deep},
        {"NOT", "x = " + repeat("NOT ", 20000) + "1\n", "t.bas:1:605: " + too_deep},
        {"IF in THEN", repeat("IF 1 THEN ", 20000) + "PRINT\n", "t.bas:1:2011: " + too_nested},
        {"IF in ELSE", repeat("IF 0 THEN PRINT ELSE ", 20000) + "PRINT\n",
         "t.bas:1:4211: " + too_nested},
        {"200 IFs", repeat("IF 1 THEN ", 200) + "PRINT\n", ""},
        {"201 IFs", repeat("IF 1 THEN ", 201) + "PRINT\n", "t.bas:1:2011: " + too_nested},
        {"FOR", repeat("FOR i = 1 TO 2\n", 20000) + repeat("NEXT\n", 20000),
         "t.bas:202:1: " + too_nested},
        {"WHILE with IF", repeat("WHILE 1\nIF 1 THEN\n", 10000) + repeat("END IF\nWEND\n", 10000),
         "t.bas:202:1: " + too_nested},
    };
    for (const auto& c : cases) {
        // The case calls translate itself, not first_error, so it can see ok and count every
        // diagnostic.
        const Translation t = translate(SourceFile("t.bas", c.program), GenerateOptions{});
        if (c.error.empty()) {
            // On an unexpected failure the first message is printed to explain it.
            EXPECT_TRUE(t.ok) << c.what << ": " << t.diagnostics.list().front().message;
            continue;
        }
        // ASSERT_FALSE ends the whole test at the first runaway that translates when it should
        // not.
        ASSERT_FALSE(t.ok) << c.what;
        const SourceFile source("t.bas", c.program);
        // format_diagnostic needs the source to print the line, and only the first line of its
        // result, the located message, is compared.
        const std::string first = format_diagnostic(source, t.diagnostics.list().front());
        EXPECT_EQ(first.substr(0, first.find('\n')), c.error) << c.what;
        // One runaway is one error, not a cascade over everything it left open.
        EXPECT_EQ(t.diagnostics.list().size(), 1u) << c.what;
    }
}

// Includes read from a table of files in place of the disk.
SourceFile program_with(const std::map<std::string, std::string>& files) {
    // Captures files by reference, which stays valid because read_program runs within this call. A
    // path missing from the table fails with the text that the error shows after the file name.
    const FileReader read = [&](const std::string& path, std::string& text, std::string& why) {
        auto it = files.find(path);
        if (it == files.end()) {
            why = "No such file or directory";
            return false;
        }
        text = it->second;
        return true;
    };
    // files.at throws if the table has no t.bas, so every case must supply one.
    return read_program("t.bas", files.at("t.bas"), read);
}

// Keeps the first line of each formatted diagnostic and drops the source line and caret. Returns
// "(no error)" when translation succeeded, whatever the list holds.
std::string errors_of(const SourceFile& source) {
    const Translation t = translate(source, GenerateOptions{});
    std::string text;
    for (const Diagnostic& d : t.diagnostics.list()) {
        const std::string one = format_diagnostic(source, d);
        text += one.substr(0, one.find('\n')) + "\n";
    }
    return t.ok ? "(no error)\n" : text;
}

TEST(Include, TheFilesTextStandsInPlaceOfTheLine) {
    // The include line itself stays in the source, followed by the included file's lines. b.bi is
    // found as lib/b.bi, relative to the file that includes it.
    const SourceFile source = program_with({
        {"t.bas", "PRINT 1\n'$INCLUDE: 'lib/a.bi'\nPRINT 4\n"},
        {"lib/a.bi", "PRINT 2\nREM $include: 'b.bi'\n"},  // relative to lib/
        {"lib/b.bi", "PRINT 3\n"},
    });
    // The three lines of t.bas grow to six: two from lib/a.bi and one from lib/b.bi.
    ASSERT_EQ(source.line_count(), 6);
    const char* lines[] = {"PRINT 1", "'$INCLUDE: 'lib/a.bi'",
                           "PRINT 2", "REM $include: 'b.bi'",
                           "PRINT 3", "PRINT 4"};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(source.line_text(i + 1), lines[i]);
    // Both directive forms, ' and REM in either letter case, translate as comments, so the spliced
    // program has no error.
    EXPECT_EQ(errors_of(source), "(no error)\n");
}

TEST(Include, ErrorsNameTheFileAndItsLine) {
    // An error inside an included file names that file and its own line, and translation carries
    // on into the rest of t.bas. In the include errors, column 13 is the file name just past its
    // opening quote. Column 2 or 5 is the $ of a malformed directive, after ' or REM.
    const struct {
        const char* what;
        std::map<std::string, std::string> files;
        const char* errors;
    } cases[] = {
        {"an error inside",
         {{"t.bas", "x = 1\n'$INCLUDE: 'a.bi'\ny = \"s\"\n"}, {"a.bi", "PRINT\nIF x PRINT\n"}},
         "a.bi:2:6: error: expected THEN\n"
         "t.bas:3:5: error: type mismatch: cannot assign a string to the numeric variable Y\n"},
        {"a missing file",
         {{"t.bas", "PRINT\n'$INCLUDE: 'gone.bi'\n"}},
         "t.bas:2:13: error: cannot include 'gone.bi': No such file or directory\n"},
        {"a cycle",
         {{"t.bas", "'$INCLUDE: 'a.bi'\n"},
          {"a.bi", "REM $INCLUDE: 'b.bi'\n"},
          {"b.bi", "'$INCLUDE: 'a.bi'\n"}},
         "b.bi:1:13: error: 'a.bi' is already being included: an include cycle\n"},
        {"itself",
         {{"t.bas", "PRINT\n'$INCLUDE: 't.bas'\n"}},
         "t.bas:2:13: error: 't.bas' is already being included: an include cycle\n"},
        {"no colon",
         {{"t.bas", "'$INCLUDE 'a.bi'\n"}, {"a.bi", ""}},
         "t.bas:1:2: error: expected $INCLUDE: 'file'\n"},
        {"no quotes",
         {{"t.bas", "REM $INCLUDE: a.bi\n"}, {"a.bi", ""}},
         "t.bas:1:5: error: expected $INCLUDE: 'file'\n"},
    };
    // Each case lists every error line in order, or "(no error)" when the files translate.
    for (const auto& c : cases) EXPECT_EQ(errors_of(program_with(c.files)), c.errors) << c.what;
}

TEST(Include, NestingIsLimited) {
    // t.bas includes 1.bi, and 1.bi through 20.bi each include the next, ending at an empty 21.bi.
    std::map<std::string, std::string> files{{"t.bas", "'$INCLUDE: '1.bi'\n"}};
    for (int i = 1; i <= 20; ++i)
        files[std::to_string(i) + ".bi"] = "'$INCLUDE: '" + std::to_string(i + 1) + ".bi'\n";
    files["21.bi"] = "";
    // The limit error is reported in 16.bi at its include of 17.bi, with column 13 at the file
    // name, and it is the only error.
    EXPECT_EQ(errors_of(program_with(files)),
              "16.bi:1:13: error: includes may nest at most 16 deep\n");
}

// The statements of files: malformed ones with their first error, and every well-formed
// form translating.
TEST(FileStatements, MalformedOnesGiveTheirFirstError) {
    // The column points at the token found where the expected word was missing. In OPEN "f" FOR
    // INPUT #1, column 20 is the #. In the OPEN with LEN 10, column 31 is the 10, where = was
    // expected.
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
    // The program is streamed with any mismatch so the failing case can be named.
    for (const auto& c : cases) EXPECT_EQ(first_error(c.program), c.error) << c.program;
}

TEST(FileStatements, EveryFormTranslates) {
    // These cover both OPEN syntaxes, file numbers with and without #, empty item lists, optional
    // record numbers and every file function. Each program must translate with no error at all.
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
    // first_error gives "(no error)" only when translation produced no diagnostic.
    for (const char* p : programs) EXPECT_EQ(first_error(p), "(no error)") << p;
}

}  // namespace
}  // namespace basc
