// Parsing the event-trap statements: ON TIMER(n) | KEY(n) | PLAY(n) GOSUB label and the
// switches TIMER, KEY(n) and PLAY followed by ON, OFF or STOP. Each becomes a row of the table
// below: the ON statements take the number the program gives the trap's label (0 for
// GOSUB 0, which removes the trap), the switches a literal of the run time's state.
#include "translator/private/parser_state.h"

// The rows name only the members they set; the others keep their defaults on purpose.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace basc {

namespace {

using enum ParamKind;

enum Row { OnTimer, OnKey, OnPlay, TimerSwitch, KeySwitch, PlaySwitch };

const StatementRow event_rows[] = {
    {.name = "ON TIMER", .params = {{{Long}, {Long}}}, .call = "program::on_timer_gosub({0}, {1})"},
    {.name = "ON KEY", .params = {{{Integer}, {Long}}}, .call = "program::on_key_gosub({0}, {1})"},
    {.name = "ON PLAY",
     .params = {{{Integer}, {Long}}},
     .call = "program::on_play_gosub({0}, {1})"},
    {.name = "TIMER", .params = {{{Long}}}, .call = "program::timer_switch({0})"},
    {.name = "KEY", .params = {{{Integer}, {Long}}}, .call = "program::key_switch({0}, {1})"},
    {.name = "PLAY", .params = {{{Long}}}, .call = "program::play_switch({0})"},
};

// The run time's switch states (program/event_statements.h), by the word that names them.
int switch_state(const Token& t) {
    if (t.text == "OFF") return 0;
    if (t.text == "ON") return 1;
    return 2;  // STOP
}

// ON, OFF or STOP: the word of a trap switch.
bool is_switch_word(const Token& t) {
    return t.text == "ON" || t.text == "OFF" || t.text == "STOP";
}

}  // namespace

// KEY(n) ON|OFF|STOP comes through parse_key, which tells it from KEY (n), text.
bool Parser::at_event_switch() const {
    const Token& t = peek();
    if (t.kind != TokenKind::Name) return false;
    // TIMER at the start of a statement is nothing else; PLAY without a switch plays music.
    if (t.text == "TIMER") return true;
    return t.text == "PLAY" && is_switch_word(peek(1));
}

// event_switch -> (TIMER | PLAY | KEY '(' expression ')') (ON | OFF | STOP)
void Parser::parse_event_switch(Block& into) {
    std::unique_ptr<BuiltinStmt> s;
    begin_statement(s);
    const std::string word = advance().text;
    if (word == "KEY") {
        s->row = &event_rows[KeySwitch];
        advance();  // '('
        ExprPtr key = parse_expression();
        if (!key || !expect(TokenKind::RightParen, "')'")) return skip_statement();
        s->args.push_back(std::move(key));
    } else {
        s->row = &event_rows[word == "TIMER" ? TimerSwitch : PlaySwitch];
    }
    if (!is_switch_word(peek())) {
        error_here("expected ON, OFF or STOP after " + word + (word == "KEY" ? "(n)" : ""));
        return skip_statement();
    }
    s->args.push_back(number_literal(s->at, switch_state(advance())));
    into.push_back(std::move(s));
}

// on_event -> ON (TIMER | KEY | PLAY) '(' expression ')' GOSUB jump_target
void Parser::parse_on_event(Block& into, std::unique_ptr<BuiltinStmt> s) {
    const std::string word = advance().text;
    s->row = &event_rows[word == "TIMER" ? OnTimer : word == "KEY" ? OnKey : OnPlay];
    if (!expect(TokenKind::LeftParen, "'('")) return skip_statement();
    ExprPtr n = parse_expression();
    if (!n || !expect(TokenKind::RightParen, "')'")) return skip_statement();
    if (!accept_keyword(Keyword::Gosub)) {
        error_here("expected GOSUB after ON " + word + "(...)");
        return skip_statement();
    }
    JumpTarget target;
    if (!parse_jump_target(target)) return;
    s->args.push_back(std::move(n));
    s->args.push_back(number_literal(target.at, event_label_number(std::move(target))));
    into.push_back(std::move(s));
}

// A trap's label gets a number of its own, the same for every ON statement naming it; GOSUB 0
// is 0 (no handler).
int Parser::event_label_number(JumpTarget target) {
    if (target.is_line_number && target.name.find_first_not_of('0') == std::string::npos) return 0;
    std::vector<JumpTarget>& labels = program_.event_labels;
    for (size_t i = 0; i < labels.size(); ++i)
        if (labels[i].name == target.name && labels[i].is_line_number == target.is_line_number)
            return int(i) + 1;
    labels.push_back(std::move(target));
    return int(labels.size());
}

}  // namespace basc
