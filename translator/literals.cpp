// Typing numeric literals.
#include "translator/literals.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace basc {

namespace {

// Every other LONG value is spelled by std::to_string; -2147483648 would be unary minus applied to
// a literal too large for int.
std::string integer_cpp(int64_t v) {
    // The most negative LONG has no C++ literal of type int.
    if (v == INT32_MIN) return "(-2147483647 - 1)";
    return std::to_string(v);
}

NumberLiteral integer_literal(Type type, int64_t v) {
    return NumberLiteral{type, integer_cpp(v), ""};
}

// An invalid result is Type::None with an empty spelling, carrying the message the caller reports.
NumberLiteral invalid(std::string problem) {
    return NumberLiteral{Type::None, "", std::move(problem)};
}

// text still begins with '&', so index 1 is H for hex, O for octal, or else the first octal digit,
// as in &17. For example, &HFFFF is 65535 and fits 16 bits, so it becomes INTEGER -1; &H10000
// becomes LONG 65536; &HFFFFFFFF becomes LONG -1.
NumberLiteral radix_literal(std::string_view text, bool negative) {
    size_t i = 1;
    int base = 8;
    if (i < text.size() && text[i] == 'H') {
        base = 16;
        ++i;
    } else if (i < text.size() && text[i] == 'O') {
        ++i;
    }
    char suffix = 0;
    if (!text.empty() && (text.back() == '%' || text.back() == '&')) {
        suffix = text.back();
        text.remove_suffix(1);
    }
    uint64_t v = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        // Letters count from A as 10, so G in a hex number gives 16 and is rejected. A character
        // below '0' gives a negative digit and is rejected too.
        const int digit = c <= '9' ? c - '0' : c - 'A' + 10;
        if (digit < 0 || digit >= base)
            return invalid("'" + std::string(1, c) + "' is not a digit of this number");
        v = v * uint64_t(base) + uint64_t(digit);
        // Checking after every digit keeps v below 2^32 before the next multiply, so the uint64_t
        // cannot wrap.
        if (v > 0xFFFFFFFFu) return invalid("number too large for a LONG");
    }
    if (suffix == '%' && v > 0xFFFF) return invalid("number too large for an INTEGER");
    int64_t value;
    Type type;
    // Without the & suffix and within 16 bits the number is INTEGER; otherwise it is LONG. The
    // casts read the bits as two's complement.
    if (suffix != '&' && v <= 0xFFFF) {
        type = Type::Integer;
        value = int16_t(uint16_t(v));
    } else {
        type = Type::Long;
        value = int32_t(uint32_t(v));
    }
    // Negating can leave the type's range. -&H8000 is INTEGER -32768, negated to 32768, so it
    // becomes LONG. A LONG -2147483648 negates to 2147483648, which is rejected.
    if (negative) {
        value = -value;
        if (type == Type::Integer && value > INT16_MAX) type = Type::Long;
        if (value > INT32_MAX) return invalid("number too large for a LONG");
    }
    return integer_literal(type, value);
}

// Significant digits of the mantissa: leading zeros (before or after the point) do not count.
int significant_digits(std::string_view mantissa) {
    int count = 0;
    bool started = false;
    for (char c : mantissa) {
        if (c < '0' || c > '9') continue;
        if (c != '0') started = true;
        if (started) ++count;
    }
    return count;
}

// Tells a mantissa written as zero apart from one whose value underflows to zero in float_cpp.
bool has_nonzero_digit(std::string_view mantissa) {
    for (char c : mantissa)
        if (c >= '1' && c <= '9') return true;
    return false;
}

// The C++ spelling of a floating literal: the text itself when the compiler reads the
// same value from it, in a form C++ accepts; the shortest exact form otherwise.
std::string float_cpp(const std::string& c_text, bool single, bool nonzero_digits) {
    // The value is parsed in the target precision, so a SINGLE is judged as a float reads it. For
    // example, 1.0E-50 as a SINGLE reads as 0 and is written 0.0f.
    const double value = single ? double(std::strtof(c_text.c_str(), nullptr))
                                : std::strtod(c_text.c_str(), nullptr);
    const char* tail = single ? "f" : "";
    if (value == 0 && nonzero_digits) return std::string("0.0") + tail;  // below the type's range
    return c_text + tail;
}

}  // namespace

