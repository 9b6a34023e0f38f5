// The operator table: BASIC's precedence from ^ (tightest) down to IMP.
#include "translator/operators.h"

namespace basc {

namespace {

// A row matches a token by kind, and for keyword-spelled operators also by keyword; symbol rows
// carry Keyword::None.
struct OperatorRow {
    TokenKind token;
    Keyword keyword;  // for the operators spelled as words
    OperatorInfo info;
};

// Row order matters: binary_operator returns the first non-prefix row whose token matches, so +
// and - resolve to Add and Subtract, not to their unary rows. Since ^ (13) binds tighter than
// unary minus (12), -2^2 is -(2^2).
constexpr OperatorRow operator_rows[] = {
    {TokenKind::Caret, Keyword::None, {Op::Power, "^", 13, OpRule::AtLeastSingle}},
    {TokenKind::Minus, Keyword::None, {Op::Negate, "-", NegatePrecedence, OpRule::Widest}},
    {TokenKind::Plus, Keyword::None, {Op::Identity, "+", NegatePrecedence, OpRule::Widest}},
    {TokenKind::Star, Keyword::None, {Op::Multiply, "*", 11, OpRule::Widest}},
    {TokenKind::Slash, Keyword::None, {Op::Divide, "/", 11, OpRule::AtLeastSingle}},
    {TokenKind::Backslash, Keyword::None, {Op::IntDivide, "\\", 10, OpRule::IntegerOnly}},
    {TokenKind::Keyword, Keyword::Mod, {Op::Mod, "MOD", 9, OpRule::IntegerOnly}},
    {TokenKind::Plus, Keyword::None, {Op::Add, "+", 8, OpRule::Widest}},
    {TokenKind::Minus, Keyword::None, {Op::Subtract, "-", 8, OpRule::Widest}},
    {TokenKind::Equal, Keyword::None, {Op::Equal, "=", 7, OpRule::Comparison}},
    {TokenKind::NotEqual, Keyword::None, {Op::NotEqual, "<>", 7, OpRule::Comparison}},
    {TokenKind::Less, Keyword::None, {Op::Less, "<", 7, OpRule::Comparison}},
    {TokenKind::Greater, Keyword::None, {Op::Greater, ">", 7, OpRule::Comparison}},
    {TokenKind::LessEqual, Keyword::None, {Op::LessEqual, "<=", 7, OpRule::Comparison}},
    {TokenKind::GreaterEqual, Keyword::None, {Op::GreaterEqual, ">=", 7, OpRule::Comparison}},
    {TokenKind::Keyword, Keyword::Not, {Op::Not, "NOT", NotPrecedence, OpRule::Logical}},
    {TokenKind::Keyword, Keyword::And, {Op::And, "AND", 5, OpRule::Logical}},
    {TokenKind::Keyword, Keyword::Or, {Op::Or, "OR", 4, OpRule::Logical}},
    {TokenKind::Keyword, Keyword::Xor, {Op::Xor, "XOR", 3, OpRule::Logical}},
    {TokenKind::Keyword, Keyword::Eqv, {Op::Eqv, "EQV", 2, OpRule::Logical}},
    {TokenKind::Keyword, Keyword::Imp, {Op::Imp, "IMP", 1, OpRule::Logical}},
};

// The three unary operators share their tokens with binary rows (or, for NOT, never stand between
// operands), so binary lookup must skip them.
bool is_prefix(Op op) {
    return op == Op::Negate || op == Op::Identity || op == Op::Not;
}

}  // namespace

// This is a linear search; each Op enumerator has exactly one row, so the fallback below is
// reached only by a value outside the enumeration, and it gives the ^ row.
const OperatorInfo& operator_info(Op op) {
    for (const OperatorRow& row : operator_rows)
        if (row.info.op == op) return row.info;
    return operator_rows[0].info;
}

// For example, a '=' token yields Equal, a MOD keyword yields Mod, and NOT yields null because its
// only row is prefix.
const OperatorInfo* binary_operator(const Token& token) {
    for (const OperatorRow& row : operator_rows) {
        if (is_prefix(row.info.op) || row.token != token.kind) continue;
        // Every keyword operator shares TokenKind::Keyword, so the keyword itself must tell AND
        // from OR and the rest.
        if (token.kind == TokenKind::Keyword && row.keyword != token.keyword) continue;
        return &row.info;
    }
    return nullptr;
}

}  // namespace basc
