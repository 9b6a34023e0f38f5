// Parsing: operator precedence from the table, and the block structure of statements.
#include "translator/parser.h"

#include <gtest/gtest.h>

#include "translator/lexer.h"

namespace basc {
namespace {

// An expression as a fully parenthesised prefix form: (+ 1 (* 2 3)).
std::string dump(const Expr& e) {
    // Expressions are parsed as the right side of an assignment and printed by dump as prefix
    // trees, to check precedence and associativity. Whole programs are parsed to check how FOR,
    // block IF, single-line IF and NEXT with several names nest their bodies. parse_text tokenizes
    // and parses into one Diagnostics, so every test first asserts that it stayed empty.
    // Statements are downcast to the type the syntax implies.
    switch (e.kind) {
        case ExprKind::Number:
            return e.text;
        case ExprKind::String:
            return "\"" + e.text + "\"";
        case ExprKind::Variable:
            // A subscripted variable prints like a call, with its subscripts as arguments.
            if (!e.subscripted) return e.text;
            [[fallthrough]];
        case ExprKind::Call: {
            std::string s = "(" + e.text;
            for (const ExprPtr& a : e.args) s += " " + dump(*a);
            return s + ")";
        }
        case ExprKind::Unary:
            // Negation prints as neg so that it cannot be confused with binary minus.
            return "(" + std::string(e.op == Op::Negate ? "neg" : operator_info(e.op).text) + " " +
                   dump(*e.args[0]) + ")";
        case ExprKind::Binary:
            return "(" + std::string(operator_info(e.op).text) + " " + dump(*e.args[0]) + " " +
                   dump(*e.args[1]) + ")";
    }
    // This is reached only if kind holds a value that none of the cases cover.
    return "?";
}

Program parse_text(const std::string& text, Diagnostics& d) {
    const SourceFile source("t.bas", text);
    return parse(tokenize(source, d), d);
}

// Among the cases, ^ groups left, so 2 ^ 3 ^ 2 is (2 ^ 3) ^ 2. Unary minus binds looser than ^ but
// tighter than *. MOD is looser than \, which is looser than *. NOT sits below comparisons and
// above AND, and IMP binds loosest. A bare RND is a call with no arguments.
TEST(Parser, OperatorsBindAsTheirPrecedenceSays) {
    const struct {
        const char* expression;
        const char* tree;
    } cases[] = {
        {"1 + 2 * 3", "(+ 1 (* 2 3))"},
        {"1 - 2 - 3", "(- (- 1 2) 3)"},
        {"2 ^ 3 ^ 2", "(^ (^ 2 3) 2)"},
        {"-2 ^ 2", "(neg (^ 2 2))"},
        {"-a * b", "(* (neg A) B)"},
        {"a \\ b * c", "(\\ A (* B C))"},
        {"a MOD b \\ c", "(MOD A (\\ B C))"},
        {"a + b MOD c", "(+ A (MOD B C))"},
        {"a = b + 1", "(= A (+ B 1))"},
        {"NOT a = b", "(NOT (= A B))"},
        {"NOT a AND b", "(AND (NOT A) B)"},
        {"a OR b AND c", "(OR A (AND B C))"},
        {"a XOR b OR c", "(XOR A (OR B C))"},
        {"a IMP b EQV c", "(IMP A (EQV B C))"},
        {"2 ^ -1", "(^ 2 (neg 1))"},
        {"(1 + 2) * 3", "(* (+ 1 2) 3)"},
        {"LEFT$(a$, n + 1)", "(LEFT$ A$ (+ N 1))"},
        {"x(1, 2) + RND", "(+ (X 1 2) (RND))"},
    };
    for (const auto& c : cases) {
        Diagnostics d;
        Program p = parse_text(std::string("x = ") + c.expression, d);
        // The message is streamed only when the assertion fails, so list()[0] is read only when a
        // diagnostic exists.
        ASSERT_TRUE(d.empty()) << c.expression << ": " << d.list()[0].message;
        ASSERT_EQ(p.statements.size(), 1u);
        // The cast assumes the single statement is the assignment; the size check above guards
        // only the count.
        const auto& assign = static_cast<const AssignStmt&>(*p.statements[0]);
        EXPECT_EQ(dump(*assign.value), c.tree) << c.expression;
    }
}

// A line number becomes a label statement of its own, which is why labels are counted among the
// statements.
TEST(Parser, BlocksHoldTheirBodies) {
    Diagnostics d;
    Program p = parse_text(
        "10 FOR i = 1 TO 3\n"
        "20   IF i = 2 THEN\n"
        "       PRINT \"two\"\n"
        "     ELSEIF i = 3 THEN\n"
        "       PRINT \"three\"\n"
        "     ELSE\n"
        "       PRINT \"one\"\n"
        "     END IF\n"
        "30 NEXT\n"
        "PRINT \"done\": END\n",
        d);
    ASSERT_TRUE(d.empty()) << d.list()[0].message;
    // Line 10's label, the FOR, then PRINT and END.
    ASSERT_EQ(p.statements.size(), 4u);
    const auto& loop = static_cast<const ForStmt&>(*p.statements[1]);
    EXPECT_EQ(loop.line, 10);
    // The FOR records the number of the line holding its NEXT as well as its own.
    EXPECT_EQ(loop.next_line, 30);
    // Line 20's label, the IF, then line 30's label just before NEXT.
    ASSERT_EQ(loop.body.size(), 3u);
    const auto& branch = static_cast<const IfStmt&>(*loop.body[1]);
    EXPECT_EQ(branch.branches.size(), 2u);
    EXPECT_TRUE(branch.has_else);
    EXPECT_FALSE(branch.single_line);
    EXPECT_EQ(p.statements[3]->kind, StmtKind::End);
    // The text's tenth line has no number, so it reports 10, its line in the file.
    EXPECT_EQ(p.statements[3]->line, 10);  // an unnumbered line reports its file line
}

// NEXT b, a closes the inner loop first and then the outer one. Each FOR keeps the name its NEXT
// gave.
TEST(Parser, NextWithTwoNamesClosesTwoLoops) {
    Diagnostics d;
    Program p = parse_text("FOR a = 1 TO 2\nFOR b = 1 TO 2\nNEXT b, a\nPRINT", d);
    ASSERT_TRUE(d.empty()) << d.list()[0].message;
    ASSERT_EQ(p.statements.size(), 2u);
    const auto& outer = static_cast<const ForStmt&>(*p.statements[0]);
    ASSERT_TRUE(outer.next_variable);
    EXPECT_EQ(outer.next_variable->text, "A");
    const auto& inner = static_cast<const ForStmt&>(*outer.body[0]);
    EXPECT_EQ(inner.next_variable->text, "B");
}

// The THEN part runs to the ELSE, so it holds both PRINTs. The last ELSE belongs to the nested IF,
// and THEN 100 inside it becomes a GOTO.
TEST(Parser, SingleLineIfTakesTheRestOfTheLine) {
    Diagnostics d;
    Program p =
        parse_text("IF a THEN PRINT 1: PRINT 2 ELSE IF b THEN 100 ELSE PRINT 3\n100 END", d);
    ASSERT_TRUE(d.empty()) << d.list()[0].message;
    const auto& outer = static_cast<const IfStmt&>(*p.statements[0]);
    EXPECT_TRUE(outer.single_line);
    EXPECT_EQ(outer.branches[0].body.size(), 2u);
    ASSERT_EQ(outer.else_body.size(), 1u);
    const auto& inner = static_cast<const IfStmt&>(*outer.else_body[0]);
    EXPECT_EQ(inner.branches[0].body[0]->kind, StmtKind::Goto);
    EXPECT_EQ(inner.else_body.size(), 1u);
}

}  // namespace
}  // namespace basc
