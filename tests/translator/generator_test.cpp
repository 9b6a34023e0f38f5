// Generating: readable, deterministic C++ with the statement test after each statement.
#include <gtest/gtest.h>

#include <vector>

#include "tests/translator/translation_helpers.h"
#include "translator/cpp_text.h"
#include "translator/translate.h"

namespace basc {
namespace {

TEST(Generator, TheSameProgramGivesTheSameBytesWhereverItIs) {
    const std::string program =
        "10 INPUT a$\n20 FOR i = 1 TO 3: PRINT a$; i: NEXT\n30 GOSUB 50: END\n50 RETURN\n";
    const std::string first = cpp_of("/one/place/p.bas", program);
    EXPECT_EQ(cpp_of("/one/place/p.bas", program), first);
    EXPECT_EQ(cpp_of("/another/folder/p.bas", program), first);
}

TEST(Generator, EachLineIsACommentAboveItsCallsAndEachStatementEndsInItsTest) {
    const std::string cpp = cpp_of("p.bas", "10 x = 1: y = 2\n20 PRINT x + y\n30 GOTO 10\n");
    const size_t line10 = cpp.find("// 10 x = 1: y = 2\n");
    const size_t line20 = cpp.find("// 20 PRINT x + y\n");
    const size_t line30 = cpp.find("// 30 GOTO 10\n");
    ASSERT_NE(line10, std::string::npos);
    ASSERT_NE(line20, std::string::npos);
    ASSERT_NE(line30, std::string::npos);
    // Two statements on line 10, each with its test, before line 20's comment: a number's
    // store and its test share one look at the run state.
    const std::string part10 = cpp.substr(line10, line20 - line10);
    EXPECT_NE(part10.find("if (program::store_tested(x_sng, float(1))) "
                          "program::statement_checkpoint(10);"),
              std::string::npos)
        << part10;
    size_t tests = 0;
    for (size_t at = part10.find("program::statement_checkpoint(10);"); at != std::string::npos;
         at = part10.find("program::statement_checkpoint(10);", at + 1))
        ++tests;
    EXPECT_EQ(tests, 2u) << part10;
    const std::string part20 = cpp.substr(line20, line30 - line20);
    EXPECT_NE(part20.find("program::checkpoint_test(20);"), std::string::npos) << part20;
    // A jump passes its test before it goes: a loop of GOTOs still reaches checkpoints.
    const std::string part30 = cpp.substr(line30);
    EXPECT_LT(part30.find("program::checkpoint_test(30);"), part30.find("goto line_10;")) << part30;
}

// A condition records whether it decided anything only where an ELSEIF or ELSE asks, and a
// jump that comes straight after its condition's test shares that test; a jump after
// another statement of the branch keeps its own.
TEST(Generator, AConditionRecordsOnlyWhatAnElseAsksAndAJumpRightAfterItSharesItsTest) {
    const std::string cpp = cpp_of("p.bas",
                                   "10 IF x THEN 10\n20 IF x THEN y = 1 ELSE y = 2\n"
                                   "30 WHILE x: WEND\n40 IF x THEN y = 1: GOTO 10\n50 END\n");
    auto part = [&](const char* from, const char* to) {
        const size_t a = cpp.find(from);
        const size_t b = cpp.find(to);
        EXPECT_NE(a, std::string::npos) << from;
        EXPECT_NE(b, std::string::npos) << to;
        return cpp.substr(a, b - a);
    };
    const std::string part10 = part("// 10 IF", "// 20 IF");
    EXPECT_NE(part10.find("if (program::tested(10, "), std::string::npos) << part10;
    EXPECT_NE(part10.find("goto line_10;"), std::string::npos) << part10;
    EXPECT_EQ(part10.find("checkpoint"), std::string::npos) << part10;
    const std::string part20 = part("// 20 IF", "// 30 WHILE");
    EXPECT_NE(part20.find("if (program::checked(20, "), std::string::npos) << part20;
    EXPECT_NE(part20.find("program::decided()"), std::string::npos) << part20;
    const std::string part30 = part("// 30 WHILE", "// 40 IF");
    EXPECT_NE(part30.find("while (program::tested(30, "), std::string::npos) << part30;
    const std::string part40 = part("// 40 IF", "// 50 END");
    EXPECT_LT(part40.find("program::checkpoint_test(40);"), part40.find("goto line_10;")) << part40;
}

// Comment-only lines of an unnumbered program are kept, each in the function of the part of
// the program it stands in, in source order.
TEST(Generator, EverySourceLineStandsAboveItsCallsInItsOwnFunction) {
    const std::string cpp =
        cpp_of("p.bas", "' head\nx = 1\n' middle\nPRINT x\nSUB s\n' inside\nEND SUB\n' tail\n");
    const size_t head = cpp.find("// ' head\n");
    const size_t store = cpp.find("program::store_tested(x_sng");
    const size_t middle = cpp.find("// ' middle\n");
    const size_t print = cpp.find("program::print_item_single(x_sng)");
    const size_t tail = cpp.find("// ' tail\n");
    const size_t sub = cpp.find("void sub_s() {");
    const size_t inside = cpp.find("// ' inside\n");
    const size_t routine = cpp.find("void routine() {");
    for (size_t at : {head, store, middle, print, tail, sub, inside, routine})
        ASSERT_NE(at, std::string::npos) << cpp;
    EXPECT_LT(routine, head) << cpp;
    EXPECT_LT(head, store);
    EXPECT_LT(store, middle);
    EXPECT_LT(middle, print);
    EXPECT_LT(print, tail);
    // The SUB's line belongs to its function, written before the routine.
    EXPECT_LT(sub, inside);
    EXPECT_LT(inside, routine);
    EXPECT_EQ(cpp.find("// ' inside\n", inside + 1), std::string::npos) << cpp;
    // One end of the program.
    const size_t end = cpp.find("runtime::end_program();");
    EXPECT_EQ(cpp.find("runtime::end_program();", end + 1), std::string::npos) << cpp;
}

TEST(Generator, OnlyLabelsSomethingJumpsToAreWritten) {
    const std::string cpp = cpp_of("p.bas", "10 PRINT\n20 GOTO 40\n30 PRINT\n40 END\n");
    EXPECT_EQ(cpp.find("line_10:"), std::string::npos);
    EXPECT_NE(cpp.find("line_40:;"), std::string::npos);
    // A procedure's end is a label only where EXIT SUB or a RETURN goes there: the C++
    // compiler warns of a label nothing uses.
    const std::string plain = cpp_of("p.bas", "SUB a\nPRINT\nEND SUB\n");
    EXPECT_EQ(plain.find("procedure_end"), std::string::npos) << plain;
    const std::string left = cpp_of("p.bas", "SUB a\nEXIT SUB\nEND SUB\n");
    EXPECT_NE(left.find("procedure_end:;"), std::string::npos) << left;
}

// The return points of GOSUB are listed once for all RETURNs: a program of many subroutines
// would otherwise grow as the number of GOSUBs times the number of RETURNs.
TEST(Generator, ReturnPointsAreListedOnceWhateverTheNumberOfReturns) {
    std::string program;
    for (int k = 1; k <= 4; ++k) program += "GOSUB s" + std::to_string(k) + "\n";
    program += "END\n";
    for (int k = 1; k <= 4; ++k) program += "s" + std::to_string(k) + ": RETURN\n";
    const std::string cpp = cpp_of("p.bas", program);
    for (int point = 1; point <= 4; ++point) {
        const std::string jump = "goto return_" + std::to_string(point) + ";";
        const size_t first = cpp.find(jump);
        ASSERT_NE(first, std::string::npos) << jump << "\n" << cpp;
        EXPECT_EQ(cpp.find(jump, first + 1), std::string::npos) << jump << " twice:\n" << cpp;
    }
}

// A GOSUB runs a copy of its subroutine in place only where nothing can tell: the copy
// pushes no return point, so nothing it runs may reach the GOSUB stack (a GOSUB, a second
// RETURN, CLEAR, a procedure's own GOSUBs), leave it by a jump, or run a handler or a trap
// in its middle; a long subroutine is called, so that the program does not grow by it at
// every GOSUB.
TEST(Generator, AGosubRunsItsSubroutineInPlaceOnlyWhereNothingCanTell) {
    auto statements = [](int n) {
        std::string text;
        for (int k = 0; k < n; ++k) text += "x = x + 1\n";
        return text;
    };
    const struct {
        std::string name, program;
        bool in_place;
    } cases[] = {
        {"straight to RETURN", "GOSUB s\nEND\ns: x = 1: PRINT x\nSWAP x, y\nRETURN\n", true},
        {"a branch", "GOSUB s\nEND\ns: IF x THEN y = 1 ELSE y = 2\nRETURN\n", true},
        {"a label jumped to inside", "GOSUB s\nGOTO m\ns: x = 1\nm: x = 2\nRETURN\n", true},
        {"16 statements", "GOSUB s\nEND\ns:\n" + statements(16) + "RETURN\n", true},
        {"17 statements", "GOSUB s\nEND\ns:\n" + statements(17) + "RETURN\n", false},
        {"a jump", "GOSUB s\nEND\ns: x = 1\nGOTO e\nRETURN\ne: END\n", false},
        {"a second RETURN", "GOSUB s\nEND\ns: IF x THEN RETURN\nx = 1\nRETURN\n", false},
        {"a GOSUB", "GOSUB s\nEND\ns: GOSUB u\nRETURN\nu: RETURN\n", false},
        {"CLEAR", "GOSUB s\nEND\ns: CLEAR\nRETURN\n", false},
        {"a loop", "GOSUB s\nEND\ns: FOR k = 1 TO 2: NEXT\nRETURN\n", false},
        {"a SUB", "GOSUB s\nEND\ns: CALL p\nRETURN\nSUB p\nEND SUB\n", false},
        {"a FUNCTION", "GOSUB s\nEND\ns: x = f(1)\nRETURN\nFUNCTION f (a)\nf = a\nEND FUNCTION\n",
         false},
        {"ON ERROR", "ON ERROR GOTO h\nGOSUB s\nEND\ns: x = 1\nRETURN\nh: RESUME NEXT\n", false},
        {"an event trap", "ON TIMER(1) GOSUB s\nGOSUB s\nEND\ns: x = 1\nRETURN\n", false},
    };
    for (const auto& c : cases) {
        const std::string cpp = cpp_of("p.bas", c.program);
        const bool called = cpp.find("goto label_s;") != std::string::npos;
        const bool copied =
            cpp.find("// GOSUB s\n    if (program::gosub_room()) {") != std::string::npos;
        EXPECT_EQ(copied, c.in_place) << c.name << "\n" << cpp;
        EXPECT_EQ(called, !c.in_place) << c.name << "\n" << cpp;
    }
    // Inside the copy the subroutine's labels are left out: each C++ label is written once.
    const std::string jumped = cpp_of("p.bas", cases[2].program);
    const size_t label = jumped.find("label_m:;");
    ASSERT_NE(label, std::string::npos) << jumped;
    EXPECT_EQ(jumped.find("label_m:;", label + 1), std::string::npos) << jumped;
    // A routine's copies hold 2000 statements at most: 125 of 16, then the GOSUBs call.
    std::string many;
    for (int k = 0; k < 127; ++k) many += "GOSUB s\n";
    const std::string cpp = cpp_of("p.bas", many + "END\ns:\n" + statements(16) + "RETURN\n");
    auto count = [&](const std::string& text) {
        int n = 0;
        for (size_t at = cpp.find(text); at != std::string::npos; at = cpp.find(text, at + 1)) ++n;
        return n;
    };
    EXPECT_EQ(count("if (program::gosub_room())"), 125);
    EXPECT_EQ(count("goto label_s;"), 2);
}

// Error trapping costs a program nothing until it has an ON ERROR: then every statement test
// of the routine names its resume site, and a procedure's tests leave the procedure.
TEST(Generator, OnlyAProgramWithOnErrorTrapsErrors) {
    const std::string body =
        "x = 1\nIF x THEN PRINT x\nWHILE x < 3: x = x + 1: WEND\nCALL s\nEND\n"
        "h: RESUME NEXT\nSUB s\nPRINT 1\nEND SUB\n";
    const std::string plain = cpp_of("p.bas", body);
    for (const char* word : {"trap_", "again_", "next_", "resume_dispatch", "error_trap"})
        EXPECT_EQ(plain.find(word), std::string::npos) << word << "\n" << plain;

    const std::string trapping = cpp_of("p.bas", "ON ERROR GOTO h\n" + body);
    // The one plain test left is the program's end, which inside the handler is error 19.
    const size_t end_test =
        trapping.find("program::no_resume_check();\n    program::checkpoint_test(");
    ASSERT_NE(end_test, std::string::npos) << trapping;
    EXPECT_EQ(trapping.find("program::checkpoint_test("), end_test + 32) << trapping;
    EXPECT_EQ(trapping.find("program::checkpoint_test(", end_test + 33), std::string::npos);
    EXPECT_EQ(trapping.find("program::checked("), std::string::npos) << trapping;
    // x = 1 is the routine's second statement: its site's labels stand around it.
    const size_t again = trapping.find("again_2:;\n    if (program::store_tested(x_sng");
    const size_t test =
        trapping.find("&& program::error_trap_checkpoint(2, 0, 2)) goto error_trap;\n");
    const size_t next = trapping.find("next_2:;");
    ASSERT_NE(again, std::string::npos) << trapping;
    EXPECT_LT(again, test);
    EXPECT_LT(test, next);
    EXPECT_NE(trapping.find("case 4: goto again_2;"), std::string::npos) << trapping;
    EXPECT_NE(trapping.find("case 5: goto next_2;"), std::string::npos) << trapping;
    EXPECT_NE(trapping.find("case 1: goto label_h;"), std::string::npos) << trapping;
    EXPECT_NE(trapping.find("if (program::trap_test(9, 0, 0)) goto procedure_end;"),
              std::string::npos)
        << trapping;
}

// The routine's number variables are C++ locals, which the compiler keeps in registers,
// unless something outside the routine reaches them: a procedure (SHARED, DEF FN) names
// them through the record, a trap's entry runs the main program in a frame of its own, PEEK
// reads the data segment; CLEAR sets the locals to 0 when it has done its work. A long
// routine with many variables keeps them in the record: the C++ compiler's time grows with
// the locals times the statements.
TEST(Generator, TheRoutineHoldsTheNumberVariablesOnlyItNames) {
    std::string many;
    for (int k = 0; k < 300; ++k)
        many += "a" + std::to_string(k) + " = " + std::to_string(k) + "\n";
    const struct {
        std::string program;
        std::vector<const char*> found;
        std::vector<const char*> absent;
    } cases[] = {
        {"x = 1: y$ = \"a\": PRINT x; y$\n",
         {"    float x_sng = v.x_sng;\n", "program::print_item_single(x_sng)", "v.y_str"},
         {"float& x_sng"}},
        {"x = 1: CALL s\nSUB s\nSHARED x\nPRINT x\nEND SUB\n",
         {"program::store_tested(v.x_sng", "program::print_item_single(v.x_sng)"},
         {"float x_sng =", "float& x_sng ="}},
        {"DEF FNa(z) = z + x\nx = 1: n% = 2: PRINT FNa(n%)\n",
         {"program::store_tested(v.x_sng", "    int16_t n_int = v.n_int;\n"},
         {"float x_sng ="}},
        {"ON TIMER(1) GOSUB t\nx = 1\nEND\nt: x = 2: RETURN\n",
         {"program::store_tested(v.x_sng, float(1))"},
         {"float x_sng =", "float& x_sng ="}},
        {"DEF SEG\nx% = 258: PRINT PEEK(0)\n", {"    int16_t& x_int = v.x_int;\n"}, {}},
        {"x = 1: CLEAR: PRINT x\n",
         {"clear_variables();\n    if (!values::error_is_pending()) {\n        x_sng = 0;\n"},
         {}},
        {many, {"program::store_tested(v.a299_sng, float(299))"}, {"float a0_sng ="}},
        {"x = 1\n" + many.substr(0, many.find("a10 ")), {"    float a9_sng = v.a9_sng;\n"}, {}},
    };
    for (const auto& c : cases) {
        const std::string cpp = cpp_of("p.bas", c.program);
        for (const char* text : c.found)
            EXPECT_NE(cpp.find(text), std::string::npos) << c.program << text << "\n" << cpp;
        for (const char* text : c.absent)
            EXPECT_EQ(cpp.find(text), std::string::npos) << c.program << text << "\n" << cpp;
    }
}

// A FOR of the main program counts (program/counted_loops.h) only where nothing but the loop
// may assign its variable while it runs: no statement of the body stores into it or passes
// it by reference, nothing jumps into the body, and where a GOSUB or an error handler runs
// other code in the middle of the body, no statement anywhere assigns it. A variable a
// procedure names lives in the record, and a procedure's own loops stay general too.
TEST(Generator, OnlyALoopThatAloneAssignsItsVariableCounts) {
    const struct {
        const char* program;
        bool counts;
    } cases[] = {
        {"FOR i% = 1 TO 3: PRINT i%: NEXT\n", true},
        {"FOR i = 1 TO 3: PRINT i: NEXT: FOR i = 3 TO 1 STEP -1: NEXT\n", true},
        {"FOR i% = 1 TO 3: i% = i% + 1: NEXT\n", false},
        {"FOR i% = 1 TO 3: IF i% = 2 THEN i% = 5\nNEXT\n", false},
        {"FOR i% = 1 TO 3: INPUT i%: NEXT\n", false},
        {"FOR i% = 1 TO 3: READ i%: NEXT\nDATA 1\n", false},
        {"FOR i% = 1 TO 3: SWAP j%, i%: NEXT\n", false},
        {"FOR i% = 1 TO 3: FOR i% = 1 TO 2: NEXT: NEXT\n", false},
        {"FOR i% = 1 TO 3: CLEAR: NEXT\n", false},
        {"FOR i% = 1 TO 3: POKE 0, 1: NEXT\n", false},
        {"OPEN \"f\" FOR BINARY AS 1: FOR i% = 1 TO 3: GET #1, , i%: NEXT\n", false},
        {"FOR i% = 1 TO 3: CALL s(i%): NEXT\nSUB s (v%)\nEND SUB\n", false},
        {"FOR i% = 1 TO 3: CALL s((i%)): NEXT\nSUB s (v%)\nEND SUB\n", true},
        {"FOR i% = 1 TO 3: PRINT f%(i%): NEXT\nFUNCTION f% (v%)\nf% = v%\nEND FUNCTION\n", false},
        {"FOR i% = 1 TO 3: GOSUB t: NEXT\nEND\nt: n% = n% + i%: RETURN\n", true},
        {"FOR i% = 1 TO 3: GOSUB t: NEXT\nEND\nt: i% = i% + 1: RETURN\n", false},
        {"FOR i% = 1 TO 3: GOSUB t: NEXT\nEND\nt: FOR i% = 1 TO 2: NEXT: RETURN\n", false},
        {"ON ERROR GOTO h\nFOR i% = 1 TO 3: NEXT\nEND\nh: RESUME NEXT\n", true},
        {"ON ERROR GOTO h\nFOR i% = 1 TO 3: NEXT\nEND\nh: i% = 0: RESUME NEXT\n", false},
        {"FOR i% = 1 TO 3\nback: PRINT i%\nNEXT\nGOTO back\n", false},
        {"FOR i% = 1 TO 3: CALL s: NEXT\nSUB s\nSHARED i%\ni% = 0\nEND SUB\n", false},
        {"CALL s\nSUB s\nFOR i% = 1 TO 3: NEXT\nEND SUB\n", false},
    };
    for (const auto& c : cases) {
        const std::string cpp = cpp_of("p.bas", c.program);
        EXPECT_EQ(cpp.find("counted_next(for_1, i_") != std::string::npos, c.counts)
            << c.program << "\n"
            << cpp;
        EXPECT_EQ(cpp.find("for_pass(for_1,") != std::string::npos, !c.counts) << c.program;
    }
}

// A SINGLE chain exact in double only for some magnitudes of its variables tests them first;
// a chain exact for every value needs no test, and one that calls a procedure (which may
// change a variable after its test) or reads an array element keeps the extended form.
TEST(Generator, AWindowTestGuardsOnlyChainsOfPlainVariablesThatCallNothing) {
    const std::string function = "FUNCTION f% (z%)\nSHARED k\nk = 1E+30: f% = z%\nEND FUNCTION\n";
    const struct {
        std::string program;
        const char* found;  // in the statement's code, or nullptr for no window test
    } cases[] = {
        {"a = k / 2 * 3 + 4 - 5\n",
         "(values::single_within(k_sng, -2, 24) ? float(double(k_sng) / 2.0 * 3.0 + 4.0 - 5.0) "
         ": values::to_single(values::divide(k_sng, 2) * 3 + 4 - 5))"},
        {"a = k / k * k + k - k\n",
         "values::single_within(k_sng, -3, 24) ? float(values::divided_by_itself(double(k_sng))"},
        {"d# = k * 2 + j\n",
         "values::single_within(k_sng, -3, 24) && "
         "values::single_within(j_sng, -3, 24) ? double(k_sng) * 2.0"},
        {"a = k * 1000 + 5\n",
         "values::single_within(k_sng, -2, 20) ? float(double(k_sng) * 1000.0"},
        {"a = k / 2 * 3\n", nullptr},
        {"a = k * k + 1\n", nullptr},
        {"DIM m(3)\na = m(1) / 2 * 3 + 4 - 5\n", nullptr},
        {"a = f%(5) + k / 2 * 3 + 4 - 5\n" + function, nullptr},
    };
    for (const auto& c : cases) {
        const std::string cpp = cpp_of("p.bas", c.program);
        if (c.found)
            EXPECT_NE(cpp.find(c.found), std::string::npos) << c.program << "\n" << cpp;
        else
            EXPECT_EQ(cpp.find("single_within"), std::string::npos) << c.program << "\n" << cpp;
    }
}

TEST(CppText, StringLiteralsKeepEveryByte) {
    EXPECT_EQ(cpp_string_literal("plain"), "\"plain\"");
    EXPECT_EQ(cpp_string_literal("a\"b\\c"), "\"a\\\"b\\\\c\"");
    EXPECT_EQ(cpp_string_literal(std::string("\x01\xB3"
                                             "1",
                                             3)),
              "\"\\001\\2631\"");
    EXPECT_EQ(cpp_string_literal("?"
                                 "?="),
              "\"?"
              "?=\"");  // C++17 has no trigraphs
}

TEST(CppText, CommentsCannotSwallowTheNextLine) {
    EXPECT_EQ(cpp_comment_text("PRINT \"a\\\""), "PRINT \"a\\\"");
    EXPECT_EQ(cpp_comment_text("x = 1 ' ends in \\"),
              "x = 1 ' ends in \\ (a backslash ends the line)");
    EXPECT_EQ(cpp_comment_text(std::string("a\x07"
                                           "b",
                                           3)),
              "a?b");
}

}  // namespace
}  // namespace basc
