// Static types by BASIC's rules and the tree written back as source.
#include "tests/translator/differential/expression.h"

namespace differential {

// NumType is declared in widening order, so the larger enumerator is the wider type: wider(Long,
// Single) is Single.
NumType wider(NumType a, NumType b) {
    return a < b ? b : a;
}

bool is_integer_type(NumType t) {
    return t == NumType::Integer || t == NumType::Long;
}

// Double falls to the default and takes #.
char type_suffix(NumType t) {
    switch (t) {
        case NumType::Integer:
            return '%';
        case NumType::Long:
            return '&';
        case NumType::Single:
            return '!';
        default:
            return '#';
    }
}

// Holds only while the six comparisons stay contiguous in Op, from Equal to GreaterEqual.
bool is_comparison(Op op) {
    return op >= Op::Equal && op <= Op::GreaterEqual;
}

// Holds only while Not and the logical operators are Op's last enumerators.
bool is_logical(Op op) {
    return op >= Op::Not;
}

const char* function_name(Function f) {
    // Indexed by the enumerator, so the array must follow Function's order.
    constexpr const char* names[] = {"ABS", "SGN", "INT", "FIX", "CINT", "CLNG", "CSNG", "CDBL"};
    return names[int(f)];
}

namespace {

// Freezes a built node behind a pointer to const, so trees can share subtrees without changing
// them.
NodePtr finish(Node n) {
    return std::make_shared<const Node>(std::move(n));
}

// The types of the classic language: + - * keep the wider operand type; / and ^ give at
// least SINGLE; \ and MOD an integer type; comparisons INTEGER; the logical operators work
// on INTEGER or LONG.
NumType binary_type(Op op, NumType a, NumType b) {
    if (is_comparison(op)) return NumType::Integer;
    // Only a LONG operand gives LONG; SINGLE or DOUBLE operands still give INTEGER.
    if (is_logical(op))
        return a == NumType::Long || b == NumType::Long ? NumType::Long : NumType::Integer;
    switch (op) {
        case Op::Divide:
        case Op::Power:
            // Example: INTEGER / INTEGER is SINGLE, and DOUBLE ^ LONG stays DOUBLE.
            return wider(wider(a, b), NumType::Single);
        case Op::IntDivide:
        case Op::Mod:
            // Any operand other than INTEGER, even SINGLE or DOUBLE, makes the result LONG.
            return a == NumType::Integer && b == NumType::Integer ? NumType::Integer
                                                                  : NumType::Long;
        default:
            return wider(a, b);
    }
}

// Binding strength; a prefix operator's number is how far its operand reaches.
constexpr int PrefixNegate = 13;
// With negation at 13, -a ^ b negates a power while a product under a minus is wrapped. With NOT
// at 7, NOT a = b negates the comparison, which binds at 8.
constexpr int PrefixNot = 7;
// Leaves and calls bind tightest, so they are never wrapped.
constexpr int Primary = 100;

// Higher numbers bind tighter; 7, between the comparisons and AND, is NOT's.
int binary_precedence(Op op) {
    switch (op) {
        case Op::Power:
            return 14;
        case Op::Multiply:
        case Op::Divide:
            return 12;
        case Op::IntDivide:
            return 11;
        case Op::Mod:
            return 10;
        case Op::Add:
        case Op::Subtract:
            return 9;
        case Op::And:
            return 6;
        case Op::Or:
            return 5;
        case Op::Xor:
            return 4;
        case Op::Eqv:
            return 3;
        case Op::Imp:
            return 2;
        default:  // comparisons
            return 8;
    }
}

// Indexed by Op's enumerators, so the array must follow the enum's order; Negate is written "-"
// like Subtract.
const char* op_text(Op op) {
    constexpr const char* texts[] = {"^", "-", "*",  "/",  "\\",  "MOD", "+",  "-",   "=",   "<>",
                                     "<", ">", "<=", ">=", "NOT", "AND", "OR", "XOR", "EQV", "IMP"};
    return texts[int(op)];
}

// A negative literal's spelling begins with a minus, so it is written and wrapped like a negation;
// a literal's text must not be empty.
bool is_prefix(const Node& n) {
    return n.kind == Node::Kind::Unary || (n.kind == Node::Kind::Literal && n.text[0] == '-');
}

int precedence(const Node& n) {
    switch (n.kind) {
        case Node::Kind::Binary:
            return binary_precedence(n.op);
        case Node::Kind::Unary:
            return n.op == Op::Not ? PrefixNot : PrefixNegate;
        case Node::Kind::Literal:
            // Example: in (-2) ^ x the left operand has strength 13, below the power's 14, so it
            // is wrapped.
            return n.text[0] == '-' ? PrefixNegate : Primary;
        default:
            return Primary;
    }
}

std::string wrapped(const Node& n, bool parenthesize) {
    const std::string text = to_basic(n);
    return parenthesize ? "(" + text + ")" : text;
}

}  // namespace

NodePtr make_literal(std::string text, NumType type, Exact value) {
    Node n;
    n.kind = Node::Kind::Literal;
    n.type = type;
    n.text = std::move(text);
    n.value = std::move(value);
    return finish(std::move(n));
}

NodePtr make_variable(std::string name, NumType type) {
    Node n;
    n.kind = Node::Kind::Variable;
    n.type = type;
    n.text = std::move(name);
    return finish(std::move(n));
}

NodePtr make_unary(Op op, NodePtr operand) {
    Node n;
    n.kind = Node::Kind::Unary;
    n.op = op;
    // NOT keeps LONG and turns every other type, SINGLE and DOUBLE included, into INTEGER;
    // negation keeps the operand's type.
    if (op == Op::Not)
        n.type = operand->type == NumType::Long ? NumType::Long : NumType::Integer;
    else
        n.type = operand->type;
    n.args.push_back(std::move(operand));
    return finish(std::move(n));
}

NodePtr make_binary(Op op, NodePtr left, NodePtr right) {
    Node n;
    n.kind = Node::Kind::Binary;
    n.op = op;
    n.type = binary_type(op, left->type, right->type);
    n.args.push_back(std::move(left));
    n.args.push_back(std::move(right));
    return finish(std::move(n));
}

NodePtr make_call(Function f, NodePtr argument) {
    Node n;
    n.kind = Node::Kind::Call;
    n.function = f;
    // ABS, INT and FIX fall to the default and keep the argument's type.
    switch (f) {
        case Function::Sgn:
        case Function::Cint:
            n.type = NumType::Integer;
            break;
        case Function::Clng:
            n.type = NumType::Long;
            break;
        case Function::Csng:
            n.type = NumType::Single;
            break;
        case Function::Cdbl:
            n.type = NumType::Double;
            break;
        default:
            n.type = argument->type;
            break;
    }
    n.args.push_back(std::move(argument));
    return finish(std::move(n));
}

std::string to_basic(const Node& n) {
    switch (n.kind) {
        case Node::Kind::Literal:
        case Node::Kind::Variable:
            return n.text;
        case Node::Kind::Call:
            // The call's own parentheses delimit the argument, so it is never wrapped again.
            return std::string(function_name(n.function)) + "(" + to_basic(*n.args[0]) + ")";
        case Node::Kind::Unary: {
            const Node& operand = *n.args[0];
            // A prefix operand is always wrapped: "- -x" and "NOT NOT x" read badly.
            const bool wrap = is_prefix(operand) || precedence(operand) < precedence(n);
            return (n.op == Op::Not ? "NOT " : "-") + wrapped(operand, wrap);
        }
        case Node::Kind::Binary:
            break;
    }
    const int p = precedence(n);
    const Node& left = *n.args[0];
    const Node& right = *n.args[1];
    // Operators are left-associative, so a right operand of the same strength is wrapped.
    // A prefix operator on the right reaches over every operator that binds tighter than
    // it: it needs parentheses only where the parent binds tighter still.
    const bool wrap_left = precedence(left) < p;
    // Example: a - (b - c) keeps its parentheses while (a - b) - c is written a - b - c. A
    // right-hand negation stays bare in a * -b (13 is not below 12), but a ^ -b becomes a ^ (-b).
    const bool wrap_right = is_prefix(right) ? precedence(right) < p : precedence(right) <= p;
    return wrapped(left, wrap_left) + " " + op_text(n.op) + " " + wrapped(right, wrap_right);
}

}  // namespace differential
