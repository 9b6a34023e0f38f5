// Parsing the statements that hold no other statements.
#include <cstdlib>

#include "translator/private/parser_state.h"

namespace basc {

// jump_target -> LINE_NUMBER | label
bool Parser::parse_jump_target(JumpTarget& target) {
    // The token's position is copied into target before it is checked, so a failed target still
    // carries the place where the error was reported.
    const Token& t = peek();
    target.at = t.at;
    // A Number token counts as a line number only when every character is a digit. For example,
    // "100" is accepted, while "1.5" and "1E3" fall through to the label test.
    if (t.kind == TokenKind::LineNumber ||
        (t.kind == TokenKind::Number &&
         t.text.find_first_not_of("0123456789") == std::string::npos)) {
        target.name = t.text;
        target.is_line_number = true;
        advance();
        return true;
    }
    // A label is a Name whose last character gives no type through type_of_suffix. A name whose
    // suffix gives a type is refused as a jump target.
    if (t.kind == TokenKind::Name && type_of_suffix(t.text.back()) == Type::None) {
        target.name = t.text;
        advance();
        return true;
    }
    // On failure the rest of the statement is skipped, and the false result tells every caller to
    // drop the statement it was building.
    error_here("expected a line number or label");
    skip_statement();
    return false;
}

// assignment -> [LET] target '=' expression
void Parser::parse_assignment(Block& into) {
    std::unique_ptr<AssignStmt> s;
    // begin_statement must set s up before its fields are filled, and it is called before the
    // first token of the statement is consumed.
    begin_statement(s);
    // LET is optional: it is consumed when present, and the statement is parsed the same way
    // either way.
    accept_keyword(Keyword::Let);
    s->target = parse_target();
    if (!s->target) return skip_statement();
    if (!expect(TokenKind::Equal, "=")) return skip_statement();
    s->value = parse_expression();
    // Only an assignment whose value parsed is added to the block.
    if (s->value) into.push_back(std::move(s));
}

// print_statement -> PRINT [#n,] [USING expression ';']
//                        {expression | ',' | ';' | SPC(expression) | TAB(expression)}
void Parser::parse_print(Block& into) {
    std::unique_ptr<PrintStmt> s;
    begin_statement(s);
    // Consumes the PRINT keyword.
    advance();
    if (accept(TokenKind::Hash)) {
        s->file = parse_expression();
        if (!s->file) return skip_statement();
        // The comma after the file number may be left out only when the statement ends there, so
        // "PRINT #1" is accepted but "PRINT #1 X" is an error.
        if (!at_statement_end() && !expect(TokenKind::Comma, "','")) return skip_statement();
    }
    // USING is parsed before the items because its format must come first. If either part fails,
    // the rest of the statement is skipped and nothing is added.
    if (!parse_print_using(*s) || !parse_print_items(*s)) return skip_statement();
    into.push_back(std::move(s));
}

bool Parser::parse_print_using(PrintStmt& s) {
    // USING is matched as a Name, not as a keyword. Without it there is nothing to parse, which is
    // why the result is true.
    if (!at_name("USING")) return true;
    advance();
    s.format = parse_expression();
    if (!s.format) return false;
    // The format must be followed by ';' and then at least one item, so "PRINT USING f$;" with
    // nothing after it is refused.
    if (!expect(TokenKind::Semicolon, "';' after the PRINT USING format")) return false;
    if (at_statement_end()) {
        error_here("PRINT USING needs at least one item after its format");
        return false;
    }
    return true;
}

bool Parser::parse_print_items(PrintStmt& s) {
    // Each comma, semicolon, SPC or TAB call, and expression becomes one item, kept in source
    // order. For example, PRINT A; "X", gives Value, Semicolon, Value, Comma.
    while (!at_statement_end()) {
        PrintItem item;
        if (accept(TokenKind::Comma)) {
            item.kind = PrintItem::Comma;
        } else if (accept(TokenKind::Semicolon)) {
            item.kind = PrintItem::Semicolon;
        } else if ((at_name("SPC") || at_name("TAB")) && peek(1).kind == TokenKind::LeftParen) {
            // The same item parser serves WRITE, which shares PrintStmt through s.write. Neither
            // WRITE nor a PRINT USING format allows SPC or TAB.
            if (s.format || s.write) {
                error_here(s.write ? "SPC and TAB cannot stand in WRITE"
                                   : "SPC and TAB cannot follow PRINT USING");
                return false;
            }
            // advance returns the name token it consumed, which picks Spc or Tab. The next advance
            // consumes the '('.
            item.kind = advance().text == "SPC" ? PrintItem::Spc : PrintItem::Tab;
            advance();
            item.value = parse_expression();
            if (!expect(TokenKind::RightParen, "')'")) return false;
        } else {
            // Items written side by side print as if a semicolon stood between them.
            item.kind = PrintItem::Value;
            item.value = parse_expression();
            if (!item.value) return false;
        }
        s.items.push_back(std::move(item));
    }
    return true;
}

// INPUT [;] ["prompt" {; | ,}] variable, ... ; LINE INPUT the same with one string;
// INPUT #n, variable, ... reads a file.
static void parse_input_common(Parser& p, InputStmt& s) {
    // With "#n," the file expression and its comma are both required. A file read never shows the
    // question mark, and the leading ';' form is not looked for.
    if (p.accept(TokenKind::Hash)) {
        s.file = p.parse_expression();
        if (!s.file || !p.expect(TokenKind::Comma, "','")) return p.skip_statement();
        s.question_mark = false;
    } else {
        // A leading ';', as in "INPUT; A", sets keep_line.
        s.keep_line = p.accept(TokenKind::Semicolon);
    }
    // A prompt string is taken only when no file was given.
    if (!s.file && p.at(TokenKind::String)) {
        s.prompt = p.advance().text;
        // A comma after the prompt clears question_mark, while a semicolon leaves it as it was. So
        // INPUT "Age", A differs from INPUT "Age"; A only in that mark.
        if (p.accept(TokenKind::Comma)) {
            s.question_mark = false;
        } else if (!p.expect(TokenKind::Semicolon, "';' or ',' after the prompt")) {
            return p.skip_statement();
        }
    }
    // At least one target is required, and further targets follow commas.
    do {
        ExprPtr target = p.parse_target();
        if (!target) return p.skip_statement();
        s.targets.push_back(std::move(target));
    } while (p.accept(TokenKind::Comma));
}

// input_statement -> INPUT [';'] [STRING (';' | ',')] target {',' target}
void Parser::parse_input(Block& into) {
    std::unique_ptr<InputStmt> s;
    begin_statement(s);
    // Consumes INPUT. parse_input_common reports failure through errors and skip_statement rather
    // than a return value. An empty target list always means that not even one target parsed, so
    // this caller drops the statement in that case.
    advance();
    parse_input_common(*this, *s);
    if (!s->targets.empty()) into.push_back(std::move(s));
}

// line_input_statement -> LINE INPUT [';'] [STRING (';' | ',')] target
void Parser::parse_line_input(Block& into) {
    std::unique_ptr<InputStmt> s;
    begin_statement(s);
    // Consumes LINE. Only LINE INPUT is handled here.
    advance();
    if (!accept_keyword(Keyword::Input)) {
        error_here("expected INPUT after LINE (LINE drawing is not supported)");
        return skip_statement();
    }
    // Set before the shared parse.
    s->line_input = true;
    parse_input_common(*this, *s);
    s->question_mark = false;  // LINE INPUT never adds "? "
    // A second target is reported at its own position, but the statement is still kept and
    // checking carries on with it.
    if (s->targets.size() > 1) error(s->targets[1]->at, "LINE INPUT reads one string variable");
    if (!s->targets.empty()) into.push_back(std::move(s));
}

// goto_statement -> GOTO jump_target
void Parser::parse_goto(Block& into) {
    std::unique_ptr<GotoStmt> s;
    begin_statement(s);
    // Consumes GOTO.
    advance();
    if (parse_jump_target(s->target)) into.push_back(std::move(s));
}

// gosub_statement -> GOSUB jump_target
void Parser::parse_gosub(Block& into) {
    std::unique_ptr<GosubStmt> s;
    begin_statement(s);
    advance();
    // Each GOSUB takes the next number from the program-wide return_points counter; the
    // pre-increment makes the first one 1. The number is taken before the target is parsed, so a
    // GOSUB with a bad target still uses one up.
    s->return_point = ++program_.return_points;
    if (parse_jump_target(s->target)) into.push_back(std::move(s));
}

// return_statement -> RETURN
void Parser::parse_return(Block& into) {
    std::unique_ptr<ReturnStmt> s;
    begin_statement(s);
    advance();
    // Only a bare RETURN is accepted.
    if (!at_statement_end()) {
        error_here("RETURN to a line is not supported: RETURN goes back after its GOSUB");
        return skip_statement();
    }
    // Records that the program has a RETURN.
    program_.has_return = true;
    into.push_back(std::move(s));
}

// on_statement -> ON expression (GOTO | GOSUB) jump_target {',' jump_target}
void Parser::parse_on(Block& into) {
    std::unique_ptr<OnJumpStmt> s;
    begin_statement(s);
    advance();
    // The event-trapping words are Names. They are tested before the selector is parsed so that ON
    // ERROR is not read as an expression named ERROR.
    if (at_name("ERROR") || at_name("KEY") || at_name("TIMER") || at_name("COM") ||
        at_name("PEN") || at_name("PLAY") || at_name("STRIG")) {
        error_here("ON " + peek().text + " (event trapping) is not supported");
        return skip_statement();
    }
    s->selector = parse_expression();
    if (at_keyword(Keyword::Goto) || at_keyword(Keyword::Gosub)) {
        // advance returns the consumed GOTO or GOSUB token, whose keyword decides the form.
        s->gosub = advance().keyword == Keyword::Gosub;
    } else {
        error_here("expected GOTO or GOSUB");
        return skip_statement();
    }
    do {
        JumpTarget target;
        // parse_jump_target has already reported the error and skipped the statement, so the
        // statement is simply dropped.
        if (!parse_jump_target(target)) return;
        s->targets.push_back(std::move(target));
    } while (accept(TokenKind::Comma));
    // Unlike parse_gosub, the return point is taken only after every target has parsed. A failed
    // ON ... GOSUB therefore uses up no number.
    if (s->gosub) s->return_point = ++program_.return_points;
    into.push_back(std::move(s));
}

// end_statement -> END | STOP | SYSTEM
void Parser::parse_end(Block& into) {
    std::unique_ptr<EndStmt> s;
    begin_statement(s);
    // The consumed keyword picks the kind; anything other than STOP or SYSTEM becomes End.
    const Keyword k = advance().keyword;
    s->how = k == Keyword::Stop     ? EndStmt::Stop
             : k == Keyword::System ? EndStmt::System
                                    : EndStmt::End;
    // END WHILE and END TYPE get their own messages. These checks and the end-of-statement check
    // below apply only to END.
    if (k == Keyword::End && peek().kind == TokenKind::Keyword &&
        peek().keyword == Keyword::While) {
        error_here("a WHILE loop ends with WEND, not END WHILE");
        return skip_statement();
    }
    if (k == Keyword::End && peek().kind == TokenKind::Keyword && peek().keyword == Keyword::Type) {
        error_here("END TYPE without TYPE");
        return skip_statement();
    }
    if (k == Keyword::End && !at_statement_end()) {
        error_here("expected the end of the statement after END, found " + describe(peek()));
        return skip_statement();
    }
    into.push_back(std::move(s));
}

// type_name -> INTEGER | LONG | SINGLE | DOUBLE | STRING
Type Parser::parse_type_name() {
    // A token that is not a keyword maps to Keyword::None and so reaches the default case.
    switch (peek().kind == TokenKind::Keyword ? peek().keyword : Keyword::None) {
        case Keyword::Integer:
            // Each accepted type word is consumed.
            advance();
            return Type::Integer;
        case Keyword::Long:
            advance();
            return Type::Long;
        case Keyword::Single:
            advance();
            return Type::Single;
        case Keyword::Double:
            advance();
            return Type::Double;
        case Keyword::String:
            advance();
            return Type::String;
        default:
            // DIM and TYPE take a record's name before they come here.
            if (at(TokenKind::Name))
                error_here("record parameters and results are not part of this BASIC yet");
            else
                error_here("expected INTEGER, LONG, SINGLE, DOUBLE or STRING");
            // The default case consumes nothing. Type::None is the failure result that callers
            // test for, as parse_dim does.
            return Type::None;
    }
}

int32_t Parser::parse_string_length() {
    const Token& n = peek();
    // Only a Number made entirely of digits and at most five characters long is converted. Longer
    // text gives 0, so atol never sees a value that could overflow.
    const bool digits =
        n.kind == TokenKind::Number && n.text.find_first_not_of("0123456789") == std::string::npos;
    const long length = digits && n.text.size() <= 5 ? std::atol(n.text.c_str()) : 0;
    // For example, "40" gives 40, while "99999" passes the length limit but fails the range test.
    // "100000" has six digits, becomes 0, and also fails. On failure the token is left unconsumed.
    if (length < 1 || length > 32767) {
        error_here("expected a length from 1 to 32767 after STRING *");
        // Zero is the failure result, because no valid length is 0.
        return 0;
    }
    advance();
    return int32_t(length);
}

// dim_statement -> DIM [SHARED] dim_item {',' dim_item}
//   dim_item -> NAME ['(' [expression TO] expression {',' [expression TO] expression} ')']
//               [AS type_name ['*' NUMBER] | AS TYPE_NAME_OF_A_RECORD]
void Parser::parse_dim(Block& into) {
    std::unique_ptr<DimStmt> s;
    begin_statement(s);
    // Consumes DIM.
    advance();
    if (accept_keyword(Keyword::Shared)) s->shared = true;
    do {
        DimItem item;
        item.at = peek().at;
        if (!at(TokenKind::Name)) {
            error_here("expected a variable name");
            return skip_statement();
        }
        item.name = advance().text;
        // A '(' after the name makes the item an array, with one bound for each comma-separated
        // entry.
        if (accept(TokenKind::LeftParen)) {
            item.is_array = true;
            do {
                DimBound bound;
                // The first expression is taken as the upper bound. If TO follows, it was really
                // the lower bound and is moved there: DIM A(1 TO 10) gives lower 1 and upper 10,
                // while DIM A(10) leaves lower empty.
                bound.upper = parse_expression();
                if (accept_keyword(Keyword::To)) {
                    bound.lower = std::move(bound.upper);
                    bound.upper = parse_expression();
                }
                // A missing upper bound fails the item, whether the entry was written with TO or
                // without it.
                if (!bound.upper) return skip_statement();
                item.bounds.push_back(std::move(bound));
            } while (accept(TokenKind::Comma));
            if (!expect(TokenKind::RightParen, "')'")) return skip_statement();
        }
        if (accept_keyword(Keyword::As)) {
            item.as_at = peek().at;
            // A Name after AS is taken as a record type's name, while type keywords go to
            // parse_type_name.
            if (at(TokenKind::Name)) {
                item.as_record = advance().text;
            } else {
                item.as_type = parse_type_name();
                if (item.as_type == Type::None) return skip_statement();
                // A '*' length is read only after STRING. A fixed_length of 0 marks a failed
                // length.
                if (item.as_type == Type::String && accept(TokenKind::Star)) {
                    item.fixed_length = parse_string_length();
                    if (item.fixed_length == 0) return skip_statement();
                }
            }
        }
        s->items.push_back(std::move(item));
    } while (accept(TokenKind::Comma));
    into.push_back(std::move(s));
}

// erase_statement -> ERASE NAME {',' NAME}
void Parser::parse_erase(Block& into) {
    std::unique_ptr<EraseStmt> s;
    begin_statement(s);
    advance();
    do {
        if (!at(TokenKind::Name)) {
            error_here("expected the name of an array");
            return skip_statement();
        }
        // The position is taken before advance, so each Variable expression points at its own
        // name.
        ExprPtr name = make_expr(ExprKind::Variable, peek().at);
        name->text = advance().text;
        s->arrays.push_back(std::move(name));
    } while (accept(TokenKind::Comma));
    into.push_back(std::move(s));
}

// const_statement -> CONST NAME '=' expression {',' NAME '=' expression}
void Parser::parse_const(Block& into) {
    std::unique_ptr<ConstStmt> s;
    begin_statement(s);
    advance();
    do {
        ConstItem item;
        item.at = peek().at;
        // Each constant records the parser's current line_.
        item.line = line_;
        if (!at(TokenKind::Name)) {
            error_here("expected the name of a constant");
            return skip_statement();
        }
        item.name = advance().text;
        if (!expect(TokenKind::Equal, "=")) return skip_statement();
        item.value = parse_expression();
        if (!item.value) return skip_statement();
        s->items.push_back(std::move(item));
    } while (accept(TokenKind::Comma));
    into.push_back(std::move(s));
}

// deftype_statement -> (DEFINT | DEFLNG | DEFSNG | DEFDBL | DEFSTR) letter ['-' letter]
//                      {',' letter ['-' letter]}
void Parser::parse_deftype(Block& into) {
    std::unique_ptr<DefTypeStmt> s;
    begin_statement(s);
    // The consumed keyword picks the type. The default case yields Single, and it covers DEFSNG as
    // well as any other keyword that reaches here.
    switch (advance().keyword) {
        case Keyword::DefInt:
            s->type = Type::Integer;
            break;
        case Keyword::DefLng:
            s->type = Type::Long;
            break;
        case Keyword::DefDbl:
            s->type = Type::Double;
            break;
        case Keyword::DefStr:
            s->type = Type::String;
            break;
        default:
            s->type = Type::Single;
            break;
    }
    auto letter = [&](char& out) {
        const Token& t = peek();
        // A letter is a Name token exactly one character long.
        if (t.kind != TokenKind::Name || t.text.size() != 1) {
            error_here("expected a letter");
            return false;
        }
        out = t.text[0];
        advance();
        return true;
    };
    do {
        char first, last;
        if (!letter(first)) return skip_statement();
        last = first;
        // Once a '-' is consumed, a second letter is required.
        if (accept(TokenKind::Minus) && !letter(last)) return skip_statement();
        // Ranges are stored in order, so "DEFINT Z-A" is kept as the pair A, Z.
        if (last < first) std::swap(first, last);
        s->ranges.emplace_back(first, last);
    } while (accept(TokenKind::Comma));
    into.push_back(std::move(s));
}

// option_base_statement -> OPTION BASE (0 | 1)
void Parser::parse_option_base(Block& into) {
    std::unique_ptr<OptionBaseStmt> s;
    begin_statement(s);
    advance();
    // BASE must follow OPTION.
    if (!expect_keyword(Keyword::Base)) return skip_statement();
    // The token text must be exactly "0" or "1", so forms such as "01" or "1.0" are refused.
    if (!at(TokenKind::Number) || (peek().text != "0" && peek().text != "1")) {
        error_here("expected 0 or 1 after OPTION BASE");
        return skip_statement();
    }
    s->base = advance().text == "1" ? 1 : 0;
    into.push_back(std::move(s));
}

// DATA items: quoted strings, or text up to the next comma with the blanks around it cut.
// data_statement -> DATA item {',' item}
void Parser::parse_data(Block& into) {
    std::unique_ptr<DataStmt> s;
    begin_statement(s);
    advance();
    // The items of a DATA statement arrive as the single token after DATA, and its text is split
    // here by hand.
    const Token raw = advance();
    const std::string& text = raw.text;
    size_t i = 0;
    for (;;) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
        DataValue value;
        // A quoted item runs to the next quote, and the quotes themselves are not kept in its
        // text.
        if (i < text.size() && text[i] == '"') {
            const size_t close = text.find('"', i + 1);
            if (close == std::string::npos) {
                // The error column is the raw token's column plus the offset i into its text.
                error(Position{raw.at.line, raw.at.column + int(i)}, "string has no closing quote");
                return;
            }
            value.text = text.substr(i + 1, close - i - 1);
            value.quoted = true;
            i = close + 1;
            while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
            // After the closing quote only blanks and then a comma or the end are allowed, so "A"B
            // is an error.
            if (i < text.size() && text[i] != ',') {
                error(Position{raw.at.line, raw.at.column + int(i)},
                      "expected ',' after a quoted DATA item");
                return;
            }
        } else {
            // An unquoted item runs to the next comma or the end of the text, and trailing blanks
            // are cut. For " 12 , abc", i skips to 1, the comma is at 4, and end trims to 3,
            // giving "12". Then i moves to 6, no comma is found so comma becomes 9, giving "abc".
            const size_t comma = std::min(text.find(',', i), text.size());
            size_t end = comma;
            while (end > i && (text[end - 1] == ' ' || text[end - 1] == '\t')) --end;
            value.text = text.substr(i, end - i);
            i = comma;
        }
        s->values.push_back(std::move(value));
        // The loop ends only when an item reaches the end of the text. A trailing comma, as in
        // "1,", therefore gives a final empty item, and empty text gives a single empty item.
        if (i >= text.size()) break;
        ++i;  // the comma
    }
    into.push_back(std::move(s));
}

