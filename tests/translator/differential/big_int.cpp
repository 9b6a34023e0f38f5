// Sign and magnitude in 32-bit limbs; long division after Knuth's algorithm D.
#include "tests/translator/differential/big_int.h"

#include <algorithm>
#include <bit>
#include <cassert>

namespace differential {

// Stores the magnitude low limb first, so 2^32 + 5 pushes 5 and then 1. Zero leaves the limb
// vector empty and the sign false.
BigInt::BigInt(int64_t value) {
    negative_ = value < 0;
    // Through unsigned arithmetic, so that INT64_MIN has a magnitude too.
    uint64_t m = negative_ ? 0 - uint64_t(value) : uint64_t(value);
    while (m != 0) {
        magnitude_.push_back(uint32_t(m));
        m >>= 32;
    }
}

// Canonicalises a result by dropping high zero limbs, so the limb count reflects the size of the
// value, and by making zero never negative. compare_magnitudes relies on this, because it orders
// values by limb count first.
BigInt BigInt::make(bool negative, Limbs magnitude) {
    BigInt r;
    trim(magnitude);
    r.magnitude_ = std::move(magnitude);
    r.negative_ = negative && !r.magnitude_.empty();
    return r;
}

void BigInt::trim(Limbs& limbs) {
    while (!limbs.empty() && limbs.back() == 0) limbs.pop_back();
}

BigInt BigInt::power_of_two(int exponent) {
    return BigInt(1) << exponent;
}

// Square-and-multiply over the exponent's bits. For exponent 5 (binary 101), result picks up
// base^1 and then base^4, giving base^5. An exponent of zero or below returns 1. The last squaring
// is skipped because nothing would use it.
BigInt BigInt::power(int64_t base, int exponent) {
    BigInt result(1);
    BigInt square(base);
    for (int e = exponent; e > 0; e >>= 1) {
        if (e & 1) result = result * square;
        if (e > 1) square = square * square;
    }
    return result;
}

int BigInt::bit_length() const {
    if (is_zero()) return 0;
    // Example: limbs {0, 1} hold 2^32 and give 1*32 + 1 = 33 bits.
    return int(magnitude_.size() - 1) * 32 + std::bit_width(magnitude_.back());
}

int BigInt::trailing_zero_bits() const {
    for (size_t i = 0; i < magnitude_.size(); ++i)
        if (magnitude_[i] != 0) return int(i) * 32 + std::countr_zero(magnitude_[i]);
    // Zero has no set bit and reports 0.
    return 0;
}

BigInt BigInt::abs() const {
    return make(false, magnitude_);
}

bool BigInt::fits_int64() const {
    // The check uses the magnitude, so either sign fits when the magnitude is below 2^63.
    if (bit_length() < 64) return true;
    // Only -2^63 has 64 bits and fits.
    return negative_ && bit_length() == 64 && trailing_zero_bits() == 63;
}

int64_t BigInt::to_int64() const {
    uint64_t m = 0;
    // Assembles at most the low two limbs, high limb first. Any higher limbs are ignored, so the
    // result matches the value only when fits_int64 holds.
    for (size_t i = std::min<size_t>(magnitude_.size(), 2); i-- > 0;) m = (m << 32) | magnitude_[i];
    // Negating in unsigned arithmetic maps a magnitude of 2^63 onto INT64_MIN.
    return negative_ ? int64_t(0 - m) : int64_t(m);
}

std::string BigInt::to_decimal() const {
    if (is_zero()) return "0";
    std::string digits;
    Limbs rest = magnitude_;
    // Nine decimal digits at a time: 10^9 fits a limb.
    while (!rest.empty()) {
        uint64_t carry = 0;
        // Divides rest by 10^9 in place, from the top limb down. The final carry is the remainder,
        // which holds the next nine digits, least significant first. Since carry < 10^9, cur fits
        // in 64 bits.
        for (size_t i = rest.size(); i-- > 0;) {
            const uint64_t cur = (carry << 32) | rest[i];
            rest[i] = uint32_t(cur / 1000000000);
            carry = cur % 1000000000;
        }
        trim(rest);
        // Passes that still leave a value emit all nine digits, inner zeros included. The last
        // pass stops once nothing is left, so there are no leading zeros. Example: 10^9 first
        // yields rest {1} and carry 0, which gives nine zeros, then carry 1, which gives the final
        // "1".
        for (int k = 0; k < 9; ++k) {
            digits.push_back(char('0' + carry % 10));
            carry /= 10;
            if (rest.empty() && carry == 0) break;
        }
    }
    // The digits are collected in reverse, so the sign pushed last ends up first.
    if (negative_) digits.push_back('-');
    std::reverse(digits.begin(), digits.end());
    return digits;
}

BigInt BigInt::operator-() const {
    return make(!negative_, magnitude_);
}

int BigInt::compare_magnitudes(const Limbs& a, const Limbs& b) {
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    for (size_t i = a.size(); i-- > 0;)
        if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
    return 0;
}

BigInt::Limbs BigInt::add_magnitudes(const Limbs& a, const Limbs& b) {
    // Reserves one extra limb for a final carry; trim removes it when the carry is zero.
    Limbs r(std::max(a.size(), b.size()) + 1, 0);
    uint64_t carry = 0;
    for (size_t i = 0; i + 1 < r.size(); ++i) {
        // At most 2*(2^32-1)+1, which fits in 64 bits.
        const uint64_t sum = carry + (i < a.size() ? a[i] : 0) + uint64_t(i < b.size() ? b[i] : 0);
        r[i] = uint32_t(sum);
        carry = sum >> 32;
    }
    r.back() = uint32_t(carry);
    trim(r);
    return r;
}

BigInt::Limbs BigInt::subtract_magnitudes(const Limbs& a, const Limbs& b) {
    // Requires |a| >= |b|, which the assert on the final borrow checks.
    Limbs r(a.size(), 0);
    int64_t borrow = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        int64_t d = int64_t(a[i]) - borrow - (i < b.size() ? int64_t(b[i]) : 0);
        borrow = d < 0 ? 1 : 0;
        // A negative limb difference borrows one base (2^32) from the next limb.
        if (d < 0) d += int64_t(1) << 32;
        r[i] = uint32_t(d);
    }
    assert(borrow == 0);
    trim(r);
    return r;
}

