// The model's evaluation, node by node, in exact arithmetic: a rounding happens only where
// the translated program rounds.
#include "tests/translator/differential/evaluator.h"

#include <cctype>
#include <cmath>

#include "tests/translator/differential/classic_number_text.h"

namespace differential {

namespace {

const BigInt& lowest(NumType t) {
    static const BigInt integer(-32768), long_(-2147483648LL);
    return t == NumType::Integer ? integer : long_;
}

const BigInt& highest(NumType t) {
    static const BigInt integer(32767), long_(2147483647LL);
    return t == NumType::Integer ? integer : long_;
}

Outcome value_of(Exact v) {
    Outcome o;
    o.value = std::move(v);
    return o;
}

Outcome failure(int error) {
    Outcome o;
    o.error = error;
    return o;
}

Outcome unsupported() {
    Outcome o;
    o.unsupported = true;
    return o;
}

// A huge power of 2^k: an overflow when the result's exponent grows, else an underflow,
// which the model does not follow.
Outcome failure_or_unsupported(int64_t exponent_sign) {
    return exponent_sign > 0 ? failure(Overflow) : unsupported();
}

Outcome integer_result(const BigInt& v, NumType t) {
    if (v < lowest(t) || highest(t) < v) return failure(Overflow);
    return value_of(Exact(v));
}

// An intermediate result rounded to the extended format. Beyond its range the program
// would go on with an infinity or a subnormal: the model does not follow it there.
Outcome extended(const Exact& exact) {
    const std::optional<Exact> r = round_to_format(exact, ExtendedFormat);
    if (!r) return unsupported();
    if (!r->is_zero() && r->mantissa().abs().bit_length() + r->exponent() <= -16382)
        return unsupported();
    return value_of(*r);
}

// log2 |x| for x != 0, near enough to tell a clear overflow of the extended range.
double log2_magnitude(const Exact& x) {
    const BigInt& m = x.mantissa();
    const int bits = m.abs().bit_length();
    const BigInt top = (m.abs() >> std::max(0, bits - 53));
    return double(top.to_int64()) > 0
               ? std::log2(double(top.to_int64())) + std::max(0, bits - 53) + x.exponent()
               : 0;
}

// x ^ n for a whole n, where the result is a binary fraction the extended format holds
// exactly: the C library's pow is exact there (elsewhere it may miss by an ulp or more).
Outcome whole_power(const Exact& x, const BigInt& n) {
    if (n.is_zero()) return value_of(Exact(1));
    if (x.is_zero()) return value_of(Exact(0));
    const bool negative = x.sign() < 0 && n.is_odd();
    if (x.mantissa().abs() == BigInt(1)) {  // x = +-2^k: the result is +-2^(k n)
        if (x.exponent() == 0) return value_of(Exact(negative ? -1 : 1));
        if (n.bit_length() > 30) return failure_or_unsupported(x.exponent() * n.sign());
        const int64_t e = int64_t(x.exponent()) * n.to_int64();
        if (e >= 16384) return failure(Overflow);
        if (e < -16382) return unsupported();
        return value_of(Exact(negative ? -1 : 1, int(e)));
    }
    // An odd mantissa above 1 to the n-th power is odd and has more bits than the 64 of the
    // extended format once n log2(mantissa) > 64; a negative n gives no binary fraction.
    const double log2_result =
        log2_magnitude(x) * (n.bit_length() > 30 ? 1e9 * n.sign() : double(n.to_int64()));
    if (log2_result > 16400) return failure(Overflow);  // pow gives an infinity
    if (n.sign() < 0 || n.bit_length() > 7) return unsupported();
    Exact r(1);
    for (int64_t k = 0; k < n.to_int64(); ++k) r = r * x;
    const std::optional<Exact> rounded = round_to_format(r, ExtendedFormat);
    if (!rounded || !(*rounded == r)) return unsupported();
    return value_of(r);
}

// The whole square root of a whole number, or nothing.
std::optional<BigInt> exact_square_root(const BigInt& n) {
    if (n.is_zero()) return BigInt(0);
    // Newton's iteration from above.
    BigInt x = BigInt(1) << ((n.bit_length() + 1) / 2 + 1);
    for (;;) {
        BigInt q, r;
        BigInt::divide(n, x, q, r);
        const BigInt next = (x + q) >> 1;
        if (!(next < x)) break;
        x = next;
    }
    if (!(x * x == n)) return std::nullopt;
    return x;
}

// x ^ y held exactly in the extended format, where pow computes it exactly.
Outcome exact_power(const Exact& x, const Exact& y) {
    if (y.is_integer()) return whole_power(x, y.to_integer());
    if (y.exponent() != -1 || x.is_zero()) return x.is_zero() ? value_of(Exact(0)) : unsupported();
    // y = k / 2: the square root of x to the k-th power.
    const int e = x.exponent();
    const BigInt m = e % 2 == 0 ? x.mantissa() : x.mantissa() << 1;
    const std::optional<BigInt> root = exact_square_root(m);
    if (!root) return unsupported();
    return whole_power(Exact(*root, (e % 2 == 0 ? e : e - 1) / 2), y.mantissa());
}

const BinaryFormat& format_of(NumType t) {
    return t == NumType::Single ? SingleFormat : DoubleFormat;
}

// A value of a binary format, or its infinity.
struct Stepped {
    bool infinite = false;
    Exact value;
};

// An exact result rounded to the format. A program may round a DOUBLE result through the
// extended format first, which now and then lands elsewhere: the model cannot say there.
std::optional<Stepped> rounded_once(const Exact& exact, const BinaryFormat& f) {
    const std::optional<Exact> direct = round_to_format(exact, f);
    const std::optional<Exact> through = round_to_format(exact, ExtendedFormat);
    const std::optional<Exact> twice = through ? round_to_format(*through, f) : std::nullopt;
    if (direct.has_value() != twice.has_value() || (direct && !(*direct == *twice)))
        return std::nullopt;
    return direct ? Stepped{false, *direct} : Stepped{true, Exact(0)};
}

// x ^ n for a whole n in LONG's range as repeated multiplication does it: right to left,
// square and multiply, each product rounded to the type.
Outcome power_by_steps(const Exact& x, const BigInt& n, NumType t) {
    const BinaryFormat& f = format_of(t);
    // x and 1 are finite, and the powers of x never meet an infinity and a zero together.
    auto times = [&](const Stepped& a, const Stepped& b) -> std::optional<Stepped> {
        if (a.infinite || b.infinite) return Stepped{true, Exact(0)};
        return rounded_once(a.value * b.value, f);
    };
    Stepped result{false, Exact(1)}, square{false, x};
    BigInt k = n.abs();
    while (!k.is_zero()) {
        if (k.is_odd()) {
            const std::optional<Stepped> r = times(result, square);
            if (!r) return unsupported();
            result = *r;
        }
        k = k >> 1;
        if (k.is_zero()) break;
        const std::optional<Stepped> s = times(square, square);
        if (!s) return unsupported();
        square = *s;
    }
    if (n.sign() >= 0) return result.infinite ? failure(Overflow) : value_of(result.value);
    // 1 / the power: 1 / infinity is 0, and 1 / 0 an overflow.
    if (result.infinite) return value_of(Exact(0));
    if (result.value.is_zero()) return failure(Overflow);
    const std::optional<Exact> q = divide_to_format(Exact(1), result.value, ExtendedFormat);
    if (!q) return unsupported();
    const std::optional<Stepped> r = rounded_once(*q, f);
    if (!r) return unsupported();
    return r->infinite ? failure(Overflow) : value_of(r->value);
}

bool in_long_range(const Exact& y) {
    if (!y.is_integer()) return false;
    const BigInt n = y.to_integer();
    return !(n < BigInt(-2147483648LL)) && !(BigInt(2147483647LL) < n);
}

Outcome power(const Exact& x, const Exact& y, NumType t) {
    if (x.is_zero() && y.sign() < 0) return failure(DivisionByZero);
    // The base is rounded to the power's type first.
    const Outcome base = convert(x, t);
    // A negative base beyond the type with a fractional exponent: whether 6 or 5 comes
    // first is the run time's choice.
    if (x.sign() < 0 && !y.is_integer())
        return base.error ? unsupported() : failure(IllegalFunctionCall);
    if (base.error) return base;
    // A base that rounds to 0 is 0 to the power as well.
    if (base.value.is_zero() && y.sign() < 0) return failure(DivisionByZero);
    if (in_long_range(y)) return power_by_steps(base.value, y.to_integer(), t);
    // Other exponents: pow in extended precision, rounded once to the type.
    const Outcome r = exact_power(base.value, y);
    return r.error || r.unsupported ? r : convert(r.value, t);
}

bool is_leaf(const Node& n) {
    return n.kind == Node::Kind::Literal || n.kind == Node::Kind::Variable;
}

bool contains_call(const Node& n) {
    if (n.kind == Node::Kind::Call) return true;
    for (const NodePtr& a : n.args)
        if (contains_call(*a)) return true;
    return false;
}

int64_t as_int64(const Exact& v) {
    return v.to_integer().to_int64();
}

Outcome logical(Op op, const Exact& a, const Exact& b, NumType t) {
    const Outcome x = convert(a, t);
    if (x.error) return x;
    const Outcome y = convert(b, t);
    if (y.error) return y;
    const int64_t p = as_int64(x.value), q = as_int64(y.value);
    int64_t r;
    switch (op) {
        case Op::And:
            r = p & q;
            break;
        case Op::Or:
            r = p | q;
            break;
        case Op::Xor:
            r = p ^ q;
            break;
        case Op::Eqv:
            r = ~(p ^ q);
            break;
        default:  // IMP
            r = ~p | q;
            break;
    }
    return value_of(Exact(r));
}

bool compare_holds(Op op, int c) {
    switch (op) {
        case Op::Equal:
            return c == 0;
        case Op::NotEqual:
            return c != 0;
        case Op::Less:
            return c < 0;
        case Op::Greater:
            return c > 0;
        case Op::LessEqual:
            return c <= 0;
        default:
            return c >= 0;
    }
}

Outcome integer_division(Op op, const Exact& a, const Exact& b, NumType t) {
    const Outcome x = convert(a, t);
    if (x.error) return x;
    const Outcome y = convert(b, t);
    if (y.error) return y;
    if (y.value.is_zero()) return failure(DivisionByZero);
    BigInt q, r;
    BigInt::divide(x.value.to_integer(), y.value.to_integer(), q, r);
    return op == Op::IntDivide ? integer_result(q, t) : value_of(Exact(r));
}

Outcome arithmetic(const Node& n, const Exact& a, const Exact& b) {
    if (is_comparison(n.op)) return value_of(Exact(compare_holds(n.op, compare(a, b)) ? -1 : 0));
    if (is_logical(n.op)) return logical(n.op, a, b, n.type);
    switch (n.op) {
        case Op::IntDivide:
        case Op::Mod:
            return integer_division(n.op, a, b, n.type);
        case Op::Divide: {
            if (b.is_zero()) return failure(DivisionByZero);
            const std::optional<Exact> q = divide_to_format(a, b, ExtendedFormat);
            return q ? extended(*q) : unsupported();
        }
        case Op::Power:
            return power(a, b, n.type);
        default:
            break;
    }
    const Exact exact = n.op == Op::Add ? a + b : n.op == Op::Subtract ? a - b : a * b;
    if (is_integer_type(n.type)) return integer_result(exact.to_integer(), n.type);
    return extended(exact);
}

Outcome call(Function f, const Exact& v, NumType arg_type) {
    switch (f) {
        case Function::Abs:
            if (is_integer_type(arg_type)) return integer_result(v.to_integer().abs(), arg_type);
            return value_of(v.sign() < 0 ? -v : v);
        case Function::Sgn:
            return value_of(Exact(v.sign()));
        case Function::Int:
            return value_of(Exact(floor_to_integer(v)));
        case Function::Fix:
            return value_of(Exact(truncate_to_integer(v)));
        case Function::Cint:
            return convert(v, NumType::Integer);
        case Function::Clng:
            return convert(v, NumType::Long);
        case Function::Csng:
            return convert(v, NumType::Single);
        default:
            return convert(v, NumType::Double);
    }
}

// A function receives its argument in the argument's own type; INT and FIX receive a
// SINGLE one as a DOUBLE, as the schedule routine's INT(N / 100) does.
NumType passed_type(Function f, NumType argument) {
    if ((f == Function::Int || f == Function::Fix) && argument == NumType::Single)
        return NumType::Double;
    return argument;
}

// Carries the flags of the operands' evaluations into the node's.
void gather(Outcome& into, const Outcome& from) {
    into.unsupported = into.unsupported || from.unsupported;
    into.divides_by_zero = into.divides_by_zero || from.divides_by_zero;
    into.order_dependent = into.order_dependent || from.order_dependent;
}

}  // namespace

Outcome convert(const Exact& value, NumType to) {
    if (is_integer_type(to)) return integer_result(round_to_integer(value), to);
    const std::optional<Exact> r =
        round_to_format(value, to == NumType::Single ? SingleFormat : DoubleFormat);
    return r ? value_of(*r) : failure(Overflow);
}

std::string str_text(const Exact& value, NumType type) {
    switch (type) {
        case NumType::Integer:
        case NumType::Long:
            return integer_text(value.to_integer());
        case NumType::Single:
            return single_text(value);
        default:
            return double_text(value);
    }
}

Outcome evaluate(const Node& n, const Variables& variables) {
    switch (n.kind) {
        case Node::Kind::Literal:
            return value_of(n.value);
        case Node::Kind::Variable:
            return value_of(variables.at(n.text).value);
        case Node::Kind::Unary: {
            const Outcome a = evaluate(*n.args[0], variables);
            if (a.error || a.unsupported) return a;
            Outcome r;
            if (n.op == Op::Not) {
                r = convert(a.value, n.type);
                if (!r.error) r.value = Exact(-as_int64(r.value) - 1);
            } else if (is_integer_type(n.type)) {
                r = integer_result((-a.value).to_integer(), n.type);
            } else {
                r = value_of(-a.value);
            }
            gather(r, a);
            return r;
        }
        case Node::Kind::Call: {
            const Outcome a = evaluate(*n.args[0], variables);
            if (a.error || a.unsupported) return a;
            const Outcome passed = convert(a.value, passed_type(n.function, n.args[0]->type));
            Outcome r = passed.error ? passed : call(n.function, passed.value, n.args[0]->type);
            gather(r, a);
            return r;
        }
        case Node::Kind::Binary:
            break;
    }
    const Node& left = *n.args[0];
    const Node& right = *n.args[1];
    Outcome a = evaluate(left, variables);
    // Held in its own type while a function on the right runs.
    if (!a.error && !a.unsupported && !is_leaf(left) && contains_call(right)) {
        Outcome held = convert(a.value, left.type);
        gather(held, a);
        a = held;
    }
    const Outcome b = evaluate(right, variables);
    Outcome r;
    if (a.error || b.error || a.unsupported || b.unsupported) {
        r = a.error ? a : b;
        r.error = a.error ? a.error : b.error;
        r.unsupported = a.unsupported || b.unsupported;
    } else {
        r = arithmetic(n, a.value, b.value);
        if (r.error == DivisionByZero) r.divides_by_zero = true;
    }
    gather(r, a);
    gather(r, b);
    // The logical operators, \ and MOD convert each operand to their integer type as part
    // of computing it, so a conversion's error competes with the other operand's errors.
    int left_error = a.error, right_error = b.error;
    if (is_logical(n.op) || n.op == Op::IntDivide || n.op == Op::Mod) {
        if (!left_error && !a.unsupported) left_error = convert(a.value, n.type).error;
        if (!right_error && !b.unsupported) right_error = convert(b.value, n.type).error;
    }
    if (left_error && right_error && left_error != right_error) r.order_dependent = true;
    return r;
}

std::optional<Numeral> read_numeral(const std::string& written) {
    std::string text = written;
    bool negative = false;
    if (!text.empty() && text[0] == '-') {
        negative = true;
        text.erase(0, 1);
    }
    if (text.empty()) return std::nullopt;
    char suffix = 0;
    if (std::string("%&!#").find(text.back()) != std::string::npos) {
        suffix = text.back();
        text.pop_back();
    }
    if (text.size() > 2 && text[0] == '&' && std::toupper(text[1]) == 'H') {
        const uint64_t bits = std::stoull(text.substr(2), nullptr, 16);
        int64_t v;
        NumType t;
        if (suffix != '&' && bits <= 0xFFFF) {
            t = NumType::Integer;
            v = bits >= 0x8000 ? int64_t(bits) - 0x10000 : int64_t(bits);
        } else {
            t = NumType::Long;
            v = bits >= 0x80000000u ? int64_t(bits) - 0x100000000LL : int64_t(bits);
        }
        return Numeral{t, Exact(negative ? -v : v)};
    }
    const size_t exponent_at = text.find_first_of("EeDd");
    const std::string mantissa = text.substr(0, exponent_at);
    const bool d_exponent =
        exponent_at != std::string::npos && std::toupper(text[exponent_at]) == 'D';
    const bool plain = exponent_at == std::string::npos && mantissa.find('.') == std::string::npos;
    int significant = 0;
    for (char c : mantissa)
        if (std::isdigit(static_cast<unsigned char>(c)) && (significant > 0 || c != '0'))
            ++significant;

    auto signed_value = [&](const Exact& v) { return negative ? -v : v; };
    auto rounded = [&](const BinaryFormat& f) { return decimal_to_format(text, f); };
    if ((plain && suffix == 0) || suffix == '%' || suffix == '&') {
        const std::optional<Exact> exact = rounded(ExtendedFormat);
        if (!exact || !exact->is_integer()) return std::nullopt;
        const BigInt v = signed_value(*exact).to_integer();
        for (NumType t : {NumType::Integer, NumType::Long}) {
            if ((suffix == '%' && t != NumType::Integer) || (suffix == '&' && t != NumType::Long))
                continue;
            if (!(v < lowest(t)) && !(highest(t) < v)) return Numeral{t, Exact(v)};
        }
        if (suffix != 0) return std::nullopt;
    }
    bool single = suffix == '!' || (suffix == 0 && !plain && !d_exponent && significant <= 7);
    if (single) {
        const std::optional<Exact> v = rounded(SingleFormat);
        if (v) return Numeral{NumType::Single, signed_value(*v)};
        if (suffix == '!') return std::nullopt;
    }
    const std::optional<Exact> v = rounded(DoubleFormat);
    if (!v) return std::nullopt;
    return Numeral{NumType::Double, signed_value(*v)};
}

}  // namespace differential