// read_statement -> READ target {',' target}
void Parser::parse_read(Block& into) {
    std::unique_ptr<ReadStmt> s;
    begin_statement(s);
    advance();
    do {
        // At least one target is required, and further targets follow commas.
        ExprPtr target = parse_target();
        if (!target) return skip_statement();
        s->targets.push_back(std::move(target));
    } while (accept(TokenKind::Comma));
    into.push_back(std::move(s));
}

// restore_statement -> RESTORE [jump_target]
void Parser::parse_restore(Block& into) {
    std::unique_ptr<RestoreStmt> s;
    begin_statement(s);
    advance();
    // The target is optional; a bare RESTORE leaves s->target unset.
    if (!at_statement_end()) {
        JumpTarget target;
        // The error has already been reported and the statement skipped, so the statement is
        // dropped.
        if (!parse_jump_target(target)) return;
        s->target = std::move(target);
    }
    into.push_back(std::move(s));
}

// swap_statement -> SWAP target ',' target
void Parser::parse_swap(Block& into) {
    std::unique_ptr<SwapStmt> s;
    begin_statement(s);
    advance();
    s->a = parse_target();
    // SWAP takes exactly two targets separated by a comma.
    if (!s->a || !expect(TokenKind::Comma, "','")) return skip_statement();
    s->b = parse_target();
    if (s->b) into.push_back(std::move(s));
}

