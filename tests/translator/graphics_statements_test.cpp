// The graphics statements: each syntax becomes its run-time call with the arguments in
// their places and the `present` bits worked out by hand from drawing/drawing.h (STEP 1,
// colour 2; LINE first point 4, first STEP 8, second STEP 16, style 32; CIRCLE start 4, end
// 8, aspect 16; PAINT border 4, background 8; VIEW rectangle 1, SCREEN 2, colour 4, border
// 8; WINDOW rectangle 1, SCREEN 2), and malformed ones give their first error.
#include <gtest/gtest.h>

#include "tests/translator/translation_helpers.h"

namespace basc {
namespace {

// Each graphics statement is translated with cpp_of and the generated C++ is searched for the
// run-time call it should produce, with arguments in place and the trailing `present` mask set.
// Malformed statements go through first_error, which must return the exact first diagnostic with
// its file, line and column. Two worked masks: CIRCLE STEP(5, 6), 7, 2, , 1.5, .5 skips the start
// angle, so STEP 1 + colour 2 + end 8 + aspect 16 = 27. VIEW SCREEN (1, 2)-(3, 4), , 5 gives
// rectangle 1 + SCREEN 2 + border 8 = 11, and the border value 5 sits in the sixth argument.
TEST(GraphicsStatements, EachSyntaxBecomesItsCall) {
    // In LINE, B puts 1 in the style-kind argument and BF puts 2. The first case with B also has
    // both STEPs, giving 8 + 16 + first point 4 = 28. The case with BF has colour 1, giving 4 + 2
    // = 6. The &HF0F0 style arrives as the INTEGER -3856, giving 4 + 32 = 36.
    const struct {
        const char* program;
        const char* call;
    } cases[] = {
        {"PSET (1, 2)", "drawing::pset(double(1), double(2), 0, 0);"},
        {"PSET STEP(1, 2), 3", "drawing::pset(double(1), double(2), 3, 3);"},
        {"PRESET (1, 2), 5", "drawing::preset(double(1), double(2), 5, 2);"},
        {"LINE (1, 2)-(3, 4)",
         "drawing::line(double(1), double(2), double(3), double(4), 0, 0, 0, 4);"},
        {"LINE -(3, 4), 7", "drawing::line(0, 0, double(3), double(4), 7, 0, 0, 2);"},
        {"LINE STEP(1, 2)-STEP(3, 4), , B",
         "drawing::line(double(1), double(2), double(3), double(4), 0, 1, 0, 28);"},
        {"LINE (1, 2)-(3, 4), 1, BF",
         "drawing::line(double(1), double(2), double(3), double(4), 1, 2, 0, 6);"},
        {"LINE (1, 2)-(3, 4), , , &HF0F0",
         "drawing::line(double(1), double(2), double(3), double(4), 0, 0, -3856, 36);"},
        {"CIRCLE (5, 6), 7", "drawing::circle(double(5), double(6), double(7), 0, 0, 0, 0, 0);"},
        {"CIRCLE STEP(5, 6), 7, 2, , 1.5, .5",
         "drawing::circle(double(5), double(6), double(7), 2, 0, double(1.5f), double(0.5f), 27);"},
        {"PAINT (1, 2), 3, 4", "drawing::paint(double(1), double(2), 3, 4, nullptr, 6);"},
        {"PAINT (1, 2), \"ab\", , \"c\"",
         "drawing::paint(double(1), double(2), values::string_from_literal(\"ab\", 2), 0, "
         "values::string_from_literal(\"c\", 1), 10);"},
        {"VIEW", "drawing::view(0, 0, 0, 0, 0, 0, 0);"},
        {"VIEW SCREEN (1, 2)-(3, 4), , 5", "drawing::view(1, 2, 3, 4, 0, 5, 11);"},
        {"WINDOW (0, 0)-(1, 1)", "drawing::window(double(0), double(0), double(1), double(1), 1);"},
        {"WINDOW SCREEN (0, 0)-(1, 1)",
         "drawing::window(double(0), double(0), double(1), double(1), 3);"},
        {"DIM a%(9): GET (1, 2)-STEP(3, 4), a%",
         "drawing::get_image(double(1), double(2), double(3), double(4), "
         "program::array_bytes(v.a_int_arr), 2);"},
        {"DIM a%(9): PUT STEP(1, 2), a%(5), OR",
         "drawing::put_image(double(1), double(2), program::array_bytes_from(v.a_int_arr, 5), 4, "
         "1);"},
        {"DIM a%(9): PUT (1, 2), a%",
         "drawing::put_image(double(1), double(2), program::array_bytes(v.a_int_arr), 0, 0);"},
        {"PALETTE 1, 2", "drawing::palette(1, 2, 1);"},
        {"PALETTE", "drawing::palette(0, 0, 0);"},
        {"DIM p&(15): PALETTE USING p&",
         "drawing::palette_using(program::array_bytes(v.p_lng_arr), "
         "program::array_element_size(v.p_lng_arr));"},
        {"PCOPY 1, 0", "screen::page_copy(1, 0);"},
        {"DRAW \"R2\"", "drawing::draw(values::string_from_literal(\"R2\", 2));"},
        {"n% = 2: DRAW \"R=\" + VARPTR$(n%)", "values::varptr_text(&n_int)"},
        {"PRINT POINT(1, 2); POINT(0); PMAP(3, 1)",
         "drawing::point_function(double(1), double(2), 1)"},
        {"VIEW PRINT 2 TO 5", "console::view_print("},
        {"LINE INPUT a$", "program::input_statement("},
    };
    // Only a substring is sought, so the call may sit anywhere in the output. The last four cases
    // check just a call's opening text: VARPTR$ inside DRAW, POINT in an expression, and VIEW
    // PRINT and LINE INPUT, which must reach their own calls rather than the graphics VIEW and
    // LINE.
    for (const auto& c : cases) {
        const std::string cpp = cpp_of("g.bas", c.program);
        // A failure prints the program together with all the C++ it became, so the wrong call can
        // be seen beside the right one.
        EXPECT_NE(cpp.find(c.call), std::string::npos) << c.program << "\n" << cpp;
    }
}

// Columns point at the token where the parser gave up. For example, in PSET 1, 2 column 6 is the 1
// that stands where '(' was needed. PCOPY 1 is reported at column 1, the start of the statement,
// rather than at a missing token.
TEST(GraphicsStatements, MalformedStatementsGiveTheirFirstError) {
    const struct {
        const char* program;
        const char* error;
    } cases[] = {
        {"PSET 1, 2", "t.bas:1:6: error: expected '('"},
        {"PSET (1 2)", "t.bas:1:9: error: expected ','"},
        {"LINE (1, 2) (3, 4)", "t.bas:1:13: error: expected '-' before the line's end point"},
        {"LINE (1, 2)-(3, 4), 1, C", "t.bas:1:24: error: expected B or BF"},
        {"CIRCLE (1, 2)", "t.bas:1:14: error: expected ',' and a radius"},
        {"VIEW STEP(1, 2)-(3, 4)", "t.bas:1:10: error: STEP cannot stand here"},
        {"PUT (1, 2), 5", "t.bas:1:13: error: expected the name of an array"},
        {"DIM a%(3): PUT (1, 2), a%, NOT",
         "t.bas:1:28: error: expected PSET, PRESET, AND, OR or XOR"},
        {"PALETTE 1", "t.bas:1:10: error: expected ',' and a colour"},
        {"PSET (1, 2), \"red\"",
         "t.bas:1:14: error: type mismatch: argument 3 of PSET must be a number"},
        {"DRAW 5", "t.bas:1:6: error: type mismatch: argument 1 of DRAW must be a string"},
        {"x$ = VARPTR$(3)", "t.bas:1:14: error: argument 1 of VARPTR$ must be a simple variable"},
        {"PCOPY 1", "t.bas:1:1: error: argument 2 of PCOPY cannot be left out"},
    };
    // The error text must match whole, including the t.bas name that first_error gives its source.
    for (const auto& c : cases) EXPECT_EQ(first_error(c.program), c.error) << c.program;
}

}  // namespace
}  // namespace basc
