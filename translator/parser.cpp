// The parser's token cursor and the program as a whole.
#include "translator/parser.h"

#include "translator/private/parser_state.h"

namespace basc {

const Token& Parser::peek(size_t ahead) const {
    const size_t i = pos_ + ahead;
    // Looking past the end keeps returning the last token, so tokens_ must not be empty.
    return i < tokens_.size() ? tokens_[i] : tokens_.back();
}

const Token& Parser::advance() {
    const Token& t = peek();
    // The cursor never moves past the last token. The token is fetched before the move, so advance
    // returns the one it consumed.
    if (pos_ + 1 < tokens_.size()) ++pos_;
    return t;
}

bool Parser::dynamic_metacommand_before(Position at) const {
    bool dynamic = false;
    // Metacommands are kept in source order, and the last one at or before `at` decides the
    // result. For example, '$DYNAMIC followed later by '$STATIC gives false for any position after
    // the second.
    for (const Token& m : metacommands_) {
        if (m.at.line > at.line || (m.at.line == at.line && m.at.column > at.column)) break;
        dynamic = m.text == "DYNAMIC";
    }
    return dynamic;
}

bool Parser::at_keyword(Keyword k) const {
    return peek().kind == TokenKind::Keyword && peek().keyword == k;
}

bool Parser::at_name(std::string_view name) const {
    return peek().kind == TokenKind::Name && peek().text == name;
}

bool Parser::accept(TokenKind kind) {
    if (!at(kind)) return false;
    advance();
    return true;
}

bool Parser::accept_keyword(Keyword k) {
    if (!at_keyword(k)) return false;
    advance();
    return true;
}

bool Parser::expect(TokenKind kind, const char* what) {
    if (accept(kind)) return true;
    // The message is "expected " followed by `what`, so callers pass text such as "','".
    error_here(std::string("expected ") + what);
    return false;
}

bool Parser::expect_keyword(Keyword k) {
    if (accept_keyword(k)) return true;
    error_here("expected " + std::string(keyword_text(k)));
    return false;
}

bool Parser::at_statement_end() const {
    switch (peek().kind) {
        case TokenKind::Colon:
        case TokenKind::EndOfLine:
        case TokenKind::EndOfFile:
            return true;
        default:
            // In a single-line IF, ELSE ends the statements of the THEN part.
            return single_line_if_depth_ > 0 && at_keyword(Keyword::Else);
    }
}

void Parser::skip_statement() {
    while (!at_statement_end()) advance();
}

void Parser::error(Position at, std::string message) {
    // Once gave_up_ is set, further errors are dropped.
    if (gave_up_) return;
    diagnostics_.error(at, std::move(message));
}

void Parser::expect_statement_end() {
    if (at_statement_end()) return;
    error_here("expected the end of the statement, found " + describe(peek()));
    skip_statement();
}

Program Parser::parse_program() {
    // find_sub_names runs before any statement is parsed.
    find_sub_names();
    program_.statements = parse_block();
    // parse_block stops at a closer only when a block is open, and at the top level none is.
    return std::move(program_);
}

Program parse(const std::vector<Token>& tokens, Diagnostics& diagnostics) {
    std::vector<Token> statements, metacommands;
    // Metacommand tokens are split out, so the statement parser never meets them.
    // dynamic_metacommand_before consults them by position instead.
    for (const Token& t : tokens)
        (t.kind == TokenKind::Metacommand ? metacommands : statements).push_back(t);
    return Parser(statements, std::move(metacommands), diagnostics).parse_program();
}

}  // namespace basc
