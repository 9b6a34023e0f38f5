// PRINT USING fields: reading them from the format and laying out values in them.
//
// Numbers are laid out from their decimal digits, taken at the precision of the value's type
// (as PRINT shows it) and then rounded half away from zero to the places of the field, so a
// SINGLE 2.675 prints as 2.68 in a #.## field although its binary value lies just below.
#include "console/using_format.h"

#include <charconv>
#include <cmath>

namespace console {

namespace {

constexpr int32_t MaxNumberField = 24;

bool at(std::string_view f, size_t i, char c) {
    return i < f.size() && f[i] == c;
}

bool starts(std::string_view f, size_t i, std::string_view text) {
    return f.substr(i, text.size()) == text;
}

// A number field begins here: #, .#, **, $$, or a + before one of them.
bool number_starts(std::string_view f, size_t i) {
    if (at(f, i, '+')) ++i;
    return at(f, i, '#') || (at(f, i, '.') && at(f, i + 1, '#')) || starts(f, i, "**") ||
           starts(f, i, "$$");
}

size_t read_number_field(std::string_view f, size_t i, UsingField& field) {
    field = UsingField{};
    field.kind = UsingField::Kind::Number;
    const size_t begin = i;
    if (at(f, i, '+')) {
        field.leading_plus = true;
        ++i;
    }
    if (starts(f, i, "**")) {
        field.asterisk_fill = true;
        field.integer_places += 2;
        i += 2;
        if (at(f, i, '$')) {
            field.dollar = true;
            field.integer_places += 1;
            ++i;
        }
    } else if (starts(f, i, "$$")) {
        field.dollar = true;
        field.integer_places += 2;
        i += 2;
    }
    for (; at(f, i, '#') || at(f, i, ','); ++i) {
        ++field.integer_places;
        if (f[i] == '#') ++field.digit_signs;
        if (f[i] == ',') field.thousands = true;
    }
    if (at(f, i, '.')) {
        field.point = true;
        for (++i; at(f, i, '#'); ++i) {
            ++field.decimals;
            ++field.digit_signs;
        }
    }
    if (starts(f, i, "^^^^")) {
        field.exponent = true;
        field.exponent_digits = at(f, i + 4, '^') ? 3 : 2;
        i += size_t(field.exponent_digits) + 2;
    }
    if (!field.leading_plus && at(f, i, '+')) {
        field.trailing_plus = true;
        ++i;
    } else if (!field.leading_plus && at(f, i, '-')) {
        field.trailing_minus = true;
        ++i;
    }
    field.length = int32_t(i - begin);
    return i;
}

// The decimal digits of a magnitude: value = 0.digits x 10^point, the first digit not 0
// unless the value is 0.
struct Decimal {
    std::string digits;
    int32_t point = 0;
};

Decimal decimal_of(double magnitude, int32_t significant) {
    Decimal d;
    if (magnitude == 0) {
        d.digits.assign(size_t(significant), '0');
        return d;
    }
    char text[64];
    const char* end = std::to_chars(text, text + sizeof text, magnitude,
                                    std::chars_format::scientific, significant - 1)
                          .ptr;
    // text: d[.ddd]e±XX
    const std::string_view t(text, size_t(end - text));
    const size_t e = t.find('e');
    d.digits += t[0];
    if (e > 1) d.digits += t.substr(2, e - 2);
    int32_t exponent = 0;
    std::from_chars(t.data() + e + (t[e + 1] == '+' ? 2 : 1), t.data() + t.size(), exponent);
    d.point = exponent + 1;
    return d;
}

// The first `keep` digits (zeros past the known ones), rounded half away from zero by the
// digit after them; a carry lengthens the result ("99" -> "100").
std::string rounded_digits(const Decimal& d, int32_t keep) {
    if (keep < 0) return "";
    std::string r = d.digits.substr(0, size_t(keep));
    if (r.size() < size_t(keep)) r.append(size_t(keep) - r.size(), '0');
    if (size_t(keep) < d.digits.size() && d.digits[size_t(keep)] >= '5') {
        int32_t i = keep - 1;
        for (; i >= 0 && r[size_t(i)] == '9'; --i) r[size_t(i)] = '0';
        if (i >= 0)
            ++r[size_t(i)];
        else
            r.insert(r.begin(), '1');
    }
    return r;
}

bool all_zeros(const std::string& s) {
    return s.find_first_not_of('0') == std::string::npos;
}

std::string with_thousands(const std::string& digits) {
    std::string r;
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) r += ',';
        r += digits[i];
    }
    return r;
}

// The sign before the number (and the dollar sign after it).
std::string prefix_of(const UsingField& field, bool negative) {
    std::string prefix;
    if (field.leading_plus)
        prefix = negative ? "-" : "+";
    else if (!field.trailing_plus && !field.trailing_minus && negative)
        prefix = "-";
    if (field.dollar) prefix += '$';
    return prefix;
}

// The part before the point: `body` right-aligned in the field's places, or the whole body
// after % when the places are too few.
void place_integer_part(const UsingField& field, const std::string& body, std::string& out) {
    const size_t places = size_t(field.integer_places + (field.leading_plus ? 1 : 0));
    if (body.size() > places) {
        out += '%';
    } else {
        out.append(places - body.size(), field.asterisk_fill ? '*' : ' ');
    }
    out += body;
}

