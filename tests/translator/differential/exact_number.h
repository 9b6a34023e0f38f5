// Exact binary fractions (m x 2^e) and the roundings of BASIC arithmetic on them: to the
// binary formats (SINGLE, DOUBLE and the extended intermediates), to integers, and to a
// number of decimal digits. Every rounding is to nearest with ties to even.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "tests/translator/differential/big_int.h"

namespace differential {

// mantissa x 2^exponent, kept with an odd mantissa (or zero with exponent 0), so equal
// values have equal fields.
class Exact {
public:
    Exact() = default;
    Exact(BigInt mantissa, int exponent = 0);  // NOLINT: integers are exact numbers

    const BigInt& mantissa() const { return mantissa_; }
    int exponent() const { return exponent_; }
    int sign() const { return mantissa_.sign(); }
    bool is_zero() const { return mantissa_.is_zero(); }
    bool is_integer() const { return exponent_ >= 0; }
    // Only for is_integer().
    BigInt to_integer() const { return mantissa_ << exponent_; }

    friend Exact operator+(const Exact& a, const Exact& b);
    friend Exact operator-(const Exact& a, const Exact& b);
    friend Exact operator*(const Exact& a, const Exact& b);
    Exact operator-() const { return Exact(-mantissa_, exponent_); }
    friend int compare(const Exact& a, const Exact& b);
    friend bool operator==(const Exact& a, const Exact& b) { return compare(a, b) == 0; }

    // Written out for messages: "-5 x 2^-3".
    std::string describe() const;

private:
    BigInt mantissa_;
    int exponent_ = 0;
};

// A binary floating-point format: `precision` significant bits, the smallest step of its
// subnormal numbers 2^min_step, and every finite value below 2^max_exponent.
struct BinaryFormat {
    int precision;
    int min_step;
    int max_exponent;
};

inline constexpr BinaryFormat SingleFormat{24, -149, 128};
inline constexpr BinaryFormat DoubleFormat{53, -1074, 1024};
// The x87 extended format of the intermediates: a 64-bit mantissa.
inline constexpr BinaryFormat ExtendedFormat{64, -16445, 16384};

// numerator / denominator x 2^scale (denominator > 0) rounded to `format`; nothing when the
// rounded value is beyond the format's range.
std::optional<Exact> round_to_format(const BigInt& numerator, const BigInt& denominator, int scale,
                                     const BinaryFormat& format);
std::optional<Exact> round_to_format(const Exact& x, const BinaryFormat& format);

// a / b rounded to `format`; b must not be zero.
std::optional<Exact> divide_to_format(const Exact& a, const Exact& b, const BinaryFormat& format);

// The nearest integer, ties to even.
BigInt round_to_integer(const Exact& x);
// Toward minus infinity, and toward zero.
BigInt floor_to_integer(const Exact& x);
BigInt truncate_to_integer(const Exact& x);

// A decimal numeral of BASIC's literal forms (digits, an optional point, an optional
// exponent after E or D) as an exact fraction rounded to `format`.
std::optional<Exact> decimal_to_format(std::string_view numeral, const BinaryFormat& format);

// The first `count` significant decimal digits of |x| (x not zero), rounded, and the decimal
// exponent of the first: 0.015625 to 3 digits is {"156", -2}.
struct DecimalDigits {
    std::string digits;
    int exponent;
};
DecimalDigits decimal_digits(const Exact& x, int count);

}  // namespace differential
