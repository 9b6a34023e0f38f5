// Number-to-text, production form. One std::to_chars call in scientific notation gives the
// significant digits rounded exactly as printf's "% .6E" / "% .15E" would; the fixed
// notation is then built from those same digits instead of formatting a second time.
// tools/number_text_diff proves the texts identical to the reference form.
#include "values/number_text.h"

#include <charconv>
#include <cmath>
#include <cstring>

#include "values/number_text_reference.h"
#include "values/string_store.h"

namespace values {

namespace {

// The significant digits of |x| at a precision and their decimal exponent.
struct Digits {
    char digit[18];  // digit[0] is the first significant digit
    int count;       // significant digits without trailing zeros
    int exponent;
};

// `precision` fraction digits, as printf's "%.{precision}E".
void scientific(double magnitude, int precision, Digits& d) {
    char text[40];
    const char* end =
        std::to_chars(text, text + sizeof text, magnitude, std::chars_format::scientific, precision)
            .ptr;
    // text: d[.ddd]e±XX[X]
    d.digit[0] = text[0];
    std::memcpy(d.digit + 1, text + 2, size_t(precision));
    const char* exponent = text + (precision ? precision + 3 : 2);  // just after 'e'
    int e = 0;
    for (const char* p = exponent + 1; p < end; ++p) e = e * 10 + (*p - '0');
    d.exponent = *exponent == '-' ? -e : e;
}

void count_digits(Digits& d, int digits) {
    int count = digits;
    while (count > 0 && d.digit[count - 1] == '0') --count;
    d.count = count;
}

// The text from the rounded digits: fixed notation inside the window, else exponent form.
size_t compose(double x, const Digits& d, int form_digits, int fixed_limit, int small_limit,
               char letter, char* out) {
    char* p = out;
    *p++ = std::signbit(x) ? '-' : ' ';
    const int e = d.exponent;
    const int count = d.count;
    if (e < fixed_limit && e - count > small_limit) {
        const int decimals = count - e - 1 > 0 ? count - e - 1 : 0;
        if (decimals > form_digits - 1 - e) {
            // Printing to units is finer than these digits were rounded to (a 15-digit
            // DOUBLE of 10^15 or more): let fixed notation round the value itself.
            return size_t(std::to_chars(out + 1, out + NumberTextMax, std::fabs(x),
                                        std::chars_format::fixed, 0)
                              .ptr -
                          out);
        }
        if (e >= 0) {
            std::memcpy(p, d.digit, size_t(e) + 1);  // digits past count are zeros
            p += e + 1;
            if (decimals) {
                *p++ = '.';
                std::memcpy(p, d.digit + e + 1, size_t(decimals));
                p += decimals;
            }
        } else {
            *p++ = '.';
            std::memset(p, '0', size_t(-e - 1));
            p += -e - 1;
            std::memcpy(p, d.digit, size_t(count));
            p += count;
        }
        return size_t(p - out);
    }
    *p++ = d.digit[0];
    if (count > 1) {
        *p++ = '.';
        std::memcpy(p, d.digit + 1, size_t(count) - 1);
        p += count - 1;
    }
    *p++ = letter;
    *p++ = e < 0 ? '-' : '+';
    int magnitude = e < 0 ? -e : e;
    if (magnitude > 99) {
        *p++ = char('0' + magnitude / 100);
        magnitude %= 100;
    }
    *p++ = char('0' + magnitude / 10);
    *p++ = char('0' + magnitude % 10);
    return size_t(p - out);
}

BasicString* to_string(const char* text, size_t length) {
    BasicString* s = string_new(int32_t(length), 1);
    std::memcpy(s->text, text, length);
    return s;
}

template <typename Signed>
BasicString* signed_text(Signed x) {
    // printf's "% i": a space or a minus, then the digits.
    char text[NumberTextMax];
    text[0] = ' ';
    const char* end = std::to_chars(text + (x < 0 ? 0 : 1), text + sizeof text, x).ptr;
    return to_string(text, size_t(end - text));
}

template <typename Unsigned>
BasicString* unsigned_text(Unsigned x) {
    // " %u": always one space before the digits.
    char text[NumberTextMax];
    text[0] = ' ';
    const char* end = std::to_chars(text + 1, text + sizeof text, x).ptr;
    return to_string(text, size_t(end - text));
}

}  // namespace

size_t format_single(float value, char* out) {
    const double x = value;  // exact
    if (!std::isfinite(x)) return format_single_reference(value, out);
    if (x == 0) {
        std::memcpy(out, " 0", 2);  // negative zero too
        return 2;
    }
    Digits d;
    scientific(std::fabs(x), 6, d);
    count_digits(d, 7);
    return compose(x, d, 7, 7, -9, 'E', out);
}

size_t format_double(double x, char* out) {
    if (!std::isfinite(x)) return format_double_reference(x, out);
    if (x == 0) {
        std::memcpy(out, " 0", 2);
        return 2;
    }
    Digits d;
    scientific(std::fabs(x), 15, d);
    int form_digits = 16;
    if (d.digit[15] == '9') {
        // A 16th digit of 9 is mostly binary noise: round to 15 digits instead.
        scientific(std::fabs(x), 14, d);
        d.digit[15] = '0';
        form_digits = 15;
    }
    count_digits(d, 16);
    return compose(x, d, form_digits, 16, -18, 'D', out);
}

BasicString* number_to_text_single(float x) {
    char text[NumberTextMax];
    return to_string(text, format_single(x, text));
}

BasicString* number_to_text_double(double x) {
    char text[NumberTextMax];
    return to_string(text, format_double(x, text));
}

BasicString* number_to_text_float(long double x) {
    return number_to_text_double(double(x));
}

BasicString* number_to_text_int8(int8_t x) {
    return signed_text(int32_t(x));
}
BasicString* number_to_text_int16(int16_t x) {
    return signed_text(int32_t(x));
}
BasicString* number_to_text_int32(int32_t x) {
    return signed_text(x);
}
BasicString* number_to_text_int64(int64_t x) {
    return signed_text(x);
}
BasicString* number_to_text_uint8(uint8_t x) {
    return unsigned_text(uint32_t(x));
}
BasicString* number_to_text_uint16(uint16_t x) {
    return unsigned_text(uint32_t(x));
}
BasicString* number_to_text_uint32(uint32_t x) {
    return unsigned_text(x);
}
BasicString* number_to_text_uint64(uint64_t x) {
    return unsigned_text(x);
}

}  // namespace values