BigInt operator+(const BigInt& a, const BigInt& b) {
    // Equal signs add the magnitudes. Otherwise the smaller magnitude is subtracted from the
    // larger, and the result takes the sign of the larger.
    if (a.negative_ == b.negative_)
        return BigInt::make(a.negative_, BigInt::add_magnitudes(a.magnitude_, b.magnitude_));
    const int c = BigInt::compare_magnitudes(a.magnitude_, b.magnitude_);
    // Opposite signs with equal magnitudes cancel to a non-negative zero.
    if (c == 0) return BigInt();
    if (c > 0)
        return BigInt::make(a.negative_, BigInt::subtract_magnitudes(a.magnitude_, b.magnitude_));
    return BigInt::make(b.negative_, BigInt::subtract_magnitudes(b.magnitude_, a.magnitude_));
}

BigInt operator-(const BigInt& a, const BigInt& b) {
    return a + (-b);
}

BigInt operator*(const BigInt& a, const BigInt& b) {
    if (a.is_zero() || b.is_zero()) return BigInt();
    // Schoolbook multiplication. The product never needs more limbs than a and b together.
    BigInt::Limbs r(a.magnitude_.size() + b.magnitude_.size(), 0);
    for (size_t i = 0; i < a.magnitude_.size(); ++i) {
        uint64_t carry = 0;
        for (size_t j = 0; j < b.magnitude_.size(); ++j) {
            // The largest value is (2^32-1)^2 + 2*(2^32-1) = 2^64-1, so cur cannot overflow.
            const uint64_t cur = uint64_t(a.magnitude_[i]) * b.magnitude_[j] + r[i + j] + carry;
            r[i + j] = uint32_t(cur);
            carry = cur >> 32;
        }
        // Earlier rows wrote only up to r[i-1+size], so this limb is still zero and can be
        // assigned.
        r[i + b.magnitude_.size()] = uint32_t(carry);
    }
    return BigInt::make(a.negative_ != b.negative_, std::move(r));
}

BigInt BigInt::operator<<(int bits) const {
    if (is_zero() || bits == 0) return *this;
    if (bits < 0) return *this >> -bits;
    const size_t limbs = size_t(bits / 32);
    const int shift = bits % 32;
    // Example: bits=40 gives limbs=1 and shift=8. The extra limb catches the bits pushed out of
    // the top limb.
    Limbs r(magnitude_.size() + limbs + 1, 0);
    for (size_t i = 0; i < magnitude_.size(); ++i) {
        const uint64_t v = uint64_t(magnitude_[i]) << shift;
        r[i + limbs] |= uint32_t(v);
        r[i + limbs + 1] |= uint32_t(v >> 32);
    }
    return make(negative_, std::move(r));
}

BigInt BigInt::operator>>(int bits) const {
    // Shifts the magnitude only, so negative values round toward zero: -5 >> 1 gives -2.
    if (bits < 0) return *this << -bits;
    const size_t limbs = size_t(bits / 32);
    const int shift = bits % 32;
    if (limbs >= magnitude_.size()) return BigInt();
    Limbs r(magnitude_.size() - limbs, 0);
    for (size_t i = 0; i < r.size(); ++i) {
        uint64_t v = magnitude_[i + limbs] >> shift;
        // With shift 0 no bits cross between limbs, and the top limb has no higher neighbour to
        // borrow bits from.
        if (shift != 0 && i + limbs + 1 < magnitude_.size())
            v |= uint64_t(magnitude_[i + limbs + 1]) << (32 - shift);
        r[i] = uint32_t(v);
    }
    return make(negative_, std::move(r));
}

