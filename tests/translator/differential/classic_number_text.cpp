// Number-to-text from exact decimal digits. Each step follows the classic conversion:
// format in scientific notation, count the significant digits, then choose fixed or
// exponent notation by the decimal exponent.
#include "tests/translator/differential/classic_number_text.h"

namespace differential {

namespace {

struct TextRule {
    int digits;       // significant digits of the scientific form
    int fixed_below;  // fixed notation needs exponent < fixed_below ...
    int fixed_over;   // ... and exponent - count > -fixed_over
    char exponent_letter;
};

constexpr TextRule SingleRule{7, 7, 9, 'E'};
constexpr TextRule DoubleRule{16, 16, 18, 'D'};

// |x| rounded to `decimals` places, written with a point when decimals > 0.
std::string fixed_digits(const Exact& x, int decimals) {
    const Exact scaled = x * Exact(BigInt::power(10, decimals));
    const std::string q = round_to_integer(scaled).abs().to_decimal();
    if (decimals == 0) return q;
    const std::string padded =
        std::string(size_t(std::max(0, decimals + 1 - int(q.size()))), '0') + q;
    return padded.substr(0, padded.size() - size_t(decimals)) + "." +
           padded.substr(padded.size() - size_t(decimals));
}

std::string float_text(const Exact& x, const TextRule& rule) {
    if (x.is_zero()) return " 0";
    const std::string sign = x.sign() < 0 ? "-" : " ";
    DecimalDigits d = decimal_digits(x, rule.digits);
    // The DOUBLE form ends on a 9: take the digits one place shorter, and a 0 for the last.
    if (rule.digits == 16 && d.digits.back() == '9') {
        d = decimal_digits(x, 15);
        d.digits += '0';
    }
    int count = rule.digits;
    while (count > 1 && d.digits[size_t(count - 1)] == '0') --count;
    const int e = d.exponent;
    if (e < rule.fixed_below && e - count > -rule.fixed_over) {
        std::string text = sign + fixed_digits(x, std::max(0, count - e - 1));
        if (text[1] == '0') text.erase(1, 1);  // below 1 in magnitude: no 0 before the point
        return text;
    }
    std::string text = sign + d.digits.substr(0, 1);
    if (count > 1) text += "." + d.digits.substr(1, size_t(count - 1));
    const int magnitude = e < 0 ? -e : e;
    std::string exponent = std::to_string(magnitude);
    if (exponent.size() < 2) exponent = "0" + exponent;
    return text + rule.exponent_letter + (e < 0 ? "-" : "+") + exponent;
}

}  // namespace

std::string integer_text(const BigInt& value) {
    return (value.sign() < 0 ? "-" : " ") + value.abs().to_decimal();
}

std::string single_text(const Exact& value) {
    return float_text(value, SingleRule);
}

std::string double_text(const Exact& value) {
    return float_text(value, DoubleRule);
}

}  // namespace differential
