// Parsing procedures: SUB and FUNCTION with their bodies, DECLARE, CALL and the bare call
// `name args`, SHARED, STATIC and COMMON SHARED.
#include <algorithm>

#include "translator/private/parser_state.h"

namespace basc {

// Every name that follows SUB at the start of a statement (SUB name, DECLARE SUB name), so
// that `name args` calls a SUB defined further down.
void Parser::find_sub_names() {
    // Scans the whole token list before parsing. A Sub keyword after End or Exit is skipped (END
    // SUB, EXIT SUB). A name both declared and defined is pushed twice. i + 1 < size keeps the
    // following token in range.
    for (size_t i = 0; i + 1 < tokens_.size(); ++i) {
        if (tokens_[i].kind != TokenKind::Keyword || tokens_[i].keyword != Keyword::Sub) continue;
        if (i > 0 && tokens_[i - 1].kind == TokenKind::Keyword &&
            (tokens_[i - 1].keyword == Keyword::End || tokens_[i - 1].keyword == Keyword::Exit))
            continue;
        if (tokens_[i + 1].kind == TokenKind::Name) sub_names_.push_back(tokens_[i + 1].text);
    }
}

// Returns the first open procedure block at any depth, or null at module level.
ProcedureStmt* Parser::open_procedure() const {
    for (const OpenBlock& b : open_)
        if (b.kind == StmtKind::Procedure) return static_cast<ProcedureStmt*>(b.stmt);
    return nullptr;
}

// head := (SUB | FUNCTION) name [ "(" [param {"," param}] ")" ] [AS type]
// param := name [ "(" ")" ] [AS type]
bool Parser::parse_procedure_head(ProcedureHead& head) {
    const Token& word = advance();
    // The word DEF counts as FUNCTION, so parse_def_fn can share this head.
    head.is_function = word.keyword == Keyword::Function || word.text == "DEF";
    head.at = peek().at;
    if (!at(TokenKind::Name)) {
        error_here(std::string("expected the name of the ") +
                   (head.is_function ? "FUNCTION" : "SUB"));
        return false;
    }
    head.name = advance().text;
    // Only the name's last character is checked for a type suffix.
    if (!head.is_function && type_of_suffix(head.name.back()) != Type::None) {
        error(head.at, "the name of a SUB has no type suffix");
        return false;
    }
    // An empty `()` gives no parameters; a parameter written `name()` is an array.
    if (accept(TokenKind::LeftParen) && !accept(TokenKind::RightParen)) {
        do {
            ParamDecl p;
            p.at = peek().at;
            if (!at(TokenKind::Name)) {
                error_here("expected a parameter name, found " + describe(peek()));
                return false;
            }
            p.name = advance().text;
            if (accept(TokenKind::LeftParen)) {
                if (!expect(TokenKind::RightParen, "')' (an array parameter is written name())"))
                    return false;
                p.is_array = true;
            }
            if (accept_keyword(Keyword::As)) {
                p.as_type = parse_type_name();
                if (p.as_type == Type::None) return false;
            }
            head.params.push_back(std::move(p));
        } while (accept(TokenKind::Comma));
        if (!expect(TokenKind::RightParen, "')'")) return false;
    }
    // Only a FUNCTION takes a result type here; an AS after a SUB head is left for the caller's
    // statement-end check.
    if (head.is_function && accept_keyword(Keyword::As)) {
        head.as_type = parse_type_name();
        if (head.as_type == Type::None) return false;
    }
    return true;
}

// procedure := head [STATIC] NEWLINE block (END SUB | END FUNCTION)
void Parser::parse_procedure() {
    auto s = std::make_unique<ProcedureStmt>();
    s->at = peek().at;
    s->line = line_;
    const char* what = at_keyword(Keyword::Function) ? "FUNCTION" : "SUB";
    // Refused inside any open block or a single-line IF, so procedures never nest.
    if (!open_.empty() || single_line_if_depth_ > 0) {
        error_here(std::string(what) + " cannot stand inside another block");
        return skip_statement();
    }
    if (!parse_procedure_head(s->head)) return skip_statement();
    if (accept_keyword(Keyword::Static)) s->is_static = true;
    expect_statement_end();
    // The procedure stays on open_ while its body is parsed, so SHARED and STATIC inside find it,
    // and a nested SUB is refused.
    open_.push_back({StmtKind::Procedure, s.get()});
    s->body = parse_block();
    open_.pop_back();
    const Closer c = closer_here();
    const Closer mine = s->head.is_function ? Closer::EndFunction : Closer::EndSub;
    // Two advances consume END and SUB or FUNCTION. A mismatched END SUB or END FUNCTION is
    // reported but still consumed, so parsing goes on after it. A missing closer is reported at
    // the head and consumes nothing.
    if (c == mine) {
        s->end_at = peek().at;
        s->end_line = line_;
        advance();
        advance();
    } else if (c == Closer::EndSub || c == Closer::EndFunction) {
        error_here(std::string(c == Closer::EndSub ? "END SUB" : "END FUNCTION") +
                   " cannot close " + what + " " + s->head.name);
        s->end_at = peek().at;
        s->end_line = line_;
        advance();
        advance();
    } else {
        error(s->at, std::string(what) + " " + s->head.name + " without END " + what);
        s->end_at = peek().at;
        s->end_line = line_;
    }
    // Procedures go to program_.procedures, not into any block.
    program_.procedures.push_back(std::move(s));
}

// def := DEF FNname [ "(" param {"," param} ")" ] ( "=" expression | NEWLINE block END DEF )
void Parser::parse_def_fn() {
    auto s = std::make_unique<ProcedureStmt>();
    s->at = peek().at;
    s->line = line_;
    s->is_def_fn = true;
    if (!open_.empty() || single_line_if_depth_ > 0) {
        error_here("DEF FN cannot stand inside another block");
        return skip_statement();
    }
    // The head is a FUNCTION's: the word DEF stands where FUNCTION would.
    if (!parse_procedure_head(s->head)) return skip_statement();
    // The one-line form becomes a body of a single assignment to the function's own name, which
    // ends where it starts.
    if (accept(TokenKind::Equal)) {
        auto assign = std::make_unique<AssignStmt>();
        assign->at = s->at;
        assign->line = line_;
        assign->target = make_expr(ExprKind::Variable, s->head.at);
        assign->target->text = s->head.name;
        assign->value = parse_expression();
        if (!assign->value) return skip_statement();
        s->body.push_back(std::move(assign));
        s->end_at = s->at;
        s->end_line = line_;
        expect_statement_end();
        program_.procedures.push_back(std::move(s));
        return;
    }
    expect_statement_end();
    open_.push_back({StmtKind::Procedure, s.get()});
    s->body = parse_block();
    open_.pop_back();
    s->end_at = peek().at;
    s->end_line = line_;
    // Two advances consume END and DEF; without them the error is reported at the DEF's position.
    if (closer_here() == Closer::EndDef) {
        advance();
        advance();
    } else {
        error(s->at, "DEF " + s->head.name + " without END DEF");
    }
    program_.procedures.push_back(std::move(s));
}

// declare := DECLARE head
void Parser::parse_declare(Block& into) {
    std::unique_ptr<DeclareStmt> s;
    begin_statement(s);
    advance();
    if (!at_keyword(Keyword::Sub) && !at_keyword(Keyword::Function)) {
        error_here("expected SUB or FUNCTION after DECLARE");
        return skip_statement();
    }
    // parse_procedure_head itself advances over the SUB or FUNCTION word checked above.
    if (!parse_procedure_head(s->head)) return skip_statement();
    into.push_back(std::move(s));
}

// call := CALL name [ "(" argument {"," argument} ")" ]
void Parser::parse_call(Block& into) {
    std::unique_ptr<CallStmt> s;
    begin_statement(s);
    advance();
    if (!at(TokenKind::Name)) {
        error_here("expected the name of a SUB after CALL");
        return skip_statement();
    }
    // Names reported by is_unsupported_word are rejected with the message it gives.
    if (std::string_view message; is_unsupported_word(peek().text, message)) {
        error_here(std::string(message));
        return skip_statement();
    }
    s->name_at = peek().at;
    s->name = advance().text;
    // Parentheses are optional, and an empty `()` gives no arguments.
    if (accept(TokenKind::LeftParen) && !accept(TokenKind::RightParen)) {
        do {
            ExprPtr arg = parse_expression();
            if (!arg) return;
            s->args.push_back(std::move(arg));
        } while (accept(TokenKind::Comma));
        if (!expect(TokenKind::RightParen, "')'")) return skip_statement();
    }
    into.push_back(std::move(s));
}

// bare call := name [argument {"," argument}]
void Parser::parse_bare_call(Block& into) {
    std::unique_ptr<CallStmt> s;
    begin_statement(s);
    s->name_at = peek().at;
    // The caller has already chosen this name token as a call; its arguments follow without
    // parentheses up to the statement's end.
    s->name = advance().text;
    if (!at_statement_end()) {
        do {
            ExprPtr arg = parse_expression();
            if (!arg) return;
            s->args.push_back(std::move(arg));
        } while (accept(TokenKind::Comma));
    }
    into.push_back(std::move(s));
}

// shared := SHARED item {"," item};  static := STATIC item {"," item}
void Parser::parse_name_list(Block& into, StmtKind kind) {
    auto s = std::make_unique<NameListStmt>(kind);
    s->at = peek().at;
    s->line = line_;
    const std::string what = kind == StmtKind::Shared ? "SHARED" : "STATIC";
    advance();
    // Refused at module level, since open_procedure finds no procedure on open_.
    if (!open_procedure()) {
        error(s->at, what + " stands only inside a SUB or FUNCTION");
        return skip_statement();
    }
    // Reads items while a ',' follows; the loop stops after an item error, which
    // parse_declared_name has already reported.
    while (parse_declared_name(s->items) && accept(TokenKind::Comma)) {
    }
    // Leftover tokens, or an item error, drop the statement.
    if (!at_statement_end()) return skip_statement();
    into.push_back(std::move(s));
}

// item := name [ "(" ")" ] [AS type]; false after an error (reported).
bool Parser::parse_declared_name(std::vector<DimItem>& items) {
    DimItem item;
    item.at = peek().at;
    if (!at(TokenKind::Name)) {
        error_here("expected a variable name");
        return false;
    }
    item.name = advance().text;
    if (accept(TokenKind::LeftParen)) {
        if (!expect(TokenKind::RightParen, "')'")) return false;
        item.is_array = true;
    }
    if (accept_keyword(Keyword::As)) {
        item.as_at = peek().at;
        item.as_type = parse_type_name();
        // parse_type_name returns Type::None after an error, which fails the item.
        if (item.as_type == Type::None) return false;
    }
    items.push_back(std::move(item));
    return true;
}

// common := COMMON SHARED item {"," item}: module variables every procedure sees.
void Parser::parse_common(Block& into) {
    std::unique_ptr<DimStmt> s;
    begin_statement(s);
    advance();
    // Plain COMMON is refused; only COMMON SHARED is parsed.
    if (!accept_keyword(Keyword::Shared)) {
        error_here("COMMON is part of this BASIC only as COMMON SHARED");
        return skip_statement();
    }
    // A DimStmt marked shared carries the names to the module's variables.
    s->shared = true;
    while (parse_declared_name(s->items) && accept(TokenKind::Comma)) {
    }
    if (!at_statement_end()) return skip_statement();
    into.push_back(std::move(s));
}

}  // namespace basc
