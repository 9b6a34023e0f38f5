// Parsing the statements of files and devices that have a syntax of their own: OPEN, CLOSE,
// FIELD, GET, PUT, LSET, RSET, NAME, SEEK, WIDTH #, WRITE and LPRINT. Each becomes one or
// more rows of the statement table (builtins.cpp); WRITE and LPRINT are PRINT statements
// with a file.
#include "translator/private/parser_state.h"

namespace basc {

namespace {

// The modes and access kinds as files::OpenMode and files::Access number them.
enum { ModeInput = 1, ModeOutput, ModeAppend, ModeRandom, ModeBinary };
// read_write returns these numbers: READ alone gives 1, WRITE alone 2, and READ followed by WRITE
// 3. The value 0 is kept for "no clause".
enum { AccessRead = 1, AccessWrite, AccessReadWrite };

// The statement's own keyword is left unread, so each caller advances past it. Callers may later
// repoint the row, as OPEN#, CLOSE#, GET# and PUT# do.
std::unique_ptr<BuiltinStmt> call_of(Parser& p, const char* row_name) {
    std::unique_ptr<BuiltinStmt> s;
    p.begin_statement(s);
    s->row = statement_named(row_name);
    return s;
}

// [#]n
ExprPtr file_number(Parser& p) {
    // The # is optional, so "AS 1" and "AS #1" give the same expression.
    p.accept(TokenKind::Hash);
    return p.parse_expression();
}

// READ | WRITE | READ WRITE after ACCESS or LOCK; 0 when neither stands there.
int read_write(Parser& p) {
    int kind = 0;
    // READ is tested as a keyword and WRITE as a plain name, so the two need different checks.
    // WRITE after READ turns AccessRead into AccessReadWrite.
    if (p.accept_keyword(Keyword::Read)) kind = AccessRead;
    if (p.at_name("WRITE")) {
        p.advance();
        kind = kind == AccessRead ? AccessReadWrite : AccessWrite;
    }
    return kind;
}

}  // namespace

// open -> OPEN name [FOR mode] [ACCESS access] [SHARED | LOCK lock] AS [#]n [LEN = length]
//       | OPEN mode$, [#]n, name [, length]
void Parser::parse_open(Block& into) {
    // The row starts as OPEN and becomes OPEN# only when a comma follows the first expression.
    std::unique_ptr<BuiltinStmt> s = call_of(*this, "OPEN");
    advance();
    ExprPtr first = parse_expression();
    if (!first) return skip_statement();
    // A comma here selects the short form OPEN mode$, n, name. In that form the first expression
    // is the mode string, not the file name.
    if (accept(TokenKind::Comma)) {
        s->row = statement_named("OPEN#");
        ExprPtr number = file_number(*this);
        if (!number || !expect(TokenKind::Comma, "','")) return skip_statement();
        ExprPtr name = parse_expression();
        if (!name) return skip_statement();
        ExprPtr length;
        // Without a fourth argument, length stays null. It is still pushed below, so the row
        // always gets four arguments in fixed positions.
        if (accept(TokenKind::Comma) && !(length = parse_expression())) return skip_statement();
        s->args.push_back(std::move(first));
        s->args.push_back(std::move(number));
        s->args.push_back(std::move(name));
        s->args.push_back(std::move(length));
        into.push_back(std::move(s));
        return;
    }
    // For example, OPEN "A" AS 1 yields mode 4 and access 0.
    int mode = ModeRandom;  // OPEN without FOR opens a RANDOM file
    // This is the position of the FOR or AS token. It tags the mode and access literals pushed at
    // the end.
    const Position mode_at = peek().at;
    if (accept_keyword(Keyword::For)) {
        if (accept_keyword(Keyword::Input)) {
            mode = ModeInput;
        } else if (at_name("OUTPUT") || at_name("APPEND") || at_name("RANDOM") ||
                   at_name("BINARY")) {
            const std::string m = advance().text;
            mode = m == "OUTPUT"   ? ModeOutput
                   : m == "APPEND" ? ModeAppend
                   : m == "RANDOM" ? ModeRandom
                                   : ModeBinary;
        } else {
            error_here("expected INPUT, OUTPUT, APPEND, RANDOM or BINARY after FOR");
            return skip_statement();
        }
    }
    // An access of 0 means the statement had no ACCESS clause.
    int access = 0;
    if (at_name("ACCESS")) {
        advance();
        if ((access = read_write(*this)) == 0) {
            error_here("expected READ, WRITE or READ WRITE after ACCESS");
            return skip_statement();
        }
    }
    // Locks matter between processes sharing a network drive; one program is alone here.
    if (at_keyword(Keyword::Shared)) {
        advance();
    } else if (at_name("LOCK")) {
        advance();
        // The LOCK kind is only checked for syntax; no argument carries it.
        if (read_write(*this) == 0) {
            error_here("expected READ, WRITE or READ WRITE after LOCK");
            return skip_statement();
        }
    }
    if (!expect_keyword(Keyword::As)) return skip_statement();
    ExprPtr number = file_number(*this);
    if (!number) return skip_statement();
    ExprPtr length;
    if (at_name("LEN")) {
        advance();
        if (!expect(TokenKind::Equal, "'='") || !(length = parse_expression()))
            return skip_statement();
    }
    s->args.push_back(std::move(first));
    // The arguments run: name, mode, access, file number, length. For example, OPEN "D" FOR APPEND
    // AS #2 gives name, 3, 0, 2 and a null length.
    s->args.push_back(number_literal(mode_at, mode));
    s->args.push_back(number_literal(mode_at, access));
    s->args.push_back(std::move(number));
    s->args.push_back(std::move(length));
    into.push_back(std::move(s));
}

// close -> CLOSE [[#]n {, [#]n}]
void Parser::parse_close(Block& into) {
    std::unique_ptr<BuiltinStmt> s = call_of(*this, "CLOSE");
    advance();
    // A bare CLOSE keeps the CLOSE row with no arguments. Each listed number closes one file. For
    // CLOSE #1, #2, #3, s closes 1, and s->then holds two CLOSE# statements for 2 and 3.
    if (!at_statement_end()) {
        s->row = statement_named("CLOSE#");
        do {
            ExprPtr number = file_number(*this);
            if (!number) return skip_statement();
            // Only the first number goes into s itself; every later one becomes its own CLOSE#
            // statement.
            if (s->args.empty()) {
                s->args.push_back(std::move(number));
            } else {
                std::unique_ptr<BuiltinStmt> more = call_of(*this, "CLOSE#");
                more->args.push_back(std::move(number));
                s->then.push_back(std::move(more));
            }
        } while (accept(TokenKind::Comma));
    }
    into.push_back(std::move(s));
}

// field -> FIELD [#]n, width AS variable$ {, width AS variable$}
void Parser::parse_field(Block& into) {
    std::unique_ptr<BuiltinStmt> s = call_of(*this, "FIELD");
    advance();
    ExprPtr number = file_number(*this);
    if (!number) return skip_statement();
    // The FIELD statement holds only the file number. Each "width AS variable" pair becomes a
    // FIELD# statement in s->then, in the order written.
    s->args.push_back(std::move(number));
    if (!expect(TokenKind::Comma, "','")) return skip_statement();
    do {
        std::unique_ptr<BuiltinStmt> item = call_of(*this, "FIELD#");
        ExprPtr width = parse_expression();
        // If any pair fails, the whole FIELD is skipped, including the pairs already parsed.
        if (!width || !expect_keyword(Keyword::As)) return skip_statement();
        ExprPtr variable = parse_target();
        if (!variable) return skip_statement();
        item->args.push_back(std::move(width));
        item->args.push_back(std::move(variable));
        s->then.push_back(std::move(item));
    } while (accept(TokenKind::Comma));
    into.push_back(std::move(s));
}

// get_put -> (GET | PUT) [#]n [, [position] [, variable]]
void Parser::parse_get_put(Block& into) {
    // The word is copied so it can still choose between GET# and PUT# after the token has been
    // consumed. It also names the starting row, GET or PUT.
    const std::string word = peek().text;
    std::unique_ptr<BuiltinStmt> s = call_of(*this, word.c_str());
    advance();
    ExprPtr number = file_number(*this);
    if (!number) return skip_statement();
    s->args.push_back(std::move(number));
    if (accept(TokenKind::Comma)) {
        ExprPtr position;
        // The position may be left empty, as in GET #1,,v. A null is then pushed, which keeps the
        // variable in the third place.
        if (!at(TokenKind::Comma) && !at_statement_end() && !(position = parse_expression()))
            return skip_statement();
        s->args.push_back(std::move(position));
        if (accept(TokenKind::Comma)) {
            ExprPtr variable = parse_target();
            if (!variable) return skip_statement();
            // The row switches to GET# or PUT# only when a variable is given. PUT #1, 5 keeps the
            // PUT row with the arguments 1 and 5.
            s->row = statement_named(word == "GET" ? "GET#" : "PUT#");
            s->args.push_back(std::move(variable));
        }
    }
    into.push_back(std::move(s));
}

// justify -> (LSET | RSET) variable$ = value
void Parser::parse_justify(Block& into) {
    // The row's name is the statement's own word, LSET or RSET.
    std::unique_ptr<BuiltinStmt> s = call_of(*this, peek().text.c_str());
    advance();
    ExprPtr variable = parse_target();
    if (!variable || !expect(TokenKind::Equal, "'='")) return skip_statement();
    ExprPtr value = parse_expression();
    if (!value) return skip_statement();
    s->args.push_back(std::move(variable));
    s->args.push_back(std::move(value));
    into.push_back(std::move(s));
}

// name -> NAME old AS new
void Parser::parse_name_statement(Block& into) {
    std::unique_ptr<BuiltinStmt> s = call_of(*this, "NAME");
    advance();
    ExprPtr from = parse_expression();
    if (!from || !expect_keyword(Keyword::As)) return skip_statement();
    ExprPtr to = parse_expression();
    if (!to) return skip_statement();
    s->args.push_back(std::move(from));
    s->args.push_back(std::move(to));
    into.push_back(std::move(s));
}

// seek -> SEEK [#]n, position ; width_file -> WIDTH #n, columns
void Parser::parse_file_number_statement(Block& into, const char* row_name) {
    // row_name is "SEEK" or "WIDTH#". Both take a file number and exactly one value after a comma.
    std::unique_ptr<BuiltinStmt> s = call_of(*this, row_name);
    advance();
    ExprPtr number = file_number(*this);
    if (!number || !expect(TokenKind::Comma, "','")) return skip_statement();
    ExprPtr value = parse_expression();
    if (!value) return skip_statement();
    s->args.push_back(std::move(number));
    s->args.push_back(std::move(value));
    into.push_back(std::move(s));
}

// write -> WRITE [#n,] [item {(, | ;) item}] ; lprint -> LPRINT [USING format;] items
void Parser::parse_write_or_lprint(Block& into) {
    std::unique_ptr<PrintStmt> s;
    begin_statement(s);
    // Reading the keyword sets one of two flags: WRITE sets write, and LPRINT sets printer. Only
    // WRITE may name a file.
    const bool write = advance().text == "WRITE";
    s->write = write;
    s->printer = !write;
    if (write && accept(TokenKind::Hash)) {
        s->file = parse_expression();
        if (!s->file) return skip_statement();
        // The comma after #n is required unless the statement ends there, so WRITE #1 on its own
        // has no items.
        if (!at_statement_end() && !expect(TokenKind::Comma, "','")) return skip_statement();
    }
    // Only LPRINT takes an optional USING clause here.
    if (!write && !parse_print_using(*s)) return skip_statement();
    if (!parse_print_items(*s)) return skip_statement();
    into.push_back(std::move(s));
}

bool Parser::parse_file_statement(Block& into) {
    const Token& t = peek();
    // A name followed by '=' is not treated as a file statement. For example, "NAME = 1" returns
    // false.
    if (t.kind != TokenKind::Name || peek(1).kind == TokenKind::Equal) return false;
    const std::string& w = t.text;
    if (w == "OPEN") {
        parse_open(into);
    } else if (w == "CLOSE") {
        parse_close(into);
    } else if (w == "FIELD") {
        parse_field(into);
    } else if (w == "GET" || w == "PUT") {
        parse_get_put(into);
    } else if (w == "LSET" || w == "RSET") {
        parse_justify(into);
    } else if (w == "NAME") {
        parse_name_statement(into);
    } else if (w == "SEEK") {
        parse_file_number_statement(into, "SEEK");
    } else if (w == "WIDTH" && peek(1).kind == TokenKind::Hash) {
        parse_file_number_statement(into, "WIDTH#");
    } else if (w == "WRITE" || w == "LPRINT") {
        parse_write_or_lprint(into);
    } else {
        return false;
    }
    // True means the statement's tokens were taken here, even when an error skipped the rest of
    // the statement.
    return true;
}

}  // namespace basc
