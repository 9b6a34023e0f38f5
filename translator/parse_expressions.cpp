// Parsing expressions: precedence climbing over the operator table.
#include <string>

#include "translator/limits.h"
#include "translator/private/parser_state.h"

namespace basc {

// One more operator in the expression being parsed; false (reported, the statement skipped)
// past the limit.
bool Parser::count_operator() {
    if (++expression_operators_ <= MaxOperatorsPerExpression) return true;
    error_here("an expression may have at most " + std::to_string(MaxOperatorsPerExpression) +
               " operators");
    skip_statement();
    return false;
}

// expression -> prefix {binary_operator expression}
//   where the right operand binds tighter than the operator (all are left-associative)
ExprPtr Parser::parse_expression(int min_precedence) {
    if (expression_depth_ == 0) expression_operators_ = 0;
    if (++expression_depth_ > MaxExpressionNesting) {
        error_here("an expression may nest at most " + std::to_string(MaxExpressionNesting) +
                   " levels of parentheses, arguments, signs and NOTs");
        --expression_depth_;
        skip_statement();
        return nullptr;
    }
    ExprPtr left = parse_prefix();
    while (left) {
        const OperatorInfo* op = binary_operator(peek());
        if (!op || op->precedence < min_precedence) break;
        if (!count_operator()) {
            left = nullptr;
            break;
        }
        const Position at = peek().at;
        advance();
        // Every binary operator is left-associative: the right operand binds tighter.
        ExprPtr right = parse_expression(op->precedence + 1);
        if (!right) {
            left = nullptr;
            break;
        }
        ExprPtr e = make_expr(ExprKind::Binary, at);
        e->op = op->op;
        e->args.push_back(std::move(left));
        e->args.push_back(std::move(right));
        left = std::move(e);
    }
    --expression_depth_;
    return left;
}

// prefix -> ('-' | '+') expression | NOT expression | primary
ExprPtr Parser::parse_prefix() {
    Op op;
    int precedence;
    if (at(TokenKind::Minus)) {
        op = Op::Negate;
        precedence = NegatePrecedence;
    } else if (at(TokenKind::Plus)) {
        op = Op::Identity;
        precedence = NegatePrecedence;
    } else if (at_keyword(Keyword::Not)) {
        op = Op::Not;
        precedence = NotPrecedence;
    } else {
        return parse_primary();
    }
    if (!count_operator()) return nullptr;
    const Position at = peek().at;
    advance();
    ExprPtr operand = parse_expression(precedence);
    if (!operand) return nullptr;
    ExprPtr e = make_expr(ExprKind::Unary, at);
    e->op = op;
    e->args.push_back(std::move(operand));
    return e;
}

// primary -> number | string | name | '(' expression ')'
ExprPtr Parser::parse_primary() {
    const Token& t = peek();
    switch (t.kind) {
        case TokenKind::Number:
            return parse_number();
        case TokenKind::String: {
            ExprPtr e = make_expr(ExprKind::String, t.at);
            e->text = advance().text;
            return e;
        }
        case TokenKind::Name:
            return parse_name();
        case TokenKind::LeftParen: {
            advance();
            ExprPtr inner = parse_expression();
            if (!inner) return nullptr;
            if (!expect(TokenKind::RightParen, "')'")) {
                skip_statement();
                return nullptr;
            }
            inner->parenthesized = true;
            return inner;
        }
        default:
            error_here("expected an expression, found " + describe(t));
            skip_statement();
            return nullptr;
    }
}

// number -> a numeric literal
ExprPtr Parser::parse_number() {
    ExprPtr e = make_expr(ExprKind::Number, peek().at);
    e->text = advance().text;
    return e;
}

// A function call, a variable or an array element.
// name -> NAME ['(' arguments ')']
ExprPtr Parser::parse_name() {
    const Token& t = peek();
    const bool is_function = function_named(t.text) != nullptr;
    ExprPtr e = make_expr(is_function ? ExprKind::Call : ExprKind::Variable, t.at);
    e->text = advance().text;
    if (at(TokenKind::LeftParen)) {
        e->subscripted = true;
        if (!parse_arguments(*e)) return nullptr;
        parse_field_path(*e);
    }
    return e;
}

// field_path -> '.' NAME {'.' NAME}   (written right after an element's ')')
void Parser::parse_field_path(Expr& e) {
    if (e.kind != ExprKind::Variable || !at(TokenKind::Name) || peek().text[0] != '.') return;
    e.field_path = advance().text.substr(1);
}

// arguments -> expression {',' expression}   (empty for a function: `TIMER()`)
bool Parser::parse_arguments(Expr& e) {
    advance();  // (
    if (e.kind == ExprKind::Call && accept(TokenKind::RightParen)) return true;
    if (accept(TokenKind::RightParen)) {
        // name(): a whole array, passed to a procedure.
        e.subscripted = false;
        e.whole_array = true;
        return true;
    }
    do {
        // A file number may carry its # (INPUT$(n, #1), EOF(#1)).
        if (e.kind == ExprKind::Call) accept(TokenKind::Hash);
        ExprPtr arg = parse_expression();
        if (!arg) return false;
        e.args.push_back(std::move(arg));
    } while (accept(TokenKind::Comma));
    if (!expect(TokenKind::RightParen, "')'")) {
        skip_statement();
        return false;
    }
    return true;
}

// target -> NAME ['(' arguments ')']
ExprPtr Parser::parse_target() {
    if (!at(TokenKind::Name)) {
        error_here("expected a variable, found " + describe(peek()));
        return nullptr;
    }
    ExprPtr e = make_expr(ExprKind::Variable, peek().at);
    e->text = advance().text;
    if (at(TokenKind::LeftParen)) {
        e->subscripted = true;
        if (!parse_arguments(*e)) return nullptr;
        parse_field_path(*e);
    }
    return e;
}

}  // namespace basc