// randomize_statement -> RANDOMIZE [expression]
void Parser::parse_randomize(Block& into) {
    std::unique_ptr<RandomizeStmt> s;
    begin_statement(s);
    advance();
    // The seed is optional.
    if (!at_statement_end()) {
        s->seed = parse_expression();
        if (!s->seed) return skip_statement();
    }
    into.push_back(std::move(s));
}

// view_print_statement -> VIEW PRINT [expression TO expression]
void Parser::parse_view_print(Block& into) {
    std::unique_ptr<ViewPrintStmt> s;
    begin_statement(s);
    advance();
    // Only VIEW PRINT is handled here.
    if (!accept_keyword(Keyword::Print)) {
        error_here("expected PRINT after VIEW (graphics viewports are not supported)");
        return skip_statement();
    }
    // Either no range is given, or both top TO bottom are given.
    if (!at_statement_end()) {
        s->top = parse_expression();
        if (!s->top || !expect_keyword(Keyword::To)) return skip_statement();
        s->bottom = parse_expression();
        if (!s->bottom) return skip_statement();
    }
    into.push_back(std::move(s));
}

// builtin_statement -> NAME [[expression] {',' [expression]}]   (a row of the statement table)
void Parser::parse_builtin_statement(Block& into, const StatementRow& row) {
    std::unique_ptr<BuiltinStmt> s;
    begin_statement(s);
    // s keeps a pointer to the row, so the table row must outlive the statement.
    s->row = &row;
    advance();
    // With no arguments the statement keeps an empty args list.
    if (at_statement_end()) {
        into.push_back(std::move(s));
        return;
    }
    for (;;) {
        // A slot left empty becomes a null argument so that later arguments keep their positions.
        // "NAME , 5" gives [null, 5], and "NAME 1," gives [1, null], because the end of the
        // statement follows the comma.
        if (at(TokenKind::Comma) || at_statement_end()) {
            s->args.push_back(nullptr);  // left out
        } else {
            ExprPtr arg = parse_expression();
            if (!arg) return skip_statement();
            s->args.push_back(std::move(arg));
        }
        if (!accept(TokenKind::Comma)) break;
    }
    into.push_back(std::move(s));
}

