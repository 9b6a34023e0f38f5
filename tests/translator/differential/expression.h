// Numeric BASIC expressions as the differential test builds them: a tree with each node's
// static type, written out as BASIC source with only the parentheses it needs.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "tests/translator/differential/exact_number.h"

namespace differential {

// In widening order.
enum class NumType { Integer, Long, Single, Double };

enum class Op {
    Power,
    Negate,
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

enum class Function { Abs, Sgn, Int, Fix, Cint, Clng, Csng, Cdbl };

struct Node;
using NodePtr = std::shared_ptr<const Node>;

struct Node {
    enum class Kind { Literal, Variable, Unary, Binary, Call };
    Kind kind = Kind::Literal;
    NumType type = NumType::Integer;  // the static type
    std::string text;                 // a literal's spelling or a variable's name
    Exact value;                      // a literal's value
    Op op = Op::Add;                  // Unary, Binary
    Function function = Function::Abs;
    std::vector<NodePtr> args;
};

NumType wider(NumType a, NumType b);
bool is_integer_type(NumType t);
// The suffix that names the type: % & ! #.
char type_suffix(NumType t);

// Nodes with their static type by BASIC's rules.
NodePtr make_literal(std::string text, NumType type, Exact value);
NodePtr make_variable(std::string name, NumType type);
NodePtr make_unary(Op op, NodePtr operand);
NodePtr make_binary(Op op, NodePtr left, NodePtr right);
NodePtr make_call(Function f, NodePtr argument);

bool is_comparison(Op op);
bool is_logical(Op op);  // NOT AND OR XOR EQV IMP
const char* function_name(Function f);

// BASIC source for the tree: operators by BASIC's precedence, parentheses only where the
// tree needs them (and around a negative literal that a power would take for a negation).
std::string to_basic(const Node& node);

}  // namespace differential
