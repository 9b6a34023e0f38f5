// Strings of a UTF-8 source in the screen's code page.
#include "translator/code_page.h"

#include <gtest/gtest.h>

#include "translator/lexer.h"

namespace basc {
namespace {

// The screen's table is the translator's too; these codes are checked against the PC's
// character chart by hand, in each part of the table.
TEST(CodePage, CharactersBecomeTheCodesThePcDrawsThemWith) {
    const struct {
        const char* utf8;
        const char* code;
    } cases[] = {
        {"\xE2\x98\xBA", "\x01"},  // ☺, a BIOS symbol for a control code
        {"\xE2\x96\xBC", "\x1F"},  // ▼
        {"\xE2\x8C\x82", "\x7F"},  // ⌂
        {"\xC3\x87", "\x80"},      // Ç
        {"\xE2\x95\x94", "\xC9"},  // ╔
        {"\xE2\x95\x90", "\xCD"},  // ═
        {"\xE2\x94\x80", "\xC4"},  // ─
        {"\xCE\xB1", "\xE0"},      // α
        {"\xE2\x96\xA0", "\xFE"},  // ■
        {"\xC2\xA0", "\xFF"},      // no-break space: code 255, drawn blank
    };
    for (const auto& c : cases) {
        std::string missing;
        EXPECT_EQ(to_code_page_437(c.utf8, missing), std::string(c.code)) << c.utf8;
    }
}

TEST(CodePage, Utf8TextBecomesCodePage437) {
    std::string missing;
    EXPECT_EQ(
        to_code_page_437("caf\xC3\xA9 \xE2\x96\x88\xE2\x94\x80 \xCF\x80 \xE2\x99\xA5", missing),
        "caf\x82 \xDB\xC4 \xE3 \x03");
    EXPECT_FALSE(to_code_page_437("\xE2\x82\xAC", missing));  // the euro sign
    EXPECT_EQ(missing, "\xE2\x82\xAC");
}

TEST(CodePage, OnlyUtf8BeyondAsciiIsConverted) {
    EXPECT_TRUE(holds_utf8("PRINT \"\xC3\xA9\""));
    EXPECT_FALSE(holds_utf8("PRINT \"plain\""));
    EXPECT_FALSE(holds_utf8("PRINT \"\x82\""));  // a lone code page byte: not UTF-8
    EXPECT_FALSE(holds_utf8("\xC0\xAF"));        // an overlong form
}

TEST(CodePage, TheLexerConvertsStringsOfAUtf8Source) {
    auto string_token = [](const std::string& text, Diagnostics& d) {
        for (const Token& t : tokenize(SourceFile("t.bas", text), d))
            if (t.kind == TokenKind::String) return t.text;
        return std::string();
    };
    Diagnostics d;
    EXPECT_EQ(string_token("PRINT \"\xC3\xA9t\xC3\xA9\"", d), "\x82t\x82");
    EXPECT_EQ(string_token("PRINT \"\x82t\x82\"", d), "\x82t\x82");  // already code page 437
    EXPECT_TRUE(d.empty());
    EXPECT_EQ(string_token("PRINT \"\xE2\x82\xAC\"", d), "\xE2\x82\xAC");
    ASSERT_EQ(d.list().size(), 1u);
    EXPECT_EQ(d.list()[0].message,
              "'\xE2\x82\xAC' is not among the screen's characters (code page 437)");
}

}  // namespace
}  // namespace basc
