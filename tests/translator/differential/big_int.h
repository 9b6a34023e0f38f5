// Integers of any size, for the exact model of BASIC arithmetic: a DOUBLE's exact value
// needs up to 1074 fractional bits, and its exact decimal digits more than 700.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace differential {

class BigInt {
public:
    BigInt() = default;
    BigInt(int64_t value);  // NOLINT: integers convert where a BigInt is expected

    static BigInt power_of_two(int exponent);
    static BigInt power(int64_t base, int exponent);

    bool is_zero() const { return magnitude_.empty(); }
    int sign() const { return is_zero() ? 0 : negative_ ? -1 : 1; }
    bool is_odd() const { return !is_zero() && (magnitude_[0] & 1) != 0; }
    // Bits of the magnitude: 0 for zero, 1 for 1, 3 for 5.
    int bit_length() const;
    // Trailing zero bits of the magnitude (0 for zero).
    int trailing_zero_bits() const;
    BigInt abs() const;
    bool fits_int64() const;
    int64_t to_int64() const;  // only when fits_int64()
    std::string to_decimal() const;

    BigInt operator-() const;
    friend BigInt operator+(const BigInt& a, const BigInt& b);
    friend BigInt operator-(const BigInt& a, const BigInt& b);
    friend BigInt operator*(const BigInt& a, const BigInt& b);
    // Shifts of the magnitude; the sign stays.
    BigInt operator<<(int bits) const;
    BigInt operator>>(int bits) const;

    // Quotient truncated toward zero; the remainder takes the dividend's sign.
    static void divide(const BigInt& dividend, const BigInt& divisor, BigInt& quotient,
                       BigInt& remainder);

    friend int compare(const BigInt& a, const BigInt& b);
    friend bool operator==(const BigInt& a, const BigInt& b) { return compare(a, b) == 0; }
    friend bool operator<(const BigInt& a, const BigInt& b) { return compare(a, b) < 0; }

private:
    using Limbs = std::vector<uint32_t>;  // least significant first, no leading zeros

    static int compare_magnitudes(const Limbs& a, const Limbs& b);
    static Limbs add_magnitudes(const Limbs& a, const Limbs& b);
    static Limbs subtract_magnitudes(const Limbs& a, const Limbs& b);  // a >= b
    static void divide_magnitudes(const Limbs& n, const Limbs& d, Limbs& q, Limbs& r);
    static void trim(Limbs& limbs);
    static BigInt make(bool negative, Limbs magnitude);

    bool negative_ = false;
    Limbs magnitude_;
};

}  // namespace differential
