// INPUT's field rules: every keystroke re-checks the line, so each rule accepts the
// unfinished forms a user passes through (a lone minus, a trailing point or exponent
// letter) and refuses anything that could not become a value of the target's type.
#include "console/input_fields.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "values/number_scan.h"

namespace console {

namespace {

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

FieldValue invalid() {
    return FieldValue{};
}

FieldValue integer_value(uint64_t bits) {
    FieldValue v;
    v.valid = true;
    v.kind = FieldValue::Kind::Integer;
    v.integer = bits;
    return v;
}

// Decimal digits after an optional minus, without leading zeros. Sets `negative` and
// `digits`; false when the form is wrong (a minus on an unsigned type included).
bool split_decimal(std::string_view field, bool is_unsigned, bool& negative,
                   std::string_view& digits) {
    negative = !field.empty() && field[0] == '-';
    if (negative && is_unsigned) return false;
    digits = field.substr(negative ? 1 : 0);
    if (digits.size() > 1 && digits[0] == '0') return false;
    for (char c : digits)
        if (!is_digit(c)) return false;
    return true;
}

// Integers of 1 to 63 bits: the limits come from the mask 2^size - 1.
FieldValue validate_masked_integer(std::string_view field, uint32_t size, bool is_unsigned) {
    const uint64_t mask = (uint64_t(1) << size) - 1;
    const RadixPrefix prefix = parse_radix_prefix(field);
    if (prefix.notation != 0) {
        // The field may hold the prefix and as many digits as writing the mask takes.
        const uint32_t digits = prefix.notation == 1 ? (size + 3) / 4 : (size + 2) / 3;
        if (field.size() > 2 + digits || prefix.value > mask) return invalid();
        return integer_value(prefix.value);
    }
    bool negative;
    std::string_view digits;
    if (!split_decimal(field, is_unsigned, negative, digits)) return invalid();
    const uint64_t limit = is_unsigned ? mask : negative ? mask / 2 + 1 : mask / 2;
    uint64_t value = 0;
    for (char c : digits) {
        const uint64_t d = uint64_t(c - '0');
        // value * 10 + d would pass the limit; narrow widths have limits below one digit.
        if (d > limit || value > (limit - d) / 10) return invalid();
        value = value * 10 + d;
    }
    return integer_value(negative ? uint64_t(0) - value : value);
}

FieldValue validate_integer64(std::string_view field, bool is_unsigned) {
    const RadixPrefix prefix = parse_radix_prefix(field);
    if (prefix.notation != 0) return integer_value(prefix.value);
    bool negative;
    std::string_view digits;
    if (!split_decimal(field, is_unsigned, negative, digits)) return invalid();
    const std::string_view top = is_unsigned ? "18446744073709551615"
                                 : negative  ? "9223372036854775808"
                                             : "9223372036854775807";
    if (digits.size() > top.size() || (digits.size() == top.size() && digits > top))
        return invalid();
    // A lone minus or an empty field does not convert and stores 0.
    const std::string text(field);
    if (is_unsigned) {
        unsigned long long value = 0;
        std::sscanf(text.c_str(), "%llu", &value);
        return integer_value(value);
    }
    long long value = 0;
    std::sscanf(text.c_str(), "%lli", &value);
    return integer_value(uint64_t(value));
}

// Limits of the two checked floating-point types, in decimal digits: the value is
// 0.ddd x 10^m, and m together with the leading digits bounds the largest finite value and
// the smallest subnormal.
struct FloatLimits {
    int32_t max_opening_zeros;
    int32_t max_m;
    std::string_view max_leading;  // leading digits allowed at max_m
    int32_t max_significant;
    int32_t min_m;
    std::string_view min_leading;  // leading digits allowed at min_m
};
constexpr FloatLimits SingleLimits{43, 39, "3402823", 8, -44, "1401298"};
constexpr FloatLimits DoubleLimits{322, 309, "17976931", 16, -323, "4940656"};

FieldValue float_value(FieldValue::Kind kind, long double x) {
    FieldValue v;
    v.valid = true;
    v.kind = kind;
    v.single = float(x);
    v.dbl = double(x);
    v.extended = x;
    return v;
}

FieldValue validate_float(std::string_view field, uint32_t size) {
    const FieldValue::Kind kind = size == 32   ? FieldValue::Kind::Single
                                  : size == 64 ? FieldValue::Kind::Double
                                               : FieldValue::Kind::Extended;
    const RadixPrefix prefix = parse_radix_prefix(field);
    if (prefix.notation != 0) return float_value(kind, (long double)prefix.value);

    enum class Phase { Integer, Fraction, Exponent } phase = Phase::Integer;
    std::string text(field);  // the form handed to the conversion: D exponents become E
    size_t i = 0;
    if (i < text.size() && text[i] == '-') ++i;
    int32_t integer_digits = 0;  // a lone 0 before the point does not count
    bool zero_integer = false;   // the integer part is a single 0
    bool point = false;
    int32_t fraction_digits = 0;
    int32_t opening_zeros = 0;  // zeros before the first non-zero fraction digit
    std::string significant;    // mantissa digits from the first non-zero one
    bool exponent_signed = false;
    int32_t exponent_digits = 0;
    bool exponent_zero = false;  // the exponent so far is a single 0
    int32_t exponent = 0;
    bool exponent_negative = false;
    for (; i < text.size(); ++i) {
        char& c = text[i];
        const bool letter =
            c == 'E' || c == 'e' || (kind != FieldValue::Kind::Single && (c == 'D' || c == 'd'));
        if (phase == Phase::Exponent) {
            if ((c == '+' || c == '-') && exponent_digits == 0 && !exponent_signed) {
                exponent_signed = true;
                exponent_negative = c == '-';
            } else if (is_digit(c) && !exponent_zero) {
                if (exponent_digits == 0 && c == '0') exponent_zero = true;
                ++exponent_digits;
                if (exponent < 100000) exponent = exponent * 10 + (c - '0');
            } else {
                return invalid();
            }
        } else if (is_digit(c)) {
            if (phase == Phase::Integer) {
                if (zero_integer) return invalid();  // no leading zeros
                if (integer_digits == 0 && c == '0') {
                    zero_integer = true;
                    continue;
                }
                ++integer_digits;
            } else {
                if (c == '0' && opening_zeros == fraction_digits) ++opening_zeros;
                ++fraction_digits;
            }
            if (c != '0' || !significant.empty()) significant += c;
        } else if (c == '.' && phase == Phase::Integer) {
            point = true;
            phase = Phase::Fraction;
        } else if (letter) {
            // The exponent needs a mantissa digit before it (a lone 0 is one; a minus sign is
            // not, or "-E5" would stand for a number), cannot follow the point, and inside a
            // fraction waits for a non-zero digit.
            if (integer_digits == 0 && !zero_integer && fraction_digits == 0) return invalid();
            if (text[i - 1] == '.') return invalid();
            if (point && significant.empty()) return invalid();
            c = 'E';
            phase = Phase::Exponent;
        } else {
            return invalid();
        }
    }
    // A fraction that is exactly one 0 has no opening zeros.
    if (fraction_digits == 1 && opening_zeros == 1) opening_zeros = 0;

    if (kind != FieldValue::Kind::Extended) {
        const FloatLimits& lim = kind == FieldValue::Kind::Single ? SingleLimits : DoubleLimits;
        if (opening_zeros > lim.max_opening_zeros) return invalid();
        const int32_t signed_exponent = exponent_negative ? -exponent : exponent;
        const int32_t m = (integer_digits > 0 ? integer_digits : -opening_zeros) + signed_exponent;
        const bool is_zero = significant.empty();
        if (!is_zero) {
            if (m > lim.max_m) return invalid();
            if (m == lim.max_m) {
                const std::string_view lead =
                    std::string_view(significant)
                        .substr(0, std::min(significant.size(), lim.max_leading.size()));
                if (lead > lim.max_leading.substr(0, lead.size())) return invalid();
            }
        }
        if (fraction_digits > 0) {
            const int32_t digits = integer_digits == 0 ? fraction_digits - opening_zeros
                                                       : integer_digits + fraction_digits;
            if (digits > lim.max_significant) return invalid();
        }
        if (!is_zero) {
            if (m < lim.min_m) return invalid();
            if (m == lim.min_m) {
                const std::string_view lead =
                    std::string_view(significant)
                        .substr(0, std::min(significant.size(), lim.min_leading.size()));
                if (lead < lim.min_leading.substr(0, lead.size())) return invalid();
            }
        }
    }

    // Unfinished forms ("-", ".", "-.") do not convert and store 0; a trailing point,
    // exponent letter or sign converts as the number before it. VAL converts its digits
    // through the same functions.
    long double x = kind == FieldValue::Kind::Single ? values::decimal_to_single(text)
                                                     : values::decimal_to_double(text);
    // Digits that pass the checks can still round past the largest finite value (a long
    // integer part has no significant-digit limit); such a field is refused, never stored
    // as an infinity.
    if (!std::isfinite(x)) return invalid();
    // BASIC has no negative zero: a typed -0 stores +0, so it prints, compares and seeds
    // RANDOMIZE (which reads the value's bits) exactly as 0 does.
    if (x == 0) x = 0;
    return float_value(kind, x);
}

}  // namespace

RadixPrefix parse_radix_prefix(std::string_view field) {
    if (field.empty() || field[0] != '&') return {0, 0};
    if (field.size() == 1) return {1, 0};
    const char kind = field[1];
    const std::string_view digits = field.substr(2);
    uint64_t value = 0;
    if (kind == 'H' || kind == 'h') {
        if (digits.size() > 16) return {0, 0};
        for (char c : digits) {
            const int d = values::hex_digit_value(c);
            if (d < 0) return {0, 0};
            value = value << 4 | uint64_t(d);
        }
        return {1, value};
    }
    if (kind == 'O' || kind == 'o') {
        // 22 octal digits hold 66 bits: the first may only be 0 or 1 to fit 64.
        if (digits.size() > 22 || (digits.size() == 22 && digits[0] > '1')) return {0, 0};
        for (char c : digits) {
            if (c < '0' || c > '7') return {0, 0};
            value = value << 3 | uint64_t(c - '0');
        }
        return {2, value};
    }
    return {0, 0};
}

FieldSplit split_fields(std::string_view line, int32_t count, bool line_mode) {
    FieldSplit split{true, {std::string()}};
    bool quote_open = false;
    bool at_field_start = true;
    bool quote_closed = false;
    for (char c : line) {
        if (!line_mode && c == ',' && !quote_open) {
            if (int32_t(split.fields.size()) >= count) {
                split.valid = false;
                return split;
            }
            split.fields.emplace_back();
            at_field_start = true;
            quote_closed = false;
            continue;
        }
        if (!line_mode && c == '"') {
            if (quote_open) {
                quote_open = false;
                quote_closed = true;
                at_field_start = false;
                continue;
            }
            if (at_field_start) {
                quote_open = true;
                at_field_start = false;
                continue;
            }
        }
        if (quote_closed) {
            split.valid = false;
            return split;
        }
        split.fields.back() += c;
        at_field_start = false;
    }
    return split;
}

FieldValue validate_field(std::string_view field, uint32_t type, int32_t fixed_length) {
    if (type & InputString) {
        FieldValue v;
        v.valid = fixed_length < 0 || int32_t(field.size()) <= fixed_length;
        v.kind = FieldValue::Kind::Text;
        return v;
    }
    const uint32_t size = type & InputSizeMask;
    if (type & InputFloat) return validate_float(field, size);
    if (size == 64) return validate_integer64(field, (type & InputUnsigned) != 0);
    if (size == 0 || size > 64) return invalid();
    return validate_masked_integer(field, size, (type & InputUnsigned) != 0);
}

size_t numeric_storage_bytes(uint32_t type) {
    if (type & InputString) return 0;
    const uint32_t size = type & InputSizeMask;
    // The extended type's nominal size is 256 bits, but its storage is one long double:
    // clearing or storing size / 8 = 32 bytes would run past the variable.
    if ((type & InputFloat) && size != 32 && size != 64) return sizeof(long double);
    return size / 8;
}

void store_number(void* target, uint32_t type, const FieldValue& value) {
    switch (value.kind) {
        case FieldValue::Kind::Integer:
            // Little-endian host: the low size/8 bytes are the value in the target's width.
            std::memcpy(target, &value.integer,
                        std::min(numeric_storage_bytes(type), sizeof value.integer));
            break;
        case FieldValue::Kind::Single:
            std::memcpy(target, &value.single, sizeof value.single);
            break;
        case FieldValue::Kind::Double:
            std::memcpy(target, &value.dbl, sizeof value.dbl);
            break;
        case FieldValue::Kind::Extended:
            std::memcpy(target, &value.extended, sizeof value.extended);
            break;
        case FieldValue::Kind::Text:
            break;
    }
}

}  // namespace console