void place_trailing_sign(const UsingField& field, bool negative, std::string& out) {
    if (field.trailing_minus) out += negative ? '-' : ' ';
    if (field.trailing_plus) out += negative ? '-' : '+';
}

void format_fixed(const UsingField& field, const Decimal& d, bool negative, std::string& out) {
    // The value times 10^decimals, rounded to a whole number.
    std::string scaled = rounded_digits(d, d.point + field.decimals);
    if (all_zeros(scaled)) negative = false;  // no "-0.00"
    const size_t decimals = size_t(field.decimals);
    if (scaled.size() < decimals) scaled.insert(0, decimals - scaled.size(), '0');
    std::string integer = scaled.substr(0, scaled.size() - decimals);
    const std::string fraction = scaled.substr(scaled.size() - decimals);
    const size_t first_digit = integer.find_first_not_of('0');
    integer.erase(0, first_digit == std::string::npos ? integer.size() : first_digit);
    if (field.thousands) integer = with_thousands(integer);

    std::string body = prefix_of(field, negative);
    const size_t places = size_t(field.integer_places + (field.leading_plus ? 1 : 0));
    // A value below 1 gets a 0 before the point where a place is left for it.
    if (integer.empty() && (!field.point || body.size() < places)) integer = "0";
    body += integer;
    place_integer_part(field, body, out);
    if (field.point) out += '.' + fraction;
    place_trailing_sign(field, negative, out);
}

void format_exponent(const UsingField& field, Decimal d, bool negative, std::string& out) {
    const bool sign_in_places =
        !field.leading_plus && !field.trailing_plus && !field.trailing_minus;
    const int32_t digit_places = field.integer_places - (field.dollar ? 1 : 0);
    // Without a sign character the first place is kept for the sign, unless that would leave
    // no digit at all.
    int32_t before_point = digit_places - (sign_in_places ? 1 : 0);
    if (before_point + field.decimals < 1) before_point = digit_places;
    if (before_point < 0) before_point = 0;
    const int32_t significant = before_point + field.decimals;

    std::string mantissa = rounded_digits(d, significant);
    int32_t point = d.point;
    if (int32_t(mantissa.size()) > significant) {  // 9.99 became 10.0
        mantissa.pop_back();
        ++point;
    }
    const bool zero = all_zeros(mantissa);
    if (zero) negative = false;
    const int32_t exponent = zero ? 0 : point - before_point;

    std::string digits = std::to_string(exponent < 0 ? -exponent : exponent);
    const bool exponent_overflows = int32_t(digits.size()) > field.exponent_digits;
    if (!exponent_overflows) digits.insert(0, size_t(field.exponent_digits) - digits.size(), '0');

    std::string text;
    place_integer_part(field, prefix_of(field, negative) + mantissa.substr(0, size_t(before_point)),
                       text);
    if (field.point) text += '.' + mantissa.substr(size_t(before_point));
    text += 'E';
    text += exponent < 0 ? '-' : '+';
    text += digits;
    place_trailing_sign(field, negative, text);
    if (exponent_overflows && text[0] != '%') out += '%';
    out += text;
}

}  // namespace

bool next_using_field(std::string_view format, size_t& position, std::string& out,
                      UsingField& field) {
    size_t i = position;
    while (i < format.size()) {
        const char c = format[i];
        if (c == '_') {
            // The next character as it stands; a lone _ at the end prints itself.
            out += i + 1 < format.size() ? format[i + 1] : '_';
            i += 2;
            continue;
        }
        if (c == '!' || c == '&') {
            field = UsingField{};
            field.kind = c == '!' ? UsingField::Kind::FirstCharacter : UsingField::Kind::Whole;
            field.length = 1;
            position = i + 1;
            return true;
        }
        if (c == '\\') {
            size_t j = i + 1;
            while (at(format, j, ' ')) ++j;
            if (at(format, j, '\\')) {
                field = UsingField{};
                field.kind = UsingField::Kind::Fixed;
                field.length = int32_t(j - i + 1);
                position = j + 1;
                return true;
            }
        }
        if (number_starts(format, i)) {
            position = read_number_field(format, i, field);
            return true;
        }
        out += c;
        ++i;
    }
    position = format.size();
    return false;
}

bool using_field_unusable(const UsingField& field) {
    return field.length > MaxNumberField || field.digit_signs == 0;
}

void format_using_number(const UsingField& field, double x, int32_t significant, std::string& out) {
    if (!std::isfinite(x)) {
        // Arithmetic reports overflow before a value gets here; should one slip through, it
        // is shown as not fitting rather than as digits.
        out += x < 0 ? "%-INF" : std::isinf(x) ? "%INF" : "%NAN";
        return;
    }
    const Decimal d = decimal_of(std::fabs(x), significant);
    if (field.exponent)
        format_exponent(field, d, x < 0, out);
    else
        format_fixed(field, d, x < 0, out);
}

void format_using_string(const UsingField& field, std::string_view s, std::string& out) {
    if (field.kind == UsingField::Kind::Whole) {
        out += s;
        return;
    }
    // ! and \ \ are as wide as the field: cut, or filled with spaces.
    const size_t width = size_t(field.length);
    const std::string_view shown = s.substr(0, width);
    out += shown;
    out.append(width - shown.size(), ' ');
}

}  // namespace console
