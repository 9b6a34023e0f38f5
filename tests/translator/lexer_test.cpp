// Reading: what tokens a line becomes.
#include "translator/lexer.h"

#include <gtest/gtest.h>

namespace basc {
namespace {

// The tokens of `text` as "kind:text" words, without the final end of line and file.
std::string tokens_of(const std::string& text) {
    // Lines are run through tokenize and checked as flat "kind:text" word lists, then as source
    // positions, then as the one diagnostic an unclosed string gives. The cases show that keywords
    // and names come out upper-cased and that ? reads as PRINT. Comments from ' or REM leave no
    // tokens, and DATA takes the rest of its statement up to the colon as one data token. A
    // trailing E with no digits splits into the number 1 and the name E. REMARK stays a name.
    const SourceFile source("t.bas", text);
    Diagnostics d;
    std::string out;
    for (const Token& t : tokenize(source, d)) {
        if (t.kind == TokenKind::EndOfLine || t.kind == TokenKind::EndOfFile) continue;
        // Any kind not named here, such as operators and punctuation, prints as sym.
        const char* kind = t.kind == TokenKind::Keyword      ? "kw"
                           : t.kind == TokenKind::Name       ? "name"
                           : t.kind == TokenKind::Number     ? "num"
                           : t.kind == TokenKind::LineNumber ? "line"
                           : t.kind == TokenKind::String     ? "str"
                           : t.kind == TokenKind::DataText   ? "data"
                                                             : "sym";
        // A space goes only between words, so a line with no tokens, like the REM case, gives the
        // empty string.
        if (!out.empty()) out += ' ';
        out += std::string(kind) + ":" + t.text;
    }
    return out;
}

TEST(Lexer, LinesBecomeTheExpectedTokens) {
    const struct {
        const char* text;
        const char* tokens;
    } cases[] = {
        {"10 print \"Hi\"", "line:10 kw:PRINT str:Hi"},
        {"x = 1.5E3 + .5 - 7#", "name:X sym:= num:1.5E3 sym:+ num:.5 sym:- num:7#"},
        {"a$ = left$(b$, 2)", "name:A$ sym:= name:LEFT$ sym:( name:B$ sym:, num:2 sym:)"},
        {"? a%; b&", "kw:PRINT name:A% sym:; name:B&"},
        {"IF a<>b OR c>=d THEN", "kw:IF name:A sym:<> name:B kw:OR name:C sym:>= name:D kw:THEN"},
        {"x = &HFF + &o17 + &17", "name:X sym:= num:&HFF sym:+ num:&O17 sym:+ num:&17"},
        {"PRINT 1 ' a comment", "kw:PRINT num:1"},
        {"REM everything here goes", ""},
        {"x=1: REM and here", "name:X sym:= num:1 sym::"},
        {"DATA 1, \"a:b\", c : PRINT", "kw:DATA data:1, \"a:b\", c  sym:: kw:PRINT"},
        {"start: GOTO start", "name:START sym:: kw:GOTO name:START"},
        {"my.var = 2", "name:MY.VAR sym:= num:2"},
        {"a =< b => c >< d", "name:A sym:=< name:B sym:=> name:C sym:>< name:D"},
        {"x = 1e", "name:X sym:= num:1 name:E"},
        {"remark = 1", "name:REMARK sym:= num:1"},
    };
    for (const auto& c : cases) EXPECT_EQ(tokens_of(c.text), c.tokens) << c.text;
}

TEST(Lexer, TokensCarryLineAndColumn) {
    // The second line ends in \r\n, so both line endings are present here.
    const SourceFile source("t.bas", "PRINT\n  x = 1\r\n");
    Diagnostics d;
    const std::vector<Token> t = tokenize(source, d);
    ASSERT_GE(t.size(), 5u);
    EXPECT_EQ(t[0].at.line, 1);
    EXPECT_EQ(t[0].at.column, 1);
    // Index 1 is the end of line after PRINT, which makes X the third token. Its column is 3
    // because of the two leading spaces.
    EXPECT_EQ(t[2].text, "X");
    EXPECT_EQ(t[2].at.line, 2);
    EXPECT_EQ(t[2].at.column, 3);
}

TEST(Lexer, AStringWithoutClosingQuoteIsAnError) {
    const SourceFile source("t.bas", "PRINT \"open");
    Diagnostics d;
    tokenize(source, d);
    // Exactly one diagnostic is expected. Column 7 is the opening quote, not the end of the text.
    ASSERT_EQ(d.list().size(), 1u);
    EXPECT_EQ(d.list()[0].message, "string has no closing quote");
    EXPECT_EQ(d.list()[0].at.column, 7);
}

}  // namespace
}  // namespace basc