void BigInt::divide_magnitudes(const Limbs& n, const Limbs& d, Limbs& q, Limbs& r) {
    assert(!d.empty());
    // A dividend smaller than the divisor gives a zero quotient and the dividend as the remainder.
    if (compare_magnitudes(n, d) < 0) {
        q.clear();
        r = n;
        return;
    }
    // Short division, high limb first. rest < d[0] keeps cur within 64 bits.
    if (d.size() == 1) {
        q.assign(n.size(), 0);
        uint64_t rest = 0;
        for (size_t i = n.size(); i-- > 0;) {
            const uint64_t cur = (rest << 32) | n[i];
            q[i] = uint32_t(cur / d[0]);
            rest = cur % d[0];
        }
        trim(q);
        r = rest == 0 ? Limbs{} : Limbs{uint32_t(rest)};
        return;
    }
    // Normalise so the divisor's top limb has its high bit set; then each estimated quotient
    // limb is at most two too large.
    const int shift = std::countl_zero(d.back());
    const BigInt un_big = make(false, n) << shift;
    const BigInt vn_big = make(false, d) << shift;
    Limbs u = un_big.magnitude_;
    const Limbs& v = vn_big.magnitude_;
    // The extra zero limb guarantees u[j+vs] exists for the highest j, even when the shift did not
    // grow the dividend.
    u.push_back(0);
    const size_t vs = v.size();
    const size_t m = u.size() - vs - 1;
    q.assign(m + 1, 0);
    const uint64_t base = uint64_t(1) << 32;
    for (size_t j = m + 1; j-- > 0;) {
        // Estimates the quotient limb from the top two limbs of the current window divided by the
        // divisor's top limb.
        const uint64_t top = (uint64_t(u[j + vs]) << 32) | u[j + vs - 1];
        uint64_t qhat = top / v[vs - 1];
        uint64_t rhat = top % v[vs - 1];
        // Refines the estimate with the divisor's second limb. Once rhat reaches the base, the
        // test can no longer hold, so the loop ends.
        while (qhat >= base || qhat * v[vs - 2] > ((rhat << 32) | u[j + vs - 2])) {
            --qhat;
            rhat += v[vs - 1];
            if (rhat >= base) break;
        }
        // u[j .. j+vs] -= qhat * v
        int64_t borrow = 0;
        uint64_t carry = 0;
        // Multiply and subtract in one pass: carry holds the high half of qhat*v[i], and borrow
        // the pending one from the subtraction.
        for (size_t i = 0; i < vs; ++i) {
            const uint64_t p = qhat * v[i] + carry;
            carry = p >> 32;
            const int64_t t = int64_t(u[i + j]) - borrow - int64_t(uint32_t(p));
            u[i + j] = uint32_t(t);
            borrow = t < 0 ? 1 : 0;
        }
        const int64_t t = int64_t(u[j + vs]) - borrow - int64_t(carry);
        u[j + vs] = uint32_t(t);
        // A negative top limb means the window went below zero.
        if (t < 0) {
            // qhat was one too large: add the divisor back.
            --qhat;
            uint64_t c = 0;
            for (size_t i = 0; i < vs; ++i) {
                const uint64_t s = uint64_t(u[i + j]) + v[i] + c;
                u[i + j] = uint32_t(s);
                c = s >> 32;
            }
            // The carry out of the top limb is dropped because it cancels the earlier borrow.
            u[j + vs] = uint32_t(uint64_t(u[j + vs]) + c);
        }
        q[j] = uint32_t(qhat);
    }
    trim(q);
    // The remainder sits in the low vs limbs; shifting right undoes the normalisation.
    u.resize(vs);
    r = (make(false, u) >> shift).magnitude_;
}

void BigInt::divide(const BigInt& dividend, const BigInt& divisor, BigInt& quotient,
                    BigInt& remainder) {
    Limbs q, r;
    divide_magnitudes(dividend.magnitude_, divisor.magnitude_, q, r);
    // The quotient truncates toward zero and the remainder takes the dividend's sign: -7 divided
    // by 2 gives -3 remainder -1.
    quotient = make(dividend.negative_ != divisor.negative_, std::move(q));
    remainder = make(dividend.negative_, std::move(r));
}

int compare(const BigInt& a, const BigInt& b) {
    // Differing sign() values decide the order directly. Equal signs compare magnitudes, with the
    // result reversed for negatives: -5 < -3 because 5 > 3.
    if (a.sign() != b.sign()) return a.sign() < b.sign() ? -1 : 1;
    const int c = BigInt::compare_magnitudes(a.magnitude_, b.magnitude_);
    return a.negative_ ? -c : c;
}

}  // namespace differential
