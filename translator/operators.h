// BASIC's operators and their precedence, in one table: the parser reads precedence from
// it, the checker the result type's rule, the generator the operator's spelling.
#pragma once

#include <string_view>

#include "translator/token.h"

namespace basc {

enum class Op {
    Power,
    Negate,
    Identity,  // unary +
    Multiply,
    Divide,
    IntDivide,
    Mod,
    Add,
    Subtract,
    Equal,
    NotEqual,
    Less,
    Greater,
    LessEqual,
    GreaterEqual,
    Not,
    And,
    Or,
    Xor,
    Eqv,
    Imp,
};

// How an operator's result type follows from its operands' types.
enum class OpRule {
    Widest,         // + - * and unary -: the wider operand type (strings: + joins)
    AtLeastSingle,  // / and ^: the wider type, but at least SINGLE
    IntegerOnly,    // \ and MOD: INTEGER when both operands are INTEGER, else LONG
    Comparison,     // = <> < > <= >=: INTEGER -1 or 0, of two numbers or two strings
    Logical,        // NOT AND OR XOR EQV IMP: LONG when an operand is LONG, else INTEGER
};

struct OperatorInfo {
    Op op;
    std::string_view text;  // as BASIC spells it
    int precedence;         // higher binds tighter
    OpRule rule;
};

// Binding strength of the prefix operators' operands.
inline constexpr int NegatePrecedence = 12;
inline constexpr int NotPrecedence = 6;

const OperatorInfo& operator_info(Op op);

// The binary operator `token` spells, or null.
const OperatorInfo* binary_operator(const Token& token);

}  // namespace basc
