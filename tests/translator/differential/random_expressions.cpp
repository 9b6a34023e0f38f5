// The random cases. Values lean toward the places where BASIC arithmetic decides something:
// the ends of the integer ranges, halves (rounding ties), the ends of SINGLE's precision and
// range, and small numbers that keep products in range.
#include "tests/translator/differential/random_expressions.h"

#include <cmath>
#include <cstdio>

namespace differential {

namespace {

// literal() draws from these per-type pools half the time. They hold range ends, hex forms that
// wrap past the top bit (&H8000 is -32768), and suffixed forms. The node gets the type
// read_numeral gives the text, not the type of the pool it came from.
const std::vector<std::string> integer_literals = {
    "0",    "1",     "2",      "3",      "5",      "7",      "10",    "100", "255",
    "1000", "32767", "-32768", "16384",  "181",    "-1",     "-7",    "5%",  "12%",
    "&H10", "&HFF",  "&H7FFF", "&H8000", "&HFFFF", "-32767", "-16384"};
const std::vector<std::string> long_literals = {
    "40000", "65536",   "100000",  "2147483647", "-2147483648", "46341",       "46340",  "-40000",
    "7&",    "123456&", "&H10000", "&HFFFF&",    "&HFFFFFFFF",  "&H7FFFFFFF&", "-65536", "32768"};
// Some entries have more digits than SINGLE holds, such as 2147483647.5, and so read as DOUBLE.
// The pool decides where a numeral is drawn from, not its type.
const std::vector<std::string> single_literals = {
    "0.5",         ".25",          "1.5",     "2.5",       "-2.5",     "0.1",       "3.4E+38",
    "1E+10",       "1E-10",        "32767.5", "-32768.5",  "32768!",   "16777216!", "16777217!",
    "2147483648!", "1.5E-3",       "7!",      "0.3333333", "1E+38",    "-0.5",      "4.5",
    "1.000001",    "2147483647.5", "1E+20",   "65535.5",   "0.9999999"};
const std::vector<std::string> double_literals = {"0.1#",
                                                  "1.5#",
                                                  "2.5#",
                                                  "1D+300",
                                                  "1D-300",
                                                  "0.5#",
                                                  "3#",
                                                  "123456789.5",
                                                  "0.1234567890123",
                                                  "9007199254740993#",
                                                  "1D+20",
                                                  "-2.5#",
                                                  "32767.5#",
                                                  "2147483647.5#",
                                                  "4503599627370497.5#",
                                                  "1D+38",
                                                  "1D+39",
                                                  "0.3333333333333333#",
                                                  "-1D-5",
                                                  "12345678.9"};

// These are the right operands for ^ in the ordinary focus, three times in four: small whole
// numbers, halves and quarters that take roots, and negatives that take reciprocals.
const std::vector<std::string> exponent_literals = {"0",  "1",    "2",   "3",    "4",   "5",  "-1",
                                                    "-2", "0.5",  "1.5", "-0.5", "2.5", "10", "-3",
                                                    "31", "0.25", "20",  "-20",  "40",  "129"};

// SINGLE's edges: the largest SINGLE and values near it, the smallest normal and subnormal
// ones, the end of its integers (2^24 and its neighbours, where a sum rounds to even),
// values whose products and quotients round, and a zero to divide by.
const std::vector<std::string> single_edge_literals = {"3.402823E+38",
                                                       "-3.402823E+38",
                                                       "3.4028235E+38!",
                                                       "1.701412E+38",
                                                       "1.8E+38",
                                                       "1.175494E-38",
                                                       "1.1754942E-38!",
                                                       "5.877472E-39",
                                                       "1.401298E-45",
                                                       "2.802597E-45",
                                                       "1E-40",
                                                       "1E-30",
                                                       "1E+30",
                                                       "16777216!",
                                                       "16777215!",
                                                       "8388607.5!",
                                                       "0.5",
                                                       "1.5",
                                                       "0.1",
                                                       "3!",
                                                       "1.000001",
                                                       "0.9999999",
                                                       "-1.5",
                                                       "2.5",
                                                       "0!",
                                                       "65536!",
                                                       "1E+19",
                                                       "0.3333333",
                                                       "-0.1",
                                                       "4096.5"};
// These are the whole numbers for INTEGER and LONG leaves at SINGLE's edges. edge_literal reads
// them without a check, so every entry here and in single_edge_literals must parse.
const std::vector<std::string> integer_edge_literals = {"0",      "1", "2",     "3", "-1", "32767",
                                                        "-32768", "4", "16384", "7", "-2", "255"};
const std::vector<std::string> long_edge_literals = {"40000",      "65536",    "10000000",
                                                     "16777216",   "16777217", "-16777217",
                                                     "2147483647", "33554433", "-40000"};
// At SINGLE's edges every ^ takes its exponent from this list, never from a random expression.
const std::vector<std::string> edge_exponent_literals = {
    "2", "3", "-1", "-2", "0", "1", "5", "-3", "10", "20", "40", "129", "-129", "127", "-127"};

// The edges of the windows of magnitude (the powers of two 2^-24 ... 2^0, 2^16, 2^20, 2^24) and the
// SINGLEs just below them, written with nine digits (which name a SINGLE exactly), either sign.
std::vector<std::string> window_edge_literals() {
    // The list is built once, because window_value keeps it in a static. For each of 13 exponents
    // it holds 2^b and the float just below it, each with both signs (52 texts), then 12 fixed
    // ones, 64 in all.
    std::vector<std::string> texts;
    for (int b : {-24, -16, -12, -8, -6, -4, -3, -2, -1, 0, 16, 20, 24}) {
        // std::nextafter toward 0 gives the largest float below the edge: for b = 0, that is
        // 0.99999994 below 1.
        const float edge = std::ldexp(1.0f, b);
        for (float v : {edge, std::nextafter(edge, 0.0f)}) {
            char text[32];
            // %.8E writes nine significant digits, enough to name any float exactly, and ! makes
            // the numeral a SINGLE. For example, 1 becomes 1.00000000E+00! and the float below it
            // becomes 9.99999940E-01!.
            std::snprintf(text, sizeof text, "%.8E!", double(v));
            texts.push_back(text);
            texts.push_back(std::string("-") + text);
        }
    }
    for (const char* t : {"0!", "1.401298E-45", "1.175494E-38", "3.402823E+38", "1!", "3!",
                          "10000000!", "0.1", "0.3333333", "4096.5", "8388607.5!", "1E+30"})
        texts.push_back(t);
    return texts;
}

// Literals in the chains: small whole numbers and short fractions, as programs write them.
const std::vector<std::string> window_chain_literals = {"2",  "3",    "4",   "5",   "1",   "-1",
                                                        "10", "1000", "0.5", ".25", "1.5", "0.1",
                                                        "7!", "2.5",  "100", "12.5"};

// Dereferences read_numeral's result unchecked, so it is only for texts known to parse. The node's
// type is the one the numeral reads as.
NodePtr make_literal_of(const std::string& text) {
    const std::optional<Numeral> n = read_numeral(text);
    return make_literal(text, n->type, n->value);
}

// Weights of the inner nodes.
enum class Shape {
    AddSubMul,
    Divide,
    DivideItself,
    IntDivide,
    Mod,
    Power,
    Negate,
    Not,
    Compare,
    Logic,
    Call
};
// The weights total 94, so each draw picks AddSubMul 30 times in 94 and Not 3 times in 94.
// DivideItself appears only among the window weights.
constexpr std::pair<Shape, int> shape_weights[] = {
    {Shape::AddSubMul, 30}, {Shape::Divide, 8}, {Shape::IntDivide, 5}, {Shape::Mod, 5},
    {Shape::Power, 7},      {Shape::Negate, 6}, {Shape::Not, 3},       {Shape::Compare, 8},
    {Shape::Logic, 8},      {Shape::Call, 14}};

// At SINGLE's edges: the operations computed in float or double, and what tests them.
constexpr std::pair<Shape, int> edge_shape_weights[] = {{Shape::AddSubMul, 45},
                                                        {Shape::Divide, 15},
                                                        {Shape::Power, 8},
                                                        {Shape::Negate, 7},
                                                        {Shape::Compare, 15}};

// Chains over windows: sums, products, quotients by literals and a variable by itself.
constexpr std::pair<Shape, int> window_shape_weights[] = {
    {Shape::AddSubMul, 60}, {Shape::Divide, 15}, {Shape::DivideItself, 10}, {Shape::Negate, 5}};

// These are the depth budgets. expression(depth) always ends in a leaf at 0, and at the budget
// itself it never stops early, so a case drawn at MaxDepth or EdgeDepth always has an operator at
// its root.
constexpr int MaxDepth = 4;
constexpr int EdgeDepth = 3;

// Takes the draw modulo the weights' total and walks the table, subtracting each weight until the
// remainder falls inside one. With shape_weights (total 94), a draw of 40 passes AddSubMul (30,
// leaving 10) and Divide (8, leaving 2) and lands on IntDivide.
template <size_t N>
Shape pick_shape(const std::pair<Shape, int> (&weights)[N], uint64_t draw) {
    int total = 0;
    for (const auto& [shape, weight] : weights) total += weight;
    int pick = int(draw % uint64_t(total));
    for (const auto& [shape, weight] : weights) {
        if (pick < weight) return shape;
        pick -= weight;
    }
    return weights[0].first;
}

}  // namespace

// Every variable starts at 0 in the model. assign_variables replaces these values, and judge
// evaluates against whatever is held at the time, so the order of those calls decides which values
// a case sees.
RandomExpressions::RandomExpressions(uint64_t seed, Focus focus) : rng_(seed), focus_(focus) {
    for (const auto& [name, type] : variable_names()) variables_[name] = Variable{type, Exact(0)};
}

// There are three names per type, the third without a suffix: w, n and f get their types from
// declarations(), and x gets BASIC's default. This table and that DIM must agree.
const std::vector<std::pair<std::string, NumType>>& RandomExpressions::variable_names() {
    static const std::vector<std::pair<std::string, NumType>> names = {
        {"i1%", NumType::Integer}, {"i2%", NumType::Integer}, {"w", NumType::Integer},
        {"l1&", NumType::Long},    {"l2&", NumType::Long},    {"n", NumType::Long},
        {"s1!", NumType::Single},  {"s2!", NumType::Single},  {"x", NumType::Single},
        {"d1#", NumType::Double},  {"d2#", NumType::Double},  {"f", NumType::Double},
    };
    return names;
}

std::string RandomExpressions::declarations() {
    // x has no suffix and no declaration: SINGLE by default.
    return "DIM w AS INTEGER, n AS LONG, f AS DOUBLE";
}

// INTEGER and LONG texts are plain decimal integers, drawn half the time near zero (-50..50 or
// -100000..100000) and half the time over the whole range. The sign drawn first on every call is
// used only by the SINGLE and DOUBLE forms.
std::string RandomExpressions::random_numeral(NumType type) {
    std::string sign = chance(30) ? "-" : "";
    switch (type) {
        case NumType::Integer:
            return std::to_string(chance(50) ? int64_t(below(101)) - 50
                                             : int64_t(below(65536)) - 32768);
        case NumType::Long:
            return std::to_string(chance(50) ? int64_t(below(200001)) - 100000
                                             : int64_t(below(1ull << 32)) - 2147483648LL);
        default:
            break;
    }
    // A SINGLE mantissa has 1 to 7 digits and a DOUBLE one 1 to 16, the first never 0. The point
    // goes into any of the digits + 1 gaps, so with 3 digits "482" can become ".482", "4.82",
    // "48.2" or "482.".
    const int digits = 1 + int(below(type == NumType::Single ? 7 : 16));
    std::string mantissa(1, char('1' + below(9)));
    for (int i = 1; i < digits; ++i) mantissa += char('0' + below(10));
    const size_t point = below(size_t(digits) + 1);
    mantissa.insert(point, ".");
    if (type == NumType::Single) {
        // Four SINGLE numerals in ten get an E exponent from -12 to 12.
        if (chance(40)) mantissa += "E" + std::to_string(int(below(25)) - 12);
        return sign + mantissa;
    }
    // A DOUBLE numeral is marked either by a D exponent from -30 to 30 or, otherwise, by the #
    // suffix.
    if (chance(50)) return sign + mantissa + "D" + std::to_string(int(below(61)) - 30);
    return sign + mantissa + "#";
}

// Retries until read_numeral accepts the text, so a refused numeral is never used. The node takes
// the type the text reads as, which can differ from the one asked for.
NodePtr RandomExpressions::literal(NumType type) {
    for (;;) {
        std::string text;
        if (chance(50)) {
            text = random_numeral(type);
        } else {
            const std::vector<std::string>& pool = type == NumType::Integer  ? integer_literals
                                                   : type == NumType::Long   ? long_literals
                                                   : type == NumType::Single ? single_literals
                                                                             : double_literals;
            text = pool[below(pool.size())];
        }
        const std::optional<Numeral> n = read_numeral(text);
        if (n) return make_literal(text, n->type, n->value);
    }
}

// Variables are chosen 55 times in 100, uniformly among the twelve. Otherwise the leaf is a
// literal of a type cast from a draw 0..3.
NodePtr RandomExpressions::leaf() {
    if (chance(55)) {
        const auto& [name, type] = variable_names()[below(variable_names().size())];
        return make_variable(name, type);
    }
    return literal(NumType(below(4)));
}

// At SINGLE's edges every exponent is a literal from the edge pool. Otherwise three in four come
// from exponent_literals, and the rest are random expressions started at depth 1.
NodePtr RandomExpressions::exponent() {
    const bool edges = focus_ == Focus::SingleEdges;
    if (edges || chance(75)) {
        const std::vector<std::string>& pool = edges ? edge_exponent_literals : exponent_literals;
        const std::string& text = pool[below(pool.size())];
        const std::optional<Numeral> n = read_numeral(text);
        return make_literal(text, n->type, n->value);
    }
    return expression(1);
}

// In the window focus, a node at depth 0, or one at depth 1 in one draw of five, is a window leaf.
// Any node may still end early through the general rule below: at depth 0, or below the budget one
// time in four (three in ten at the edges).
NodePtr RandomExpressions::expression(int depth) {
    const bool edges = focus_ == Focus::SingleEdges;
    const bool windows = focus_ == Focus::SingleWindows;
    if (windows && (depth == 0 || (depth < 2 && chance(20)))) return window_leaf();
    if (depth == 0 || (depth < (edges ? EdgeDepth : MaxDepth) && chance(edges ? 30 : 25)))
        return edges ? edge_leaf() : leaf();
    auto sub = [&] { return expression(depth - 1); };
    // One generator draw chooses the shape in every focus; the focus changes only which weight
    // table reads it.
    const uint64_t draw = rng_();
    const Shape shape = windows ? pick_shape(window_shape_weights, draw)
                        : edges ? pick_shape(edge_shape_weights, draw)
                                : pick_shape(shape_weights, draw);
    switch (shape) {
        case Shape::AddSubMul: {
            constexpr Op ops[] = {Op::Add, Op::Subtract, Op::Multiply};
            NodePtr a = sub();
            if (windows) {
                // Mostly by literals: a product of two variables is seldom exact in a window.
                const Op op = ops[below(3)];
                // A product takes a window literal as its right operand 70 times in 100; sums and
                // differences always take a subexpression.
                NodePtr b = op == Op::Multiply && chance(70) ? window_literal() : sub();
                return make_binary(op, std::move(a), std::move(b));
            }
            return make_binary(ops[below(3)], std::move(a), sub());
        }
        case Shape::Divide: {
            NodePtr a = sub();
            if (windows) {
                // Mostly by a power of two, the quotient that stays exact.
                static const char* const powers[] = {"2", "4", "0.5", ".25", "8"};
                NodePtr b = chance(60) ? make_literal_of(powers[below(std::size(powers))]) : sub();
                return make_binary(Op::Divide, std::move(a), std::move(b));
            }
            return make_binary(Op::Divide, std::move(a), sub());
        }
        case Shape::DivideItself: {
            // The same SINGLE variable goes on both sides of the division, chosen among the three
            // the windows test.
            static const char* const names[] = {"s1!", "s2!", "x"};
            const char* name = names[below(std::size(names))];
            return make_binary(Op::Divide, make_variable(name, NumType::Single),
                               make_variable(name, NumType::Single));
        }
        case Shape::IntDivide: {
            NodePtr a = sub();
            return make_binary(Op::IntDivide, std::move(a), sub());
        }
        case Shape::Mod: {
            NodePtr a = sub();
            return make_binary(Op::Mod, std::move(a), sub());
        }
        case Shape::Power: {
            NodePtr a = sub();
            return make_binary(Op::Power, std::move(a), exponent());
        }
        case Shape::Negate: {
            NodePtr a = sub();
            // A minus before a literal makes a negative literal, typed anew.
            if (a->kind == Node::Kind::Literal) return a;
            return make_unary(Op::Negate, std::move(a));
        }
        case Shape::Not:
            return make_unary(Op::Not, sub());
        case Shape::Compare: {
            constexpr Op ops[] = {Op::Equal,   Op::NotEqual,  Op::Less,
                                  Op::Greater, Op::LessEqual, Op::GreaterEqual};
            NodePtr a = sub();
            return make_binary(ops[below(6)], std::move(a), sub());
        }
        case Shape::Logic: {
            constexpr Op ops[] = {Op::And, Op::Or, Op::Xor, Op::Eqv, Op::Imp};
            NodePtr a = sub();
            return make_binary(ops[below(5)], std::move(a), sub());
        }
        case Shape::Call:
            // The function is cast from a draw 0..7, each with the same weight.
            return make_call(Function(below(8)), sub());
    }
    return leaf();
}

NodePtr RandomExpressions::edge_literal(NumType type) {
    const std::vector<std::string>& pool = type == NumType::Integer ? integer_edge_literals
                                           : type == NumType::Long  ? long_edge_literals
                                                                    : single_edge_literals;
    // A DOUBLE is always a random literal. Other types take one from their edge pool 85 times in
    // 100, with SINGLE using single_edge_literals; that pool is read without a check, so each
    // entry must parse.
    if (type == NumType::Double || chance(15)) return literal(type);
    const std::string& text = pool[below(pool.size())];
    const std::optional<Numeral> n = read_numeral(text);
    return make_literal(text, n->type, n->value);
}

NodePtr RandomExpressions::edge_leaf() {
    // Mostly SINGLE and INTEGER values, which float operations take; LONG and DOUBLE ones
    // now and then, which they do not.
    static constexpr NumType types[] = {NumType::Single,  NumType::Single,  NumType::Single,
                                        NumType::Single,  NumType::Integer, NumType::Integer,
                                        NumType::Integer, NumType::Long,    NumType::Double};
    // Types are drawn 4 : 3 : 1 : 1 for SINGLE, INTEGER, LONG and DOUBLE. The leaf is then a
    // literal or, equally often, one of that type's three variables, so names is never empty.
    const NumType type = types[below(std::size(types))];
    if (chance(50)) return edge_literal(type);
    std::vector<std::pair<std::string, NumType>> names;
    for (const auto& v : variable_names())
        if (v.second == type) names.push_back(v);
    const auto& [name, t] = names[below(names.size())];
    return make_variable(name, t);
}

NodePtr RandomExpressions::window_value(NumType type) {
    // The list is built on the first call and kept. A SINGLE gets one of these nine times in ten;
    // other types, and the tenth SINGLE, take edge_literal.
    static const std::vector<std::string> edges = window_edge_literals();
    if (type != NumType::Single || chance(10)) return edge_literal(type);
    return make_literal_of(edges[below(edges.size())]);
}

NodePtr RandomExpressions::window_leaf() {
    // Mostly the SINGLE variables the windows test, and the literals chains hold; now and then
    // an INTEGER or DOUBLE variable.
    if (chance(45)) {
        static const char* const names[] = {"s1!", "s2!", "x"};
        return make_variable(names[below(std::size(names))], NumType::Single);
    }
    if (chance(10))
        return chance(50) ? make_variable("w", NumType::Integer)
                          : make_variable("d1#", NumType::Double);
    return window_literal();
}

NodePtr RandomExpressions::window_literal() {
    return make_literal_of(window_chain_literals[below(window_chain_literals.size())]);
}

// Assigns every variable in table order and sets the model's copy with it, so later cases see the
// values the program sets. The statements join with ": " into one BASIC line, each giving the
// literal's text as written.
std::string RandomExpressions::assign_variables() {
    std::string statements;
    for (const auto& [name, type] : variable_names()) {
        for (;;) {
            // Mostly a literal of the variable's own type; now and then another type's, which
            // the store converts (a SINGLE literal into a DOUBLE keeps SINGLE's precision).
            const NumType of = chance(75) ? type : NumType(below(4));
            const NodePtr value = focus_ == Focus::SingleEdges     ? edge_literal(of)
                                  : focus_ == Focus::SingleWindows ? window_value(of)
                                                                   : literal(of);
            // The value is converted to the variable's type as the store would convert it. A
            // conversion with an error is drawn again, so no assignment in the program raises one.
            const Outcome stored = convert(value->value, type);
            if (stored.error) continue;
            variables_[name].value = stored.value;
            if (!statements.empty()) statements += ": ";
            statements += name + " = " + value->text;
            break;
        }
    }
    return statements;
}

// Turns the evaluator's outcome against the current variables into a Case, or into nothing when
// the model cannot decide it. Three cases in ten store the result into a variable of a random
// type; the rest print it in the expression's own type. Either way the conversion can still raise
// an error.
std::optional<Case> RandomExpressions::judge(NodePtr e) {
    Outcome o = evaluate(*e, variables_);
    if (o.unsupported) return std::nullopt;
    Case c;
    c.store = chance(30);
    c.store_type = c.store ? NumType(below(4)) : e->type;
    if (!o.error) {
        // STR$ takes the value in its type; a store converts it to the variable's.
        const Outcome placed = convert(o.value, c.store_type);
        o.error = placed.error;
        o.value = placed.value;
    }
    c.expression = std::move(e);
    c.error = o.error;
    if (!o.error) c.text = str_text(o.value, c.store_type);
    // A stored result whose text is the sentinel's is dropped, so no case expects the text " " +
    // StoreSentinel after a store.
    if (c.store && !o.error && c.text == std::string(" ") + StoreSentinel) return std::nullopt;
    c.divides_by_zero = o.divides_by_zero;
    c.order_dependent = o.order_dependent;
    // A division by zero whose reported error is not 11 is dropped, so every case kept with the
    // flag set also has error 11.
    if (o.divides_by_zero && o.error != DivisionByZero) return std::nullopt;
    return c;
}

// Draws until a case is accepted. The depth is 1 to 3 at SINGLE's edges, 2 to 4 for windows, and
// MaxDepth otherwise. Cases the model cannot decide, that divide by zero, or whose error depends
// on order are never returned.
Case RandomExpressions::next_case() {
    for (;;) {
        // At SINGLE's edges mostly one operation or a short chain.
        const int depth = focus_ == Focus::SingleEdges     ? 1 + int(below(3))
                          : focus_ == Focus::SingleWindows ? 2 + int(below(3))
                                                           : MaxDepth;
        std::optional<Case> c = judge(expression(depth));
        if (!c || c->divides_by_zero || c->order_dependent) continue;
        // Errors are common in random integer arithmetic; half of them are enough.
        if (c->error && chance(50)) continue;
        return *c;
    }
}

// Draws for the division-by-zero program. It keeps only cases that divide by zero and, through
// judge, report error 11, and unlike next_case it never thins them out.
Case RandomExpressions::next_division_by_zero_case() {
    for (;;) {
        std::optional<Case> c = judge(expression(MaxDepth));
        if (c && c->divides_by_zero && !c->order_dependent) return *c;
    }
}

}  // namespace differential
