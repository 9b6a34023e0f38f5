// Parsing expressions: precedence climbing over the operator table.
#include "translator/private/parser_state.h"

namespace basc {

namespace {
// A deeper expression is a runaway source; the limit keeps the C++ compiler's own limits
// out of reach as well.
constexpr int ExpressionDepthLimit = 150;
}  // namespace

ExprPtr Parser::parse_expression(int min_precedence) {
    if (++expression_depth_ > ExpressionDepthLimit) {
        error_here("expression is nested too deeply");
        --expression_depth_;
        skip_statement();
        return nullptr;
    }
    ExprPtr left = parse_prefix();
    while (left) {
        const OperatorInfo* op = binary_operator(peek());
        if (!op || op->precedence < min_precedence) break;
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
    const Position at = peek().at;
    advance();
    ExprPtr operand = parse_expression(precedence);
    if (!operand) return nullptr;
    ExprPtr e = make_expr(ExprKind::Unary, at);
    e->op = op;
    e->args.push_back(std::move(operand));
    return e;
}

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
            return inner;
        }
        default:
            error_here("expected an expression, found " + describe(t));
            skip_statement();
            return nullptr;
    }
}

ExprPtr Parser::parse_number() {
    ExprPtr e = make_expr(ExprKind::Number, peek().at);
    e->text = advance().text;
    return e;
}

// A function call, a variable or an array element.
ExprPtr Parser::parse_name() {
    const Token& t = peek();
    const bool is_function = function_named(t.text) != nullptr;
    ExprPtr e = make_expr(is_function ? ExprKind::Call : ExprKind::Variable, t.at);
    e->text = advance().text;
    if (at(TokenKind::LeftParen)) {
        e->subscripted = true;
        if (!parse_arguments(*e)) return nullptr;
    }
    return e;
}

bool Parser::parse_arguments(Expr& e) {
    advance();  // (
    if (e.kind == ExprKind::Call && accept(TokenKind::RightParen)) return true;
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
    }
    return e;
}

}  // namespace basc
