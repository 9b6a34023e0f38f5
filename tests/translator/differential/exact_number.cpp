// Exact binary fractions and their roundings, in BigInt arithmetic only: nothing here uses
// the machine's floating point, so the model cannot share a fault with the code it checks.
#include "tests/translator/differential/exact_number.h"

#include <algorithm>
#include <cctype>

namespace differential {

// Normalises by moving every trailing zero bit of the mantissa into the exponent. Example:
// Exact(12, -3) has two trailing zeros and becomes 3 x 2^-1.
Exact::Exact(BigInt mantissa, int exponent) : mantissa_(std::move(mantissa)), exponent_(exponent) {
    // Zero has no odd mantissa, so its exponent is pinned to 0 and every zero has the same fields.
    if (mantissa_.is_zero()) {
        exponent_ = 0;
        return;
    }
    const int zeros = mantissa_.trailing_zero_bits();
    mantissa_ = mantissa_ >> zeros;
    exponent_ += zeros;
}

// Aligns both operands on the smaller exponent by shifting the other mantissa left, so the integer
// sum is exact; the constructor then renormalises. Example: 3 x 2^1 + 1 x 2^-1 aligns at -1 as 12
// + 1, giving 13 x 2^-1.
Exact operator+(const Exact& a, const Exact& b) {
    // A zero operand's exponent 0 would otherwise join the alignment and shift the other mantissa
    // for nothing.
    if (a.is_zero()) return b;
    if (b.is_zero()) return a;
    const int e = std::min(a.exponent_, b.exponent_);
    return Exact((a.mantissa_ << (a.exponent_ - e)) + (b.mantissa_ << (b.exponent_ - e)), e);
}

Exact operator-(const Exact& a, const Exact& b) {
    return a + (-b);
}

// Mantissas multiply and exponents add; two odd mantissas give an odd product, so only a zero
// factor leaves the constructor anything to normalise.
Exact operator*(const Exact& a, const Exact& b) {
    return Exact(a.mantissa_ * b.mantissa_, a.exponent_ + b.exponent_);
}

// The sign of the exact difference, so no rounding can make unequal values compare equal.
int compare(const Exact& a, const Exact& b) {
    return (a - b).sign();
}

std::string Exact::describe() const {
    return mantissa_.to_decimal() + " x 2^" + std::to_string(exponent_);
}

namespace {

// |numerator| / denominator x 2^scale as a fraction n / d with whole-number parts.
struct Fraction {
    BigInt n;
    BigInt d;
};

// Puts the power of two on whichever side keeps both parts whole. Example: 3 / 5 at scale -2 gives
// 3 / 20.
Fraction scaled(const BigInt& magnitude, const BigInt& denominator, int scale) {
    if (scale >= 0) return {magnitude << scale, denominator};
    return {magnitude, denominator << -scale};
}

// The quotient rounded to nearest, ties to even.
BigInt rounded_quotient(const Fraction& f) {
    BigInt q, r;
    BigInt::divide(f.n, f.d, q, r);
    // Twice the remainder against the divisor: above half rounds up, and exactly half rounds up
    // only from an odd q. Example: 5 / 2 gives q 2, r 1, a tie on an even q, so 2; 7 / 2 gives 3,
    // a tie on an odd q, so 4.
    const int c = compare(r << 1, f.d);
    if (c > 0 || (c == 0 && q.is_odd())) q = q + BigInt(1);
    return q;
}

}  // namespace

std::optional<Exact> round_to_format(const BigInt& numerator, const BigInt& denominator, int scale,
                                     const BinaryFormat& format) {
    if (numerator.is_zero()) return Exact();
    // Rounds the magnitude and restores the sign at the end, so rounding is symmetric about zero.
    const BigInt a = numerator.abs();
    // 2^(e-1) <= value < 2^e, with e one of two neighbours of the bit lengths' difference.
    int e = a.bit_length() - denominator.bit_length() + scale;
    // The estimate is the lower neighbour or already right; if value / 2^e >= 1, e moves up one.
    // Example: 5 / 1 at scale 0 gives e = 3 - 1 = 2; 5 / 4 >= 1, so e = 3 and 4 <= 5 < 8.
    const Fraction at_e = scaled(a, denominator, scale - e);
    if (compare(at_e.n, at_e.d) >= 0) ++e;
    // The weight of the last kept bit: precision bits below the top, never finer than the
    // subnormal step. Example: SINGLE with e = 3 gives max(3 - 24, -149) = -21.
    const int step = std::max(e - format.precision, format.min_step);
    const BigInt q = rounded_quotient(scaled(a, denominator, scale - step));
    // A q of k bits times 2^step lies in [2^(k-1+step), 2^(k+step)), so a carry from rounding up
    // that lengthens q is seen here too.
    if (q.bit_length() + step > format.max_exponent) return std::nullopt;
    return Exact(numerator.sign() < 0 ? -q : q, step);
}

std::optional<Exact> round_to_format(const Exact& x, const BinaryFormat& format) {
    // An Exact is m / 1 x 2^e, so it takes the fraction path with denominator 1.
    return round_to_format(x.mantissa(), BigInt(1), x.exponent(), format);
}

std::optional<Exact> divide_to_format(const Exact& a, const Exact& b, const BinaryFormat& format) {
    // The denominator must be positive, so b's sign moves onto the numerator, and (m_a x 2^e_a) /
    // (m_b x 2^e_b) becomes (m_a / m_b) x 2^(e_a - e_b).
    const BigInt n = b.sign() < 0 ? -a.mantissa() : a.mantissa();
    return round_to_format(n, b.mantissa().abs(), a.exponent() - b.exponent(), format);
}

BigInt round_to_integer(const Exact& x) {
    if (x.is_integer()) return x.to_integer();
    // A negative exponent puts 2^-exponent in the denominator. Example: -2.5 is -5 x 2^-1, whose
    // magnitude 5 / 2 ties to 2, giving -2.
    const BigInt q = rounded_quotient(scaled(x.mantissa().abs(), BigInt(1), x.exponent()));
    return x.sign() < 0 ? -q : q;
}

// Example: -2.5 is -5 x 2^-1, and dropping its one fraction bit gives -2, toward zero.
BigInt truncate_to_integer(const Exact& x) {
    if (x.is_integer()) return x.to_integer();
    return x.mantissa() >> -x.exponent();  // the shift works on the magnitude
}

BigInt floor_to_integer(const Exact& x) {
    const BigInt t = truncate_to_integer(x);
    // Truncation moved a negative non-integer toward zero, so one less is the floor: -2.5
    // truncates to -2 and floors to -3.
    if (x.sign() < 0 && !x.is_integer()) return t - BigInt(1);
    return t;
}

// Every digit, before or after the point, goes into one integer; each fraction digit lowers the
// power of ten, and the written exponent adds to it. Example: "1.25E1" gives 125 with exponent -2
// + 1 = -1.
std::optional<Exact> decimal_to_format(std::string_view numeral, const BinaryFormat& format) {
    BigInt digits;
    int decimal_exponent = 0;
    bool after_point = false;
    size_t i = 0;
    for (; i < numeral.size(); ++i) {
        const char c = numeral[i];
        if (c == '.') {
            after_point = true;
        } else if (std::isdigit(static_cast<unsigned char>(c))) {
            digits = digits * BigInt(10) + BigInt(c - '0');
            if (after_point) --decimal_exponent;
        } else {
            break;
        }
    }
    // Anything after the digits but an E or D exponent letter makes the numeral unreadable.
    if (i < numeral.size() && std::toupper(static_cast<unsigned char>(numeral[i])) != 'E' &&
        std::toupper(static_cast<unsigned char>(numeral[i])) != 'D')
        return std::nullopt;
    if (i < numeral.size()) {
        ++i;
        int sign = 1;
        if (i < numeral.size() && (numeral[i] == '+' || numeral[i] == '-'))
            sign = numeral[i++] == '-' ? -1 : 1;
        int written = 0;
        for (; i < numeral.size() && std::isdigit(static_cast<unsigned char>(numeral[i])); ++i)
            written = written * 10 + (numeral[i] - '0');
        decimal_exponent += sign * written;
    }
    // With a non-negative power of ten the value is whole; otherwise the power goes into the
    // denominator, so nothing is rounded before round_to_format.
    if (decimal_exponent >= 0)
        return round_to_format(digits * BigInt::power(10, decimal_exponent), BigInt(1), 0, format);
    return round_to_format(digits, BigInt::power(10, -decimal_exponent), 0, format);
}

DecimalDigits decimal_digits(const Exact& x, int count) {
    const BigInt a = x.mantissa().abs();
    const Fraction value = scaled(a, BigInt(1), x.exponent());
    // log10(2) is about 0.30103: a guess at the decimal exponent, then corrected exactly.
    int e10 = int((a.bit_length() - 1 + x.exponent()) * 0.30103) - 1;
    // Compares the value with 10^p exactly. The two loops below walk e10 until 10^e10 <= value <
    // 10^(e10+1), so the float estimate only sets their start.
    auto at_least_power = [&](int p) {  // value >= 10^p
        if (p >= 0) return compare(value.n, value.d * BigInt::power(10, p)) >= 0;
        return compare(value.n * BigInt::power(10, -p), value.d) >= 0;
    };
    while (!at_least_power(e10)) --e10;
    while (at_least_power(e10 + 1)) ++e10;
    // Scales by 10^shift so the integer part has count digits. Example: 0.015625 to 3 digits gives
    // e10 = -2 and shift 4; 156.25 rounds to 156.
    const int shift = count - 1 - e10;
    Fraction digits_fraction = value;
    if (shift >= 0)
        digits_fraction.n = digits_fraction.n * BigInt::power(10, shift);
    else
        digits_fraction.d = digits_fraction.d * BigInt::power(10, -shift);
    BigInt q = rounded_quotient(digits_fraction);
    if (q == BigInt::power(10, count)) {  // 9.99... rounded up to the next power of ten
        // Example: 9.996 to 3 digits rounds to 1000, which becomes 100 with e10 raised from 0 to
        // 1.
        q = BigInt::power(10, count - 1);
        ++e10;
    }
    return {q.to_decimal(), e10};
}

}  // namespace differential