// MID$(variable, start [, count]) = value: the row's arguments are the variable, start,
// count (null when left out) and the value.
// mid_statement -> MID$ '(' target ',' expression [',' expression] ')' '=' expression
void Parser::parse_mid_statement(Block& into, const StatementRow& row) {
    std::unique_ptr<BuiltinStmt> s;
    begin_statement(s);
    s->row = &row;
    advance();  // MID$
    if (!expect(TokenKind::LeftParen, "'('")) return skip_statement();
    ExprPtr target = parse_target();
    if (!target || !expect(TokenKind::Comma, "','")) return skip_statement();
    ExprPtr start = parse_expression();
    if (!start) return skip_statement();
    ExprPtr count;
    if (accept(TokenKind::Comma)) {
        count = parse_expression();
        if (!count) return skip_statement();
    }
    if (!expect(TokenKind::RightParen, "')'") || !expect(TokenKind::Equal, "=")) {
        return skip_statement();
    }
    ExprPtr value = parse_expression();
    if (!value) return skip_statement();
    // The arguments are pushed in a fixed order only after every part has parsed. The count is
    // pushed even when null, so args always has four entries.
    s->args.push_back(std::move(target));
    s->args.push_back(std::move(start));
    s->args.push_back(std::move(count));
    s->args.push_back(std::move(value));
    into.push_back(std::move(s));
}

