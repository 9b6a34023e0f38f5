// Expressions: BASIC's static types become C++ types. INTEGER and LONG operations call the
// run time's checked operations; SINGLE and DOUBLE ones are long double arithmetic, rounded
// only where a value is stored or passed; strings are run-time string operations.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>

#include "translator/cpp_text.h"
#include "translator/private/generator_state.h"

namespace basc {

namespace {

bool is_int(Repr r) {
    return r == Repr::Int16 || r == Repr::Int32;
}

const char* cpp_comparison(Op op) {
    switch (op) {
        case Op::Equal:
            return "==";
        case Op::NotEqual:
            return "!=";
        case Op::Less:
            return "<";
        case Op::Greater:
            return ">";
        case Op::LessEqual:
            return "<=";
        default:
            return ">=";
    }
}

int comparison_precedence(Op op) {
    return op == Op::Equal || op == Op::NotEqual ? 10 : 9;
}

bool is_comparison(const Expr& e) {
    return e.kind == ExprKind::Binary && operator_info(e.op).rule == OpRule::Comparison;
}

// ---- SINGLE and DOUBLE arithmetic without the extended format where it gives the same bits
//
// The language computes every SINGLE and DOUBLE intermediate in the x87 extended format (a
// 64-bit mantissa) and rounds it where it is stored or passed. Two faster forms give the
// same bits:
//
// Exact forms. A value M x 2^E with |M| < 2^53 and -1074 <= E, below 2^1024, is a double
// (a subnormal one below 2^-1022) and an extended number too. When every operand and every
// intermediate of an expression is such a value, double and extended arithmetic make no
// rounding at all: both hold the exact value, so rounding it to SINGLE, DOUBLE or an
// integer, or comparing it, gives the same answer from either. Bounds on M and E show it
// when translating: a float is M x 2^E with |M| < 2^24, E >= -149, below 2^128; an INTEGER
// has |M| <= 2^15 and E >= 0; a LONG |M| <= 2^31; a literal its own M and E. A product
// multiplies the bounds of M and adds those of E; a division by a power of two moves E;
// a sum or difference holds both operands on the finer one's grid, one bit above the
// larger's top. So an INTEGER times a SINGLE (40 bits) or K / 2 * 3 (26 bits) is exact in
// double, while a sum with a SINGLE of unknown exponent is not (its bits may span 2^128 to
// 2^-149), and keeps the extended format.
//
// One float operation. For +, -, *, / of two values that are SINGLEs (floats, INTEGERs,
// literals a float holds), rounding the exact result to SINGLE once (what float arithmetic
// does) and rounding it first to a format of p >= 2 x 24 + 2 bits and then to SINGLE give
// the same SINGLE: double rounding is innocuous for these operations when the wider
// format has at least twice the narrower one's precision and two bits more (S. A. Figueroa,
// "When is double rounding innocuous?", 1995; extended has 64 >= 50). In short: the first
// rounding could only change the second by landing on a midpoint between two SINGLEs (a
// number of at most 25 bits) that the exact result is not. A sum or difference of two
// SINGLEs is exact in 50 bits, or else lies within a quarter unit of the larger operand, a
// SINGLE, far from every midpoint; a product is exact in 48 bits; a quotient a / b that is
// not such a number c lies |a - b c| / |b| away, more than 2^-50 of it (b c has 49 bits).
// The extended rounding moves a value by at most 2^-64 of it, so never onto a midpoint.
// This holds at every exponent: past the largest SINGLE the midpoint where rounding
// overflows is one of them, and below the normal range the midpoints of the coarser grid
// are numbers of fewer bits. So a float operation rounds as the extended one rounded to
// SINGLE does, overflow (error 6 where the value is stored) included; division by zero
// raises 11 as before.
//
// Exact under a guard. A sum with a SINGLE variable of unknown size is not exact, but it is
// while the variable is 0 or within a window of magnitudes, say [2^-4, 2^24): there it is
// M x 2^E with |M| < 2^24 and E >= -4 - 23, below 2^24, and K / 2 * 3 + 4 - 5 or K * 1 + K - K
// keep every intermediate within 53 bits. So each form carries, beside its bounds for every
// value, its bounds while its SINGLE variables lie in each window, and where only a window
// shows it exact, the value is computed as `window test ? double form : extended form`. The
// test compares the variables' magnitudes (values::single_within); under it the proof above
// holds as it stands, with the narrower bounds: both forms hold the exact value, so the
// rounded SINGLE or DOUBLE, the overflow error 6 and the division by zero 11 (tested in both)
// are the same. Only variables read without subscripts are tested (reading one twice can
// neither raise an error nor see another value), and only in chains that call nothing (a
// procedure could change them between the test and the reads); a value outside the window
// takes the extended form, as every value did before.
//
// A number divided by itself. For the same variable on both sides, x / x is exactly 1 for
// every value a variable holds (finite) but 0, where both forms raise 11 and go on with 0:
// exact in every format, with or without a window.
struct ExactForm {
    std::string code;  // a double expression
    int precedence = 0;
    Span all;                                // for every value of the operands
    std::array<Span, WindowCount> within{};  // while each guarded variable is in window k
    std::vector<std::string> guarded;        // the SINGLE variables a window test reads
};

// 0 and the magnitudes from 2^bottom to below 2^top.
struct Window {
    int bottom, top;
};

// The windows in the order they are tried, the first that makes a chain exact taken: up to
// 2^24 first, which keeps SINGLE's whole numbers (a counter), the widest first; then lower
// tops for chains that multiply by a larger literal (K * 1000 + 5).
constexpr std::array<Window, WindowCount> Windows = {{{-24, 24},
                                                      {-16, 24},
                                                      {-12, 24},
                                                      {-8, 24},
                                                      {-6, 24},
                                                      {-4, 24},
                                                      {-3, 24},
                                                      {-2, 24},
                                                      {-1, 24},
                                                      {0, 24},
                                                      {-2, 20},
                                                      {0, 20},
                                                      {-2, 16},
                                                      {0, 16}}};

bool fits_double(const Span& x) {
    return x.bits <= 53 && x.low >= -1074 && x.high <= 1024;
}

bool fits_single(const Span& x) {
    return x.bits <= 24 && x.low >= -149 && x.high <= 128;
}

// A form whose bounds no window narrows.
ExactForm everywhere(std::string code, int precedence, Span all) {
    ExactForm x{std::move(code), precedence, all, {}, {}};
    x.within.fill(all);
    return x;
}

// The double form of a value, exact for every value or only within windows.
std::optional<ExactForm> double_form_of(const Value& v) {
    if (!v.exact.empty() || !v.windowed.empty()) {
        const bool always = !v.exact.empty();
        return ExactForm{always ? v.exact : v.windowed,
                         always ? v.exact_precedence : v.windowed_precedence,
                         Span{v.bits, v.low, v.high}, v.within, v.guarded};
    }
    switch (v.repr) {
        case Repr::Float:
            return everywhere("double(" + v.code + ")", 0, {24, -149, 128});
        case Repr::Int16:
            return everywhere("double(" + v.code + ")", 0, {16, 0, 16});
        case Repr::Int32:
            return everywhere("double(" + v.code + ")", 0, {32, 0, 32});
        case Repr::Double:  // a variable or literal says so itself; a function may not
        case Repr::Extended:
        case Repr::String:
            break;
    }
    return std::nullopt;
}

// The double form of a value exact for every value of its operands.
std::optional<ExactForm> exact_of(const Value& v) {
    std::optional<ExactForm> x = double_form_of(v);
    if (x && !fits_double(x->all)) return std::nullopt;
    return x;
}

std::string exact_operand(const ExactForm& x, int p, bool right = false) {
    return operand(Value{x.code, Repr::Double, x.precedence}, p, right);
}

// v with its double form: `exact` where that holds for every value, else `windowed` where a
// window makes it exact.
Value with_form(Value v, const ExactForm& x) {
    v.bits = x.all.bits;
    v.low = x.all.low;
    v.high = x.all.high;
    v.within = x.within;
    v.guarded = x.guarded;
    if (fits_double(x.all)) {
        v.exact = x.code;
        v.exact_precedence = x.precedence;
    } else if (std::ranges::any_of(x.within, [](const Span& s) { return fits_double(s); })) {
        v.windowed = x.code;
        v.windowed_precedence = x.precedence;
    }
    return v;
}

// A literal's exact form, from the value its C++ spelling gives.
Value literal_value(Value v, Type t) {
    double value = 0;
    if (is_integer(t))
        value = v.code[0] == '(' ? double(INT32_MIN)
                                 : double(std::strtoll(v.code.c_str(), nullptr, 10));
    else if (t == Type::Single)
        value = std::strtof(v.code.c_str(), nullptr);
    else
        value = std::strtod(v.code.c_str(), nullptr);
    if (!std::isfinite(value)) return v;
    const bool digits = v.code.find_first_not_of("-0123456789") == std::string::npos;
    Span span;
    if (value != 0) {
        int e = 0;
        uint64_t m = uint64_t(std::ldexp(std::frexp(std::fabs(value), &e), 53));
        span.low = e - 53;
        span.high = e;
        while (m % 2 == 0) {
            m /= 2;
            ++span.low;
        }
        span.bits = int(std::bit_width(m));
    }
    const std::string code = t == Type::Double ? v.code
                             : digits          ? v.code + ".0"
                                               : "double(" + v.code + ")";
    return with_form(v, everywhere(code, t == Type::Double || digits ? v.precedence : 0, span));
}

// A value a float holds, as a float operand; `promoted` when the other operand is a float
// already, so that an integer operand is converted by C++ (exactly).
std::string float_operand(const Value& v, const ExactForm& x, bool promoted, int p, bool right) {
    if (v.repr == Repr::Float || (promoted && is_int(v.repr))) return operand(v, p, right);
    if (is_int(v.repr)) return "float(" + v.code + ")";
    return "float(" + x.code + ")";
}

// The bounds of x op y from those of x and y; a division only by a power of two.
Span span_of(Op op, const Span& x, const Span& y) {
    switch (op) {
        case Op::Add:
        case Op::Subtract: {
            const int low = std::min(x.low, y.low);
            const int high = std::max(x.high, y.high) + 1;
            return Span{high - low, low, high};
        }
        case Op::Multiply:
            return Span{x.bits + y.bits, x.low + y.low, x.high + y.high};
        default:
            return Span{x.bits, x.low - y.low, x.high - y.low};
    }
}

// A variable read without subscripts or fields: reading it twice gives the same value.
bool is_plain_variable(const Expr& e) {
    return e.kind == ExprKind::Variable && !e.subscripted && e.fields.empty() && e.args.empty();
}

// Both operands of a division read the same plain variable.
bool divides_itself(const Expr& e) {
    const Expr& a = *e.args[0];
    const Expr& b = *e.args[1];
    return is_plain_variable(a) && is_plain_variable(b) && a.symbol && a.symbol == b.symbol;
}

// A number the program writes, perhaps after a minus: never 0 when its bounds say a power of
// two, unlike a computed value (x / x gives 0 after error 11).
bool is_literal(const Expr& e) {
    if (e.kind == ExprKind::Unary && e.op == Op::Negate) return is_literal(*e.args[0]);
    return e.kind == ExprKind::Number;
}

// The faster forms of a op b (+ - * /), the operands of e, whose extended code is r.
Value with_fast_forms(Value r, const Expr& e, const Value& a, const Value& b) {
    const Op op = e.op;
    const std::optional<ExactForm> x = double_form_of(a), y = double_form_of(b);
    if (!x || !y) return r;
    if (fits_single(x->all) && fits_single(y->all)) {
        const bool floats = a.repr == Repr::Float || b.repr == Repr::Float;
        const int p = op == Op::Add || op == Op::Subtract ? 6 : 5;
        const std::string left = float_operand(a, *x, floats && b.repr == Repr::Float, p, false);
        const std::string right = float_operand(b, *y, floats && a.repr == Repr::Float, p, true);
        switch (op) {
            case Op::Add:
                r.single = left + " + " + right;
                break;
            case Op::Subtract:
                r.single = left + " - " + right;
                break;
            case Op::Multiply:
                r.single = left + " * " + right;
                break;
            default:
                r.single = "values::divide_single(" + float_operand(a, *x, false, 0, false) + ", " +
                           float_operand(b, *y, false, 0, false) + ")";
                break;
        }
    }
    if (op == Op::Divide && divides_itself(e))
        return with_form(r, everywhere("values::divided_by_itself(" + x->code + ")", 0, {1, 0, 1}));
    // Only a power of two (a literal: one bit, its exponent known) divides exactly.
    const bool power_of_two = y->all.bits == 1 && y->all.high == y->all.low + 1;
    if (op == Op::Divide && !(power_of_two && is_literal(*e.args[1]))) return r;
    ExactForm f;
    f.precedence = op == Op::Add || op == Op::Subtract ? 6 : 5;
    const char* sign = op == Op::Add        ? " + "
                       : op == Op::Subtract ? " - "
                       : op == Op::Multiply ? " * "
                                            : " / ";
    f.code = exact_operand(*x, f.precedence) + sign + exact_operand(*y, f.precedence, true);
    f.all = span_of(op, x->all, y->all);
    for (int k = 0; k < WindowCount; ++k) f.within[k] = span_of(op, x->within[k], y->within[k]);
    f.guarded = x->guarded;
    for (const std::string& name : y->guarded)
        if (std::ranges::find(f.guarded, name) == f.guarded.end()) f.guarded.push_back(name);
    // A procedure called in the chain may change a variable between its test and its reads.
    if (contains_call(e)) {
        f.within.fill(f.all);
        f.guarded.clear();
    }
    return with_form(r, f);
}

// The SINGLE (or DOUBLE) a double form exact within bounds s gives: below 2^127 it rounds
// to a finite float, so no overflow test.
std::string rounded_exact(const std::string& code, const Span& s, Type t) {
    if (t == Type::Double) return code;
    if (s.high <= 127) return "float(" + code + ")";
    return "values::single_result(float(" + code + "))";
}

// `window test ? double form : slow` for a value exact only within a window, the widest that
// makes it so.
std::string windowed_or(const Value& v, Type t, const std::string& slow) {
    if (v.windowed.empty()) return slow;
    for (int k = 0; k < WindowCount; ++k) {
        if (!fits_double(v.within[k])) continue;
        std::string test;
        for (const std::string& name : v.guarded)
            test += (test.empty() ? "" : " && ") + std::string("values::single_within(") + name +
                    ", " + std::to_string(Windows[k].bottom) + ", " +
                    std::to_string(Windows[k].top) + ")";
        return "(" + test + " ? " + rounded_exact(v.windowed, v.within[k], t) + " : " + slow + ")";
    }
    return slow;
}

bool arguments_readable_in_place(const Expr& e, bool& saves);

// Whether a string expression can be read where its characters stand: nothing in it makes
// a string or calls a procedure, which could move them. `saves` is set where that spares a
// temporary string (a literal's descriptor, a substring's copy).
bool readable_in_place(const Expr& e, bool& saves) {
    switch (e.kind) {
        case ExprKind::String:
            saves = true;
            return true;
        case ExprKind::Variable:
            if (!e.fields.empty() || !e.symbol || e.symbol->kind == Symbol::Kind::Constant)
                return false;
            for (const ExprPtr& index : e.args)
                if (contains_call(*index)) return false;
            return true;
        case ExprKind::Call:
            if (e.procedure || e.function->view_call.empty()) return false;
            saves = true;
            return arguments_readable_in_place(e, saves);
        case ExprKind::Unary:
        case ExprKind::Binary:
        case ExprKind::Number:
            break;
    }
    return false;
}

// The string arguments of a built-in call readable in place, the others calling nothing.
bool arguments_readable_in_place(const Expr& e, bool& saves) {
    for (const ExprPtr& a : e.args) {
        if (!a) continue;
        const bool readable =
            a->type == Type::String ? readable_in_place(*a, saves) : !contains_call(*a);
        if (!readable) return false;
    }
    return true;
}

}  // namespace

Repr repr_of(Type t) {
    switch (t) {
        case Type::Integer:
            return Repr::Int16;
        case Type::Long:
            return Repr::Int32;
        case Type::Single:
            return Repr::Float;
        case Type::Double:
            return Repr::Double;
        case Type::String:
        case Type::None:
            break;
    }
    return Repr::String;
}

bool contains_call(const Expr& e) {
    if (e.kind == ExprKind::Call) return true;
    for (const ExprPtr& a : e.args)
        if (contains_call(*a)) return true;
    return false;
}

bool is_leaf(const Expr& e) {
    const bool read =
        e.kind == ExprKind::Number || e.kind == ExprKind::String || e.kind == ExprKind::Variable;
    return read && !contains_call(e);
}

Value Generator::before_calls(const Expr& e, bool later_calls) {
    const Value v = expr(e);
    return later_calls && !is_leaf(e) ? spill(v, e.type) : v;
}

std::string Generator::held_target(const Expr& e, bool later_calls) {
    const std::string code = target(e);
    if (!later_calls || !e.subscripted) return code;
    // The element is found (its subscripts checked) before the calls that follow.
    const std::string name = "t" + std::to_string(++spill_count_);
    prelude_.push_back("auto& " + name + " = " + code + ";");
    return name;
}

Value Generator::spill(const Value& v, Type t) {
    const std::string name = "t" + std::to_string(++spill_count_);
    const std::string type =
        t == Type::String ? "values::BasicString* const " : "const " + cpp_type(t) + " ";
    prelude_.push_back(type + name + " = " + convert(v, t) + ";");
    return Value{name, repr_of(t), 0};
}

std::string Generator::in_order(const std::string& code) {
    if (prelude_.empty()) return code;
    std::string lambda = "[&] {";
    for (const std::string& p : prelude_) lambda += " " + p;
    prelude_.clear();
    return lambda + " return " + code + "; }()";
}

std::string operand(const Value& v, int p, bool right) {
    if (v.precedence > p || (right && v.precedence == p)) return "(" + v.code + ")";
    return v.code;
}

std::string Generator::extended(const Value& v) {
    if (v.repr == Repr::Extended) return v.code;
    return "(long double)" + operand(v, 3);
}

std::string Generator::convert(const Value& v, Type t) {
    const bool exact = !v.exact.empty();
    switch (t) {
        case Type::Integer:
            if (v.repr == Repr::Int16) return v.code;
            return "values::to_int16(" + (exact ? v.exact : v.code) + ")";
        case Type::Long:
            if (is_int(v.repr)) return v.code;
            return "values::to_int32(" + (exact ? v.exact : v.code) + ")";
        case Type::Single:
            if (v.repr == Repr::Float) return v.code;
            if (is_int(v.repr)) return "float(" + v.code + ")";  // nearest, never out of range
            // The faster forms round as the extended value does (see above).
            if (!v.single.empty()) return "values::single_result(" + v.single + ")";
            if (exact) return rounded_exact(v.exact, Span{v.bits, v.low, v.high}, t);
            return windowed_or(v, t, "values::to_single(" + v.code + ")");
        case Type::Double:
            if (v.repr == Repr::Double) return v.code;
            if (exact && v.repr == Repr::Extended) return v.exact;  // exact, so finite
            if (v.repr == Repr::Extended)
                return windowed_or(v, t, "values::to_double(" + v.code + ")");
            return "double(" + v.code + ")";  // an integer or a float: exact
        default:
            return v.code;
    }
}

std::string Generator::with_temps_released(const std::string& code) {
    if (!uses_temps_) return code;
    return "values::string_release_temps(mark, " + code + ")";
}

Value Generator::expr(const Expr& e) {
    switch (e.kind) {
        case ExprKind::Number: {
            const Repr r = repr_of(e.type);
            return literal_value(
                Value{e.literal, r, e.literal[0] == '-' || e.literal[0] == '(' ? 3 : 0}, e.type);
        }
        case ExprKind::String:
            uses_temps_ = true;
            return Value{"values::string_from_literal(" + cpp_string_literal(e.text) + ", " +
                             std::to_string(e.text.size()) + ")",
                         Repr::String, 0};
        case ExprKind::Variable:
            return variable(e);
        case ExprKind::Call:
            return call(e);
        case ExprKind::Unary:
            return unary(e);
        case ExprKind::Binary:
            return binary(e);
    }
    return Value{};
}

std::string Generator::target(const Expr& e) {
    if (!e.subscripted) {
        std::string code = place(*e.symbol);
        for (const RecordField* f : e.fields) code += "." + record_field(*f);
        return code;
    }
    std::string indices;
    for (const ExprPtr& index : e.args) {
        if (!indices.empty()) indices += ", ";
        const Value i = expr(*index);
        indices += is_int(i.repr) ? i.code : "program::subscript(" + i.code + ")";
    }
    const Symbol& array = *e.symbol;
    // One subscript has an overload of its own, the inner loop of most array algorithms.
    if (e.args.size() > 1) indices = "{" + indices + "}";
    std::string code = "program::element<" +
                       (array.record ? record_struct(*array.record) : cpp_type(e.type)) + ">(" +
                       place(array) + ", " + indices + ")";
    for (const RecordField* f : e.fields) code += "." + record_field(*f);
    return code;
}

// VARPTR$'s argument: the classic type byte (2 INTEGER, 4 SINGLE, 8 DOUBLE, 3 STRING; 20 for
// LONG, which the classic dialect lacks) and where the value lives. A string variable is its
// descriptor.
std::string Generator::variable_reference(const Expr& e) {
    const std::string place_of = target(e);
    switch (e.type) {
        case Type::Integer:
            return "2, &" + place_of;
        case Type::Long:
            return "20, &" + place_of;
        case Type::Single:
            return "4, &" + place_of;
        case Type::Double:
            return "8, &" + place_of;
        case Type::String:
            return "3, " + place_of;
        case Type::None:
            break;
    }
    return "0, nullptr";
}

Value Generator::variable(const Expr& e) {
    const Value v{target(e), repr_of(e.type), 0};
    if (e.type == Type::Double) return with_form(v, everywhere(v.code, 0, {53, -1074, 1024}));
    if (e.type != Type::Single || !is_plain_variable(e)) return v;
    // A SINGLE within window k is M x 2^E with |M| < 2^24, E >= bottom - 23, below 2^top.
    ExactForm x = everywhere("double(" + v.code + ")", 0, {24, -149, 128});
    for (int k = 0; k < WindowCount; ++k)
        x.within[k] = {24, Windows[k].bottom - 23, Windows[k].top};
    x.guarded = {v.code};
    return with_form(v, x);
}

// The arguments as passed, computed left to right: one computed before an argument that
// calls a function is held first.
std::vector<std::string> Generator::arguments(const std::vector<ExprPtr>& args,
                                              const std::array<Param, MaxParams>& params,
                                              const FunctionRow* numeric_row) {
    std::vector<std::string> codes;
    for (size_t k = 0; k < args.size(); ++k) {
        if (!args[k]) {
            codes.push_back(std::string(params[k].omitted));
            continue;
        }
        const Expr& arg = *args[k];
        const Param& p = params[k];
        if (p.kind == ParamKind::Array) {
            codes.push_back(place(*arg.symbol));
            continue;
        }
        if (p.kind == ParamKind::Variable) {
            codes.push_back("&" + target(arg));
            continue;
        }
        if (p.kind == ParamKind::Target && arg.record) {
            // A record travels as its address and its layout.
            codes.push_back("&" + target(arg) + ", " + record_layout(*arg.record));
            continue;
        }
        if (p.kind == ParamKind::Target || p.kind == ParamKind::StringTarget) {
            // A number travels as its address and its size in bytes.
            const std::string t = target(arg);
            codes.push_back(arg.type == Type::String
                                ? t
                                : "&" + t + ", int32_t(sizeof(" +
                                      std::string(type_info(arg.type).cpp) + "))");
            continue;
        }
        Type passed;
        switch (p.kind) {
            case ParamKind::Integer:
                passed = Type::Integer;
                break;
            case ParamKind::Long:
                passed = Type::Long;
                break;
            case ParamKind::Single:
                passed = Type::Single;
                break;
            case ParamKind::Double:
                passed = Type::Double;
                break;
            case ParamKind::AnyNumber:
                passed = variant_for(*numeric_row, arg.type).passed_as;
                break;
            case ParamKind::LongOrString:
                passed = arg.type == Type::String ? Type::String : Type::Long;
                break;
            default:
                passed = Type::String;
                break;
        }
        Value v = expr(arg);
        bool later_call = false;
        for (size_t j = k + 1; j < args.size(); ++j)
            later_call = later_call || (args[j] && contains_call(*args[j]));
        if (later_call && !is_leaf(arg)) v = spill(v, passed);
        codes.push_back(convert(v, passed));
    }
    return codes;
}

std::string Generator::fill_template(std::string_view call, const std::vector<std::string>& codes,
                                     const std::array<Param, MaxParams>& params,
                                     uint32_t given_mask) {
    std::string code;
    for (size_t i = 0; i < call.size(); ++i) {
        if (call[i] != '{') {
            code += call[i];
            continue;
        }
        const size_t close = call.find('}', i);
        const std::string_view field = call.substr(i + 1, close - i - 1);
        i = close;
        if (field == "mask") {
            code += std::to_string(given_mask);
            continue;
        }
        const bool given_flag = field[0] == '?';
        const size_t k = size_t(field[given_flag ? 1 : 0] - '0');
        const bool given = (given_mask >> k) & 1;
        if (given_flag)
            code += given ? "1" : "0";
        else
            code += given ? codes[k] : std::string(params[k].omitted);
    }
    return code;
}

std::string Generator::view_of(const Expr& e) {
    if (e.kind == ExprKind::String)
        return "values::literal_view(" + cpp_string_literal(e.text) + ", " +
               std::to_string(e.text.size()) + ")";
    if (e.kind == ExprKind::Variable) return "values::view_of(" + target(e) + ")";
    return view_call_code(e);
}

// The other parameters of a view_call are INTEGER or LONG.
std::string Generator::view_call_code(const Expr& e) {
    const FunctionRow& row = *e.function;
    std::vector<std::string> codes;
    for (size_t k = 0; k < e.args.size(); ++k) {
        if (!e.args[k]) {
            codes.push_back(std::string(row.params[k].omitted));
            continue;
        }
        const Expr& a = *e.args[k];
        const Type passed = row.params[k].kind == ParamKind::Integer ? Type::Integer : Type::Long;
        codes.push_back(a.type == Type::String ? view_of(a) : convert(expr(a), passed));
    }
    return fill_template(row.view_call, codes, row.params, (1u << e.args.size()) - 1);
}

std::string Generator::view_saving_temporary(const Expr& e) {
    bool saves = false;
    return readable_in_place(e, saves) && saves ? view_of(e) : "";
}

Value Generator::comparison_in_place(const Expr& e) {
    bool saves = false;
    if (e.args[0]->type != Type::String || !readable_in_place(*e.args[0], saves) ||
        !readable_in_place(*e.args[1], saves) || !saves)
        return Value{};
    const std::string a = view_of(*e.args[0]);
    const std::string b = view_of(*e.args[1]);
    return Value{"values::string_compare(" + a + ", " + b + ") " + cpp_comparison(e.op) + " 0",
                 Repr::Int16, comparison_precedence(e.op)};
}

Value Generator::call(const Expr& e) {
    if (e.procedure) {
        if (e.type == Type::String) uses_temps_ = true;
        return Value{call_code(*e.procedure, e.args), repr_of(e.type), 0};
    }
    const FunctionRow& row = *e.function;
    record_seen_ = record_seen_ || row.reads_variables;
    // A number from strings read in place (INSTR, ASC): no temporaries to make or release.
    bool saves = false;
    if (!row.view_call.empty() && e.type != Type::String && arguments_readable_in_place(e, saves) &&
        saves)
        return Value{view_call_code(e), repr_of(e.type), 0};
    std::string_view call = row.call;
    if (row.params[0].kind == ParamKind::AnyNumber) call = variant_for(row, e.args[0]->type).call;
    for (size_t k = 0; k < e.args.size(); ++k)
        if (row.params[k].kind == ParamKind::LongOrString && e.args[k]->type == Type::String)
            call = row.call_with_string;
    const std::vector<std::string> codes = arguments(e.args, row.params, &row);
    const std::string code = fill_template(call, codes, row.params, (1u << e.args.size()) - 1);
    const Repr r = e.type == Type::Integer  ? Repr::Int16
                   : e.type == Type::Long   ? Repr::Int32
                   : e.type == Type::String ? Repr::String
                                            : Repr::Double;
    if (r == Repr::String) uses_temps_ = true;
    // A template that is only its argument ("{0}") keeps the argument's binding.
    const bool primary =
        code.empty() || code.back() == ')' || row.params[0].kind == ParamKind::None;
    return Value{code, r, primary ? 0 : 3};
}

Value Generator::unary(const Expr& e) {
    const Value a = expr(*e.args[0]);
    switch (e.op) {
        case Op::Identity:
            return a;
        case Op::Negate:
            if (e.type == Type::Integer)
                return Value{"values::neg_int16(" + a.code + ")", Repr::Int16, 0};
            if (e.type == Type::Long)
                return Value{"values::neg_int32(" + a.code + ")", Repr::Int32, 0};
            {
                const Value r{
                    "-" + (a.repr == Repr::Extended ? operand(a, 2) : "(" + extended(a) + ")"),
                    Repr::Extended, 3};
                std::optional<ExactForm> x = double_form_of(a);
                if (!x) return r;
                x->code = "-" + exact_operand(*x, 2);
                x->precedence = 3;
                return with_form(r, *x);
            }
        default: {  // NOT
            const bool is_long = e.type == Type::Long;
            const std::string x = convert(a, is_long ? Type::Long : Type::Integer);
            return Value{std::string(is_long ? "int32_t" : "int16_t") + "(~" +
                             operand(Value{x, Repr::Int32, a.precedence}, 2) + ")",
                         is_long ? Repr::Int32 : Repr::Int16, 0};
        }
    }
}

Value Generator::compare(const Value& a, Op op, const Value& b) {
    const int p = comparison_precedence(op);
    const std::string cmp = cpp_comparison(op);
    if (a.repr == Repr::String)
        return Value{"values::string_compare(" + a.code + ", " + b.code + ") " + cmp + " 0",
                     Repr::Int16, p};
    // C++ compares in the wider operand's type, exactly, except a LONG with a float: the
    // float cannot hold every LONG, so both become double, which holds both. An
    // intermediate that double holds exactly compares as its exact form; any other as long
    // double.
    const bool float_with_long = (a.repr == Repr::Float && b.repr == Repr::Int32) ||
                                 (a.repr == Repr::Int32 && b.repr == Repr::Float);
    if (!float_with_long && a.repr != Repr::Extended && b.repr != Repr::Extended)
        return Value{operand(a, p) + " " + cmp + " " + operand(b, p, true), Repr::Int16, p};
    const std::optional<ExactForm> x = exact_of(a), y = exact_of(b);
    if (x && y)
        return Value{exact_operand(*x, p) + " " + cmp + " " + exact_operand(*y, p, true),
                     Repr::Int16, p};
    return Value{operand(Value{extended(a), Repr::Extended, 3}, p) + " " + cmp + " " +
                     operand(Value{extended(b), Repr::Extended, 3}, p, true),
                 Repr::Int16, p};
}

Value Generator::int_arithmetic(const Expr& e, const Value& a, const Value& b) {
    const bool is_long = e.type == Type::Long;
    const std::string x = convert(a, e.type);
    const std::string y = convert(b, e.type);
    const char* suffix = is_long ? "_int32(" : "_int16(";
    std::string name;
    switch (e.op) {
        case Op::Add:
            name = "values::add";
            break;
        case Op::Subtract:
            name = "values::sub";
            break;
        case Op::Multiply:
            name = "values::mul";
            break;
        case Op::IntDivide:
            name = "values::int_divide";
            break;
        default:
            name = "values::mod";
            break;
    }
    return Value{name + suffix + x + ", " + y + ")", is_long ? Repr::Int32 : Repr::Int16, 0};
}

Value Generator::binary(const Expr& e) {
    if (is_comparison(e)) {
        const Value c = comparison_in_place(e);
        if (!c.code.empty()) return Value{"values::truth(" + c.code + ")", Repr::Int16, 0};
    }
    Value a = expr(*e.args[0]);
    // A computed left operand is held in its type while the right one calls a function.
    if (contains_call(*e.args[1]) && !is_leaf(*e.args[0])) a = spill(a, e.args[0]->type);
    const Value b = expr(*e.args[1]);
    const OperatorInfo& info = operator_info(e.op);
    switch (info.rule) {
        case OpRule::Comparison: {
            const Value c = compare(a, e.op, b);
            return Value{"values::truth(" + c.code + ")", Repr::Int16, 0};
        }
        case OpRule::Logical: {
            const bool is_long = e.type == Type::Long;
            const Type t = is_long ? Type::Long : Type::Integer;
            const Value x{convert(a, t), Repr::Int32,
                          a.repr == Repr::Int16 || a.repr == Repr::Int32 ? a.precedence : 0};
            const Value y{convert(b, t), Repr::Int32,
                          b.repr == Repr::Int16 || b.repr == Repr::Int32 ? b.precedence : 0};
            std::string code;
            switch (e.op) {
                case Op::And:
                    code = operand(x, 11) + " & " + operand(y, 11, true);
                    break;
                case Op::Or:
                    code = operand(x, 13) + " | " + operand(y, 13, true);
                    break;
                case Op::Xor:
                    code = operand(x, 12) + " ^ " + operand(y, 12, true);
                    break;
                case Op::Eqv:
                    code = "~(" + operand(x, 12) + " ^ " + operand(y, 12, true) + ")";
                    break;
                default:  // IMP
                    code = "~" + operand(x, 2) + " | " + operand(y, 13, true);
                    break;
            }
            return Value{std::string(is_long ? "int32_t(" : "int16_t(") + code + ")",
                         is_long ? Repr::Int32 : Repr::Int16, 0};
        }
        case OpRule::IntegerOnly:
            return int_arithmetic(e, a, b);
        case OpRule::AtLeastSingle:
            if (e.op == Op::Divide)
                return with_fast_forms(
                    Value{"values::divide(" + a.code + ", " + b.code + ")", Repr::Extended, 0}, e,
                    a, b);
            // The power rounds in its own type at every step: its result is that type's. A
            // whole exponent written as a literal takes those steps inline, on the base
            // rounded to the type (a function's DOUBLE may be a long double).
            if (e.args[1]->kind == ExprKind::Number && is_integer(e.args[1]->type)) {
                const bool wide = a.repr == Repr::Double && a.exact.empty();
                const std::string base = e.type == Type::Double && wide
                                             ? "values::to_double(" + a.code + ")"
                                             : convert(a, e.type);
                return Value{"values::power_whole(" + base + ", " + b.code + ")",
                             e.type == Type::Double ? Repr::Double : Repr::Float, 0};
            }
            if (e.type == Type::Double)
                return Value{"values::power_double(" + a.code + ", " + b.code + ")", Repr::Double,
                             0};
            return Value{"values::power_single(" + a.code + ", " + b.code + ")", Repr::Float, 0};
        case OpRule::Widest:
            break;
    }
    if (e.type == Type::String) {
        uses_temps_ = true;
        return Value{"values::string_concat(" + a.code + ", " + b.code + ")", Repr::String, 0};
    }
    if (is_integer(e.type)) return int_arithmetic(e, a, b);
    // SINGLE or DOUBLE: long double arithmetic. One long double operand makes C++ compute
    // in long double; with none, the left one is widened.
    const int p = e.op == Op::Multiply ? 5 : 6;
    const char* op = e.op == Op::Multiply ? " * " : e.op == Op::Add ? " + " : " - ";
    Value left = a;
    if (a.repr != Repr::Extended && b.repr != Repr::Extended)
        left = Value{extended(a), Repr::Extended, 3};
    return with_fast_forms(Value{operand(left, p) + op + operand(b, p, true), Repr::Extended, p}, e,
                           a, b);
}

std::string Generator::bool_of(const Expr& e) {
    if (is_comparison(e)) {
        const Value c = comparison_in_place(e);
        if (!c.code.empty()) return c.code;
        return compare(expr(*e.args[0]), e.op, expr(*e.args[1])).code;
    }
    const Value v = expr(e);
    return operand(v, 10) + " != 0";
}

std::string Generator::condition(const Expr& e) {
    const std::string test = bool_of(e);
    return in_order(with_temps_released(test));
}

}  // namespace basc
