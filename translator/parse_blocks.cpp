// Parsing statements and the blocks that hold them: lines with their numbers and labels,
// block IF and single-line IF, FOR, WHILE, DO and SELECT CASE.
#include <algorithm>
#include <cstdlib>
#include <string>

#include "translator/limits.h"
#include "translator/private/parser_state.h"

namespace basc {

namespace {

// Line numbers above this are reported as out of range. The error text repeats the bound, so both
// must change together.
constexpr long HighestLineNumber = 65529;

// The spelling used in "X without Y" messages. NewProcedure and None have no word of their own and
// give an empty string.
const char* closer_text(Closer c) {
    switch (c) {
        case Closer::Next:
            return "NEXT";
        case Closer::Wend:
            return "WEND";
        case Closer::Loop:
            return "LOOP";
        case Closer::ElseIf:
            return "ELSEIF";
        case Closer::Else:
            return "ELSE";
        case Closer::EndIf:
            return "END IF";
        case Closer::Case:
            return "CASE";
        case Closer::EndSelect:
            return "END SELECT";
        case Closer::EndSub:
            return "END SUB";
        case Closer::EndFunction:
            return "END FUNCTION";
        case Closer::EndDef:
            return "END DEF";
        case Closer::NewProcedure:
        case Closer::None:
            break;
    }
    return "";
}

// The block statement a closer belongs to.
StmtKind opener_of(Closer c) {
    switch (c) {
        case Closer::Next:
            return StmtKind::For;
        case Closer::Wend:
            return StmtKind::While;
        case Closer::Loop:
            return StmtKind::Do;
        case Closer::Case:
        case Closer::EndSelect:
            return StmtKind::Select;
        case Closer::EndSub:
        case Closer::EndFunction:
        case Closer::EndDef:
        case Closer::NewProcedure:
            return StmtKind::Procedure;
        case Closer::ElseIf:
        case Closer::Else:
        case Closer::EndIf:
        case Closer::None:
            break;
    }
    return StmtKind::If;
}

const char* opener_text(Closer c) {
    switch (opener_of(c)) {
        case StmtKind::For:
            return "FOR";
        case StmtKind::While:
            return "WHILE";
        case StmtKind::Do:
            return "DO";
        case StmtKind::Select:
            return "SELECT CASE";
        case StmtKind::Procedure:
            // For procedures, the closer picks the word: EndFunction gives FUNCTION, EndDef gives
            // DEF, and EndSub or NewProcedure give SUB.
            return c == Closer::EndFunction ? "FUNCTION" : c == Closer::EndDef ? "DEF" : "SUB";
        default:  // opener_of gives only the block statements and procedures
            return "IF";
    }
}

// ON, OFF or STOP after PLAY: the music event switch, not a PLAY string.
bool is_event_switch(const Token& t) {
    // The token's text is compared whatever its kind, so this works whether ON arrives as a
    // keyword and OFF or STOP as names.
    return t.text == "ON" || t.text == "OFF" || t.text == "STOP";
}

// Block ends that other dialects write as one word, here two: their spelling, else null.
const char* two_word_closer(const std::string& name) {
    // Recognised only to report a clear error; the statement is then skipped.
    if (name == "ENDIF") return "END IF";
    if (name == "ENDSELECT") return "END SELECT";
    return nullptr;
}

}  // namespace

Closer Parser::closer_here() const {
    // Names left over from NEXT i, j act as a NEXT closer even though no NEXT token is at the
    // current position.
    if (!pending_next_.empty()) return Closer::Next;
    if (peek().kind != TokenKind::Keyword) return Closer::None;
    switch (peek().keyword) {
        case Keyword::Next:
            return Closer::Next;
        case Keyword::Wend:
            return Closer::Wend;
        case Keyword::Loop:
            return Closer::Loop;
        case Keyword::ElseIf:
            return Closer::ElseIf;
        case Keyword::Else:
            return Closer::Else;
        case Keyword::Case:
            return Closer::Case;
        case Keyword::End: {
            const Token& next = peek(1);
            // DEF is not a keyword, so END DEF is recognised by a Name token's text.
            if (next.kind == TokenKind::Name && next.text == "DEF") return Closer::EndDef;
            if (next.kind != TokenKind::Keyword) return Closer::None;
            if (next.keyword == Keyword::If) return Closer::EndIf;
            if (next.keyword == Keyword::Select) return Closer::EndSelect;
            if (next.keyword == Keyword::Sub) return Closer::EndSub;
            if (next.keyword == Keyword::Function) return Closer::EndFunction;
            return Closer::None;
        }
        case Keyword::Sub:
        case Keyword::Function:
            // A SUB or FUNCTION counts as a closer only while some procedure is open. Otherwise it
            // returns None, and parse_statement parses it as a new procedure.
            return closer_is_open(Closer::EndSub) ? Closer::NewProcedure : Closer::None;
        default:
            return Closer::None;
    }
}

// The whole stack is searched, not just its top, so a closer of an outer block also ends the
// blocks inside it. For example, a WEND inside an unclosed FOR ends the FOR's body, and that FOR
// then reports FOR without NEXT.
bool Parser::closer_is_open(Closer c) const {
    const StmtKind kind = opener_of(c);
    for (const OpenBlock& b : open_)
        if (b.kind == kind) return true;
    return false;
}

Block Parser::parse_body(Stmt& owner) {
    // The owner stays on the stack while its body is parsed, so its closers end the body and EXIT
    // can find it. It is popped before the caller checks the closer.
    open_.push_back({owner.kind, &owner});
    Block body = parse_block();
    open_.pop_back();
    return body;
}

bool Parser::close_block(const Stmt& owner, Closer c, Position& at, int32_t& line) {
    // On a mismatch, nothing is consumed and the error points at the opening statement, leaving
    // the foreign closer for an outer block to take or report.
    if (closer_here() != c) {
        error(owner.at, std::string(opener_text(c)) + " without " + closer_text(c));
        return false;
    }
    at = peek().at;
    line = line_;
    advance();
    // END IF and END SELECT are two tokens, so the second word is consumed too.
    if (c == Closer::EndIf || c == Closer::EndSelect) advance();
    return true;
}

// block -> {[line_number | label ':'] statement {':' statement} end_of_line}
//   up to a closer of a block that is open, or the end of the program
Block Parser::parse_block() {
    Block body;
    // A block that starts mid-line, such as after a CASE ELSE or ELSE on the same line, must not
    // read its first token as a line number or label.
    bool line_start = pos_ == 0 || tokens_[pos_ - 1].kind == TokenKind::EndOfLine;
    for (;;) {
        if (diagnostics_.full()) {
            while (!at(TokenKind::EndOfFile)) advance();
            return body;
        }
        // NEXT i, j closed an inner loop and still names loops further out.
        if (!pending_next_.empty()) {
            // An open FOR can take the next leftover name, so the block returns to let that FOR's
            // parse_for consume it. Otherwise the leftover names have no loop, are reported and
            // are dropped.
            if (closer_is_open(Closer::Next)) return body;
            error(pending_next_at_, "NEXT without FOR");
            pending_next_.clear();
        }
        // A line's number or label becomes a Label statement, and the line's number the
        // number its statements report.
        if (line_start) {
            line_start = false;
            // By default, statements report the line of the source file; a written line number
            // replaces it.
            line_ = peek().file_line;
            const Token& t = peek();
            if (t.kind == TokenKind::LineNumber) {
                auto label = std::make_unique<LabelStmt>();
                label->at = t.at;
                label->label = JumpTarget{t.at, t.text, true};
                // Text longer than six characters is forced out of range, so atol never sees a
                // number that could overflow. For example, 1234567 becomes 65530 and is reported,
                // and line_ keeps the file line.
                const long number =
                    t.text.size() > 6 ? HighestLineNumber + 1 : std::atol(t.text.c_str());
                if (number > HighestLineNumber)
                    error(t.at, "line number " + t.text + " is out of range (0 to 65529)");
                else
                    line_ = int32_t(number);
                label->line = line_;
                body.push_back(std::move(label));
                advance();
            } else if (t.kind == TokenKind::Name && peek(1).kind == TokenKind::Colon &&
                       type_of_suffix(t.text.back()) == Type::None && !statement_named(t.text) &&
                       !function_named(t.text)) {
                auto label = std::make_unique<LabelStmt>();
                label->at = t.at;
                label->line = line_;
                label->label = JumpTarget{t.at, t.text, false};
                body.push_back(std::move(label));
                advance();
                // The two advances consume the label's name and then its colon.
                advance();
            }
            // Whether a label was found or not, the loop re-examines the same position with
            // line_start cleared.
            continue;
        }
        if (at(TokenKind::EndOfFile)) return body;
        if (at(TokenKind::EndOfLine)) {
            advance();
            line_start = true;
            continue;
        }
        // Colons with nothing between them are empty statements and are skipped.
        if (accept(TokenKind::Colon)) continue;
        const Closer c = closer_here();
        if (c != Closer::None) {
            // A closer whose block is open returns the body to that block's parser. A stray one is
            // reported, then its tokens (two for END forms) and the rest of its statement are
            // skipped.
            if (closer_is_open(c)) return body;
            error_here(std::string(closer_text(c)) + " without " + opener_text(c));
            pending_next_.clear();
            if (c == Closer::EndIf || c == Closer::EndSelect || c == Closer::EndSub ||
                c == Closer::EndFunction || c == Closer::EndDef)
                advance();
            advance();
            skip_statement();
            continue;
        }
        parse_statement(body);
    }
}

// statement -> assignment | print_statement | if_statement | for_statement | ...
//   (one parsing function per statement, chosen by its first word)
void Parser::parse_statement(Block& into) {
    // The depth is the open blocks plus the enclosing single-line IFs. Once it is exceeded,
    // everything up to the end of the file is skipped, so the unparsed closers raise no further
    // errors.
    if (open_.size() + size_t(single_line_if_depth_) > MaxBlockNesting) {
        // A runaway source: one error, and the rest (its closers among it) is not parsed.
        error_here("a statement may stand inside at most " + std::to_string(MaxBlockNesting) +
                   " blocks and single-line IFs");
        gave_up_ = true;
        while (!at(TokenKind::EndOfFile)) advance();
        return;
    }
    const Token& t = peek();
    if (t.kind == TokenKind::Name) {
        const StatementRow* row = statement_named(t.text);
        // GET and PUT followed by '(' or STEP are the graphics forms; the file forms fall through
        // to parse_file_statement.
        const bool graphics_point =
            (t.text == "GET" || t.text == "PUT") &&
            (peek(1).kind == TokenKind::LeftParen ||
             (peek(1).kind == TokenKind::Keyword && peek(1).keyword == Keyword::Step));
        // A name followed by '=' is never taken as a graphics statement here; it is left for the
        // checks further down.
        if ((is_graphics_statement(t.text) || graphics_point) && peek(1).kind != TokenKind::Equal) {
            parse_graphics_statement(into);
        } else if (parse_file_statement(into)) {
            // OPEN, CLOSE, GET, WRITE and the others of files/
        } else if (row && t.text == "MID$") {
            parse_mid_statement(into, *row);
        } else if (t.text == "KEY" && peek(1).kind != TokenKind::Equal) {
            parse_key(into);
        } else if (t.text == "DEF" && peek(1).kind == TokenKind::Name && peek(1).text == "SEG") {
            parse_def_seg(into);
        } else if (t.text == "PLAY" && is_event_switch(peek(1))) {
            error_here("PLAY " + peek(1).text + " (event trapping) is not part of this BASIC yet");
            skip_statement();
            return;
        } else if (row) {
            parse_builtin_statement(into, *row);
        } else if (t.text == "DEF" && peek(1).kind == TokenKind::Name &&
                   peek(1).text.compare(0, 2, "FN") == 0) {
            // This returns directly, so expect_statement_end below is not applied to DEF FN here.
            return parse_def_fn();
        } else if (two_word_closer(t.text) && peek(1).kind != TokenKind::Equal) {
            error_here(t.text + " is written as two words: " + two_word_closer(t.text));
            skip_statement();
            return;
        } else if (std::find(sub_names_.begin(), sub_names_.end(), t.text) != sub_names_.end() &&
                   peek(1).kind != TokenKind::Equal) {
            parse_bare_call(into);
        } else if (std::string_view word; is_not_yet_word(t.text, word)) {
            error_here(std::string(word) + " is not part of this BASIC yet");
            skip_statement();
            return;
        } else if (std::string_view message; is_unsupported_word(t.text, message)) {
            error_here(std::string(message));
            skip_statement();
            return;
        } else {
            // Any other name begins an assignment without LET.
            parse_assignment(into);
        }
        expect_statement_end();
        return;
    }
    // For example, a number or operator at the start of a statement is reported, and the rest of
    // the statement is skipped.
    if (t.kind != TokenKind::Keyword) {
        error_here("expected a statement, found " + describe(t));
        skip_statement();
        return;
    }
    switch (t.keyword) {
        case Keyword::Let:
            parse_assignment(into);
            break;
        case Keyword::Print:
            parse_print(into);
            break;
        case Keyword::Input:
            parse_input(into);
            break;
        case Keyword::Line:
            // LINE INPUT is a text input statement, while LINE alone is the graphics line
            // statement.
            if (peek(1).kind == TokenKind::Keyword && peek(1).keyword == Keyword::Input)
                parse_line_input(into);
            else
                parse_graphics_line(into);
            break;
        case Keyword::If:
            parse_if(into);
            break;
        case Keyword::For:
            parse_for(into);
            break;
        case Keyword::While:
            parse_while(into);
            break;
        case Keyword::Do:
            parse_do(into);
            break;
        case Keyword::Select:
            parse_select_case(into);
            break;
        case Keyword::Exit:
            parse_exit(into);
            break;
        case Keyword::Goto:
            parse_goto(into);
            break;
        case Keyword::Gosub:
            parse_gosub(into);
            break;
        case Keyword::Return:
            parse_return(into);
            break;
        case Keyword::On:
            parse_on(into);
            break;
        case Keyword::End:
        case Keyword::Stop:
        case Keyword::System:
            parse_end(into);
            break;
        case Keyword::Dim:
            parse_dim(into);
            break;
        case Keyword::Type:
            parse_type_block(into);
            break;
        case Keyword::Erase:
            parse_erase(into);
            break;
        case Keyword::Const:
            parse_const(into);
            break;
        case Keyword::DefInt:
        case Keyword::DefLng:
        case Keyword::DefSng:
        case Keyword::DefDbl:
        case Keyword::DefStr:
            parse_deftype(into);
            break;
        case Keyword::Option:
            parse_option_base(into);
            break;
        case Keyword::Data:
            parse_data(into);
            break;
        case Keyword::Read:
            parse_read(into);
            break;
        case Keyword::Restore:
            parse_restore(into);
            break;
        case Keyword::Swap:
            parse_swap(into);
            break;
        case Keyword::Randomize:
            parse_randomize(into);
            break;
        case Keyword::View:
            // VIEW PRINT sets the text window, while other VIEW forms are graphics.
            if (peek(1).kind == TokenKind::Keyword && peek(1).keyword == Keyword::Print)
                parse_view_print(into);
            else
                parse_graphics_view(into);
            break;
        case Keyword::Sub:
        case Keyword::Function:
            // Ends at its END SUB, or before what ended it without one.
            return parse_procedure();
        case Keyword::Declare:
            parse_declare(into);
            break;
        case Keyword::Call:
            parse_call(into);
            break;
        case Keyword::Shared:
            parse_name_list(into, StmtKind::Shared);
            break;
        case Keyword::Static:
            parse_name_list(into, StmtKind::Static);
            break;
        case Keyword::Common:
            parse_common(into);
            break;
        case Keyword::Next:
        // These keywords reach this switch only through parse_inline_statements, which has no
        // closer check of its own.
        case Keyword::Wend:
        case Keyword::Loop:
        case Keyword::ElseIf:
        case Keyword::Case:
        case Keyword::Else:
            // Outside a single-line IF these close blocks and parse_block takes them.
            error_here(t.text + " cannot be inside a single-line IF");
            skip_statement();
            return;
        default:
            error_here("expected a statement, found " + describe(t));
            skip_statement();
            return;
    }
    // Keyword statements share one end check: a colon, the end of the line, or ELSE in a
    // single-line IF.
    expect_statement_end();
}

// The statements of a single-line IF's THEN or ELSE part, up to ELSE or the line's end.
// inline_statements -> statement {':' statement}   (up to ELSE or the end of the line)
void Parser::parse_inline_statements(Block& into) {
    // The counter makes FOR, WHILE, DO, SELECT CASE and block IF refuse to open here, and it
    // counts toward MaxBlockNesting.
    ++single_line_if_depth_;
    for (;;) {
        // Stopping at ELSE binds it to the innermost IF. In IF a THEN IF b THEN x ELSE y, the
        // inner IF's statements stop at ELSE, so the inner IF takes ELSE y.
        if (at(TokenKind::EndOfLine) || at(TokenKind::EndOfFile) || at_keyword(Keyword::Else))
            break;
        if (accept(TokenKind::Colon)) continue;
        parse_statement(into);
        // A full diagnostics list ends the loop, even if the statement just parsed consumed
        // nothing.
        if (diagnostics_.full()) break;
    }
    --single_line_if_depth_;
}

// A jump written as a bare line number after THEN or ELSE.
static bool at_line_number(const Parser& p) {
    const Token& t = p.peek();
    // A number after THEN or ELSE may arrive as a plain Number token, since it does not start a
    // line.
    return t.kind == TokenKind::Number || t.kind == TokenKind::LineNumber;
}

// if_statement -> IF expression THEN (inline_statements | LINE_NUMBER)
//                     [ELSE (inline_statements | LINE_NUMBER)]
//               | IF expression GOTO jump_target [ELSE ...]
//               | IF expression THEN end_of_line block {ELSEIF expression THEN block} [ELSE block]
//               END IF
void Parser::parse_if(Block& into) {
    std::unique_ptr<IfStmt> s;
    begin_statement(s);
    advance();
    IfBranch first;
    first.at = s->at;
    first.line = line_;
    first.condition = parse_expression();

    // A bare line number or a GOTO target becomes an ordinary GotoStmt in the branch body, so
    // later stages see a single form.
    auto jump_block = [&](Block& body) {
        auto jump = std::make_unique<GotoStmt>();
        jump->at = peek().at;
        jump->line = line_;
        parse_jump_target(jump->target);
        body.push_back(std::move(jump));
    };

    if (accept_keyword(Keyword::Goto)) {
        s->single_line = true;
        jump_block(first.body);
    } else {
        // Without THEN the whole IF is dropped and its line skipped.
        if (!expect_keyword(Keyword::Then)) {
            skip_statement();
            return;
        }
        if (at(TokenKind::EndOfLine) || at(TokenKind::EndOfFile)) {
            // The block IF is dropped and its remaining lines are parsed as part of the enclosing
            // block.
            if (single_line_if_depth_ > 0) {
                error(s->at, "a block IF cannot be inside a single-line IF");
                return;
            }
            // Block IF: ELSEIF, ELSE and END IF close its parts.
            open_.push_back({StmtKind::If, s.get()});
            first.body = parse_block();
            s->branches.push_back(std::move(first));
            for (;;) {
                const Closer c = closer_here();
                // ELSEIF and ELSE count only while this IF is the innermost open block; any other
                // closer goes to close_block, which takes END IF or reports IF without END IF.
                const bool mine = !open_.empty() && open_.back().stmt == s.get();
                if (mine && c == Closer::ElseIf) {
                    IfBranch branch;
                    branch.at = peek().at;
                    branch.line = line_;
                    // An ELSEIF after ELSE is reported but still parsed and stored as a branch, so
                    // parsing continues in step.
                    if (s->has_else) error_here("ELSEIF after ELSE");
                    advance();
                    branch.condition = parse_expression();
                    if (!expect_keyword(Keyword::Then)) skip_statement();
                    branch.body = parse_block();
                    s->branches.push_back(std::move(branch));
                } else if (mine && c == Closer::Else) {
                    if (s->has_else) error_here("a second ELSE in one IF");
                    s->has_else = true;
                    s->else_at = peek().at;
                    advance();
                    Block more = parse_block();
                    // A second ELSE's statements are appended to the first ELSE's body, so none
                    // are lost.
                    for (auto& st : more) s->else_body.push_back(std::move(st));
                } else {
                    close_block(*s, Closer::EndIf, s->end_at, s->end_line);
                    break;
                }
            }
            open_.pop_back();
            into.push_back(std::move(s));
            return;
        }
        s->single_line = true;
        // THEN followed by a number means THEN GOTO that line.
        if (at_line_number(*this))
            jump_block(first.body);
        else
            parse_inline_statements(first.body);
    }
    s->branches.push_back(std::move(first));
    if (accept_keyword(Keyword::Else)) {
        s->has_else = true;
        if (at_line_number(*this))
            jump_block(s->else_body);
        else
            parse_inline_statements(s->else_body);
    }
    // A single-line IF ends on its own line, so its end position is the IF's own.
    s->end_at = s->at;
    s->end_line = line_;
    into.push_back(std::move(s));
}

// for_statement -> FOR target '=' expression TO expression [STEP expression]
//                      block NEXT [target {',' target}]
void Parser::parse_for(Block& into) {
    std::unique_ptr<ForStmt> s;
    begin_statement(s);
    if (single_line_if_depth_ > 0) {
        error_here("FOR cannot be inside a single-line IF");
        skip_statement();
        return;
    }
    advance();
    s->variable = parse_target();
    // If the header is broken, the FOR is dropped before its body is parsed. The lines after it
    // then belong to the enclosing block, and their NEXT is reported as NEXT without FOR.
    if (!s->variable || !expect(TokenKind::Equal, "=")) return skip_statement();
    s->first = parse_expression();
    if (!expect_keyword(Keyword::To)) return skip_statement();
    s->last = parse_expression();
    if (accept_keyword(Keyword::Step)) s->step = parse_expression();
    // Ids count from 1 in source order and are assigned only to FORs whose header parsed; EXIT FOR
    // records the id.
    s->id = ++program_.for_count;
    expect_statement_end();

    s->body = parse_body(*s);
    // For FOR i … FOR j … NEXT j, i, the inner loop consumes NEXT and j and queues i. The outer
    // body then returns at once, and the outer loop takes i here, on the line where the NEXT
    // stood.
    if (!pending_next_.empty()) {
        // NEXT i, j: this loop takes the next name of a NEXT that closed an inner loop.
        s->next_at = pending_next_at_;
        s->next_line = line_;
        s->next_variable = std::move(pending_next_.front());
        pending_next_.erase(pending_next_.begin());
    } else if (close_block(*s, Closer::Next, s->next_at, s->next_line)) {
        // A bare NEXT leaves next_variable empty.
        if (!at_statement_end()) {
            s->next_variable = parse_target();
            pending_next_at_ = s->next_at;
            while (accept(TokenKind::Comma)) {
                // Names that fail to parse are dropped from the queue.
                if (ExprPtr name = parse_target()) pending_next_.push_back(std::move(name));
            }
        }
    }
    into.push_back(std::move(s));
}

// while_statement -> WHILE expression block WEND
void Parser::parse_while(Block& into) {
    std::unique_ptr<WhileStmt> s;
    begin_statement(s);
    if (single_line_if_depth_ > 0) {
        error_here("WHILE cannot be inside a single-line IF");
        skip_statement();
        return;
    }
    advance();
    s->condition = parse_expression();
    expect_statement_end();
    s->body = parse_body(*s);
    // The WHILE is kept even when WEND is missing; the error is already reported.
    close_block(*s, Closer::Wend, s->wend_at, s->wend_line);
    into.push_back(std::move(s));
}

// do_statement -> DO [(WHILE | UNTIL) expression] block LOOP [(WHILE | UNTIL) expression]
void Parser::parse_do(Block& into) {
    std::unique_ptr<DoStmt> s;
    begin_statement(s);
    if (single_line_if_depth_ > 0) {
        error_here("DO cannot be inside a single-line IF");
        skip_statement();
        return;
    }
    advance();
    // The id is assigned before the conditions, in source order, for EXIT DO to record.
    s->id = ++program_.do_count;
    if (at_keyword(Keyword::While) || at_keyword(Keyword::Until)) {
        // advance returns the consumed token, so the one call both moves past WHILE or UNTIL and
        // tells them apart.
        s->until = advance().keyword == Keyword::Until;
        s->test_at_top = true;
        s->condition = parse_expression();
    }
    expect_statement_end();
    s->body = parse_body(*s);
    // Without a LOOP there is no trailing condition to read, so the DO is stored as it is.
    if (!close_block(*s, Closer::Loop, s->loop_at, s->loop_line)) {
        into.push_back(std::move(s));
        return;
    }
    if (at_keyword(Keyword::While) || at_keyword(Keyword::Until)) {
        // A second condition is reported and skipped, and the DO keeps the top test.
        if (s->condition) {
            error_here("DO and LOOP cannot both have a condition");
            skip_statement();
        } else {
            s->until = advance().keyword == Keyword::Until;
            s->condition = parse_expression();
        }
    }
    into.push_back(std::move(s));
}

// select_statement -> SELECT CASE expression {CASE case_test {',' case_test} block}
//                         [CASE ELSE block] END SELECT
//   case_test -> expression [TO expression] | IS comparison expression
void Parser::parse_select_case(Block& into) {
    std::unique_ptr<SelectStmt> s;
    begin_statement(s);
    if (single_line_if_depth_ > 0) {
        error_here("SELECT CASE cannot be inside a single-line IF");
        skip_statement();
        return;
    }
    advance();
    // SELECT without CASE is dropped and its line skipped.
    if (!expect_keyword(Keyword::Case)) return skip_statement();
    s->subject = parse_expression();
    s->id = ++program_.select_count;
    expect_statement_end();
    // Pushed directly, like block IF, so the one entry covers every CASE body.
    open_.push_back({StmtKind::Select, s.get()});

    // Only line numbers and labels may stand before the first CASE: nothing there would run.
    for (StmtPtr& st : parse_block()) {
        if (st->kind != StmtKind::Label) {
            error(st->at, "expected CASE");
            break;
        }
        into.push_back(std::move(st));
    }
    for (;;) {
        const Closer c = closer_here();
        const bool mine = !open_.empty() && open_.back().stmt == s.get();
        if (mine && c == Closer::Case) {
            const Position at = peek().at;
            advance();
            // CASE after CASE ELSE is reported but still parsed, so the clause structure stays in
            // step.
            if (s->has_else) error(at, "CASE after CASE ELSE");
            // A repeated CASE ELSE appends its body to the same else_body.
            if (accept_keyword(Keyword::Else)) {
                s->has_else = true;
                s->else_at = at;
                expect_statement_end();
                Block body = parse_block();
                for (auto& st : body) s->else_body.push_back(std::move(st));
                continue;
            }
            CaseClause clause;
            clause.at = at;
            clause.line = line_;
            do {
                CaseTest test;
                test.at = peek().at;
                if (accept_keyword(Keyword::Is)) {
                    const OperatorInfo* op = binary_operator(peek());
                    // Only the six comparisons are allowed after IS. For example, CASE IS >= 10
                    // becomes an Is test with GreaterEqual, while CASE IS AND is an error. The
                    // break leaves the test list without that test and ends the clause's tests.
                    if (!op || op->rule != OpRule::Comparison) {
                        error_here("expected a comparison after IS");
                        skip_statement();
                        break;
                    }
                    advance();
                    test.kind = CaseTest::Is;
                    test.op = op->op;
                    test.value = parse_expression();
                } else {
                    test.value = parse_expression();
                    // For example, CASE 1 TO 5 becomes a Range test with 1 as value and 5 as
                    // upper; without TO, the test keeps its default kind.
                    if (accept_keyword(Keyword::To)) {
                        test.kind = CaseTest::Range;
                        test.upper = parse_expression();
                    }
                }
                clause.tests.push_back(std::move(test));
            } while (accept(TokenKind::Comma));
            expect_statement_end();
            clause.body = parse_block();
            s->cases.push_back(std::move(clause));
        } else {
            // Any other closer ends the SELECT: END SELECT is consumed, or SELECT CASE without END
            // SELECT is reported.
            close_block(*s, Closer::EndSelect, s->end_at, s->end_line);
            break;
        }
    }
    open_.pop_back();
    into.push_back(std::move(s));
}

// exit_statement -> EXIT (FOR | DO)
void Parser::parse_exit(Block& into) {
    std::unique_ptr<ExitStmt> s;
    begin_statement(s);
    advance();
    // DEF is a name, not a keyword, so EXIT DEF is matched by text.
    if (at_name("DEF")) {
        advance();
        const ProcedureStmt* p = open_procedure();
        if (!p || !p->is_def_fn) {
            error(s->at, "EXIT DEF is not inside a DEF FN");
            return;
        }
        s->leaves = ExitStmt::Procedure;
        into.push_back(std::move(s));
        return;
    }
    if (at_keyword(Keyword::Sub) || at_keyword(Keyword::Function)) {
        const bool function = advance().keyword == Keyword::Function;
        const ProcedureStmt* p = open_procedure();
        // The open procedure must be of the same kind: EXIT SUB inside a FUNCTION and EXIT
        // FUNCTION inside a DEF FN are rejected and the EXIT is dropped.
        if (!p || p->head.is_function != function || p->is_def_fn) {
            error(s->at, function ? "EXIT FUNCTION is not inside a FUNCTION"
                                  : "EXIT SUB is not inside a SUB");
            return;
        }
        s->leaves = ExitStmt::Procedure;
        into.push_back(std::move(s));
        return;
    }
    if (at_keyword(Keyword::For) || at_keyword(Keyword::Do)) {
        s->leaves = advance().keyword == Keyword::For ? ExitStmt::For : ExitStmt::Do;
    } else {
        error_here("expected FOR, DO, SUB or FUNCTION after EXIT");
        return skip_statement();
    }
    const bool leaves_for = s->leaves == ExitStmt::For;
    const StmtKind loop = leaves_for ? StmtKind::For : StmtKind::Do;
    // The search runs from the innermost open block outward, so EXIT DO inside a FOR inside a DO
    // skips the FOR entry and finds the DO.
    for (auto b = open_.rbegin(); b != open_.rend(); ++b) {
        // A loop outside the procedure is out of reach.
        if (b->kind == StmtKind::Procedure) break;
        if (b->kind != loop) continue;
        if (leaves_for) {
            auto* f = static_cast<ForStmt*>(b->stmt);
            // The exited flag marks the loop as left early, and loop_id ties the EXIT to that
            // loop's id.
            f->exited = true;
            s->loop_id = f->id;
        } else {
            auto* d = static_cast<DoStmt*>(b->stmt);
            d->exited = true;
            s->loop_id = d->id;
        }
        into.push_back(std::move(s));
        return;
    }
    // No matching loop in reach: the error is reported and the EXIT is not stored.
    error(s->at,
          leaves_for ? "EXIT FOR is not inside a FOR loop" : "EXIT DO is not inside a DO loop");
}

}  // namespace basc