NumberLiteral analyze_number(std::string_view text) {
    bool negative = false;
    // The minus is set aside here and put back in front of both the C text and the written form.
    if (!text.empty() && text[0] == '-') {
        negative = true;
        text.remove_prefix(1);
    }
    if (!text.empty() && text[0] == '&') return radix_literal(text, negative);

    char suffix = 0;
    // The suffix is removed before the exponent search, so a # or ! never reaches strtold.
    if (!text.empty() && std::string_view("%&!#").find(text.back()) != std::string_view::npos) {
        suffix = text.back();
        text.remove_suffix(1);
    }
    // Because the lexer gives upper case, E or D marks the exponent, and a D exponent also rules
    // out SINGLE.
    const size_t exponent_at = text.find_first_of("ED");
    const std::string_view mantissa = text.substr(0, exponent_at);
    const bool d_exponent = exponent_at != std::string_view::npos && text[exponent_at] == 'D';
    const bool plain_integer =
        exponent_at == std::string_view::npos && mantissa.find('.') == std::string_view::npos;

    // A C-readable form: the sign, a digit before and after the point, E as the exponent.
    std::string c_text = negative ? "-" : "";
    // Normalising turns .5 into 0.5, 5. into 5.0 and 5 into 5.0, and the exponent makes 1D3 into
    // 1.0e3; an empty mantissa becomes 0.0.
    std::string m(mantissa);
    if (m.empty() || m[0] == '.') m = "0" + m;
    if (m.back() == '.') m += "0";
    if (m.find('.') == std::string::npos) m += ".0";
    c_text += m;
    if (exponent_at != std::string_view::npos)
        c_text += "e" + std::string(text.substr(exponent_at + 1));

    // A long double holds every LONG value exactly, so the whole-number and range checks below
    // compare without rounding.
    const long double value = std::strtold(c_text.c_str(), nullptr);
    const std::string written =
        (negative ? "-" : "") + std::string(text) + (suffix ? std::string(1, suffix) : "");

    // With % or & the value must be whole and in range: 2.5% is not whole, 40000% is too large for
    // an INTEGER, and 40000& is LONG 40000.
    if (suffix == '%' || suffix == '&') {
        const bool integer_type = suffix == '%';
        const long double low = integer_type ? INT16_MIN : INT32_MIN;
        const long double high = integer_type ? INT16_MAX : INT32_MAX;
        if (value != std::floor(value)) return invalid(written + " is not a whole number");
        if (value < low || value > high)
            return invalid(std::string("number too large for ") +
                           (integer_type ? "an INTEGER" : "a LONG"));
        return integer_literal(integer_type ? Type::Integer : Type::Long, int64_t(value));
    }
    // Unsuffixed digits: 32767 is INTEGER and 32768 is LONG. 2147483648 falls through to DOUBLE,
    // because plain_integer keeps single false.
    if (suffix == 0 && plain_integer) {
        if (value <= INT16_MAX && value >= INT16_MIN)
            return integer_literal(Type::Integer, int64_t(value));
        if (value <= INT32_MAX && value >= INT32_MIN)
            return integer_literal(Type::Long, int64_t(value));
    }
    const bool nonzero = has_nonzero_digit(mantissa);
    // An unsuffixed SINGLE needs a point or E and at most seven significant digits, so 1.5 is
    // SINGLE while 1.23456789 and 1D0 are DOUBLE.
    bool single = suffix == '!' || (suffix == 0 && !plain_integer && !d_exponent &&
                                    significant_digits(mantissa) <= 7);
    // 1E40 overflows a float, so it quietly becomes DOUBLE; 1E40! is an error; 1E400 overflows
    // both types and fails at the DOUBLE check.
    if (single && !std::isfinite(std::strtof(c_text.c_str(), nullptr))) {
        if (suffix == '!') return invalid("number too large for a SINGLE");
        single = false;  // beyond SINGLE's range the literal is a DOUBLE
    }
    if (!single && !std::isfinite(std::strtod(c_text.c_str(), nullptr)))
        return invalid("number too large for a DOUBLE");
    return NumberLiteral{single ? Type::Single : Type::Double, float_cpp(c_text, single, nonzero),
                         ""};
}

}  // namespace basc