// key_statement -> KEY (ON | OFF | LIST) | KEY expression ',' expression
void Parser::parse_key(Block& into) {
    // peek(1) is the token after KEY, which is looked at without being consumed.
    const Token& word = peek(1);
    // The word is compared by text, so it matches whatever kind of token ON, OFF or LIST was lexed
    // as. The two advances consume KEY and that word.
    if (word.text == "ON" || word.text == "OFF" || word.text == "LIST") {
        std::unique_ptr<BuiltinStmt> s;
        begin_statement(s);
        s->row = statement_named("KEY " + word.text);
        advance();
        advance();
        into.push_back(std::move(s));
        return;
    }
    if (word.kind == TokenKind::LeftParen) {
        // KEY(n) ON|OFF|STOP switches a key's trap; KEY (n), text stays a definition.
        int depth = 0;
        size_t k = 1;
        for (; peek(k).kind != TokenKind::EndOfLine && peek(k).kind != TokenKind::EndOfFile; ++k) {
            if (peek(k).kind == TokenKind::LeftParen) ++depth;
            if (peek(k).kind == TokenKind::RightParen && --depth == 0) break;
        }
        const std::string& after = peek(k + 1).text;
        if (after == "ON" || after == "OFF" || after == "STOP") {
            error_here("KEY(n) " + after + " (event trapping) is not part of this BASIC yet");
            return skip_statement();
        }
    }
    // Every other form is parsed as the generic KEY builtin.
    parse_builtin_statement(into, *statement_named("KEY"));
}

// def_seg_statement -> DEF SEG ['=' expression]
void Parser::parse_def_seg(Block& into) {
    std::unique_ptr<BuiltinStmt> s;
    begin_statement(s);
    s->row = statement_named("DEF SEG");
    advance();  // DEF
    advance();  // SEG
    // The "= segment" part is optional, and without it args stays empty.
    if (accept(TokenKind::Equal)) {
        ExprPtr segment = parse_expression();
        if (!segment) return skip_statement();
        s->args.push_back(std::move(segment));
    }
    into.push_back(std::move(s));
}

}  // namespace basc
