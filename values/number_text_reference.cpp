// Reference SINGLE and DOUBLE number-to-text, step by step on printf's scientific text:
// count the significant digits, then either print again in fixed notation or cut the
// scientific text down. Slow (two printf calls) but plainly right.
#include "values/number_text_reference.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "values/number_text.h"
#include "values/string_store.h"

namespace values {

namespace {

// Widens a two-digit exponent at `exponent_at` to three digits ("E+07" becomes "E+007").
void widen_exponent(char* buffer, size_t exponent_at) {
    if (std::strlen(buffer) == exponent_at + 2) {
        std::memmove(buffer + exponent_at + 1, buffer + exponent_at, 3);
        buffer[exponent_at] = '0';
    }
}

// Shared tail of both conversions. `buffer` reads: sign, digit, point, digits - 1 fraction
// digits, exponent letter, exponent sign, three exponent digits.
size_t finish(const char* buffer, double x, int digits, int fixed_limit, int small_limit,
              char letter, char* out) {
    const int last = digits + 1;  // index of the last fraction digit
    int count = digits;
    for (int i = last; i >= 1; --i) {
        if (buffer[i] == '0')
            --count;
        else if (buffer[i] != '.')
            break;
    }
    if (count == 0) {
        std::memcpy(out, " 0", 2);
        return 2;
    }
    const char* exponent = buffer + last + 2;
    int e = (exponent[1] - '0') * 100 + (exponent[2] - '0') * 10 + (exponent[3] - '0');
    if (exponent[0] == '-') e = -e;

    if (e < fixed_limit && e - count > small_limit) {
        int d = count - e - 1;
        if (d < 0) d = 0;
        char text[NumberTextMax + 8];
        std::snprintf(text, sizeof text, "% .*f", d, x);
        size_t length = std::strlen(text);
        if (text[1] == '0') {  // below 1: no zero before the point
            std::memmove(text + 1, text + 2, length - 1);
            --length;
        }
        std::memcpy(out, text, length);
        return length;
    }
    size_t n = count == 1 ? 2 : size_t(count) + 2;
    std::memcpy(out, buffer, n);
    out[n++] = letter;
    out[n++] = exponent[0];
    const bool three = e > 99 || e < -99;
    std::memcpy(out + n, three ? exponent + 1 : exponent + 2, three ? 3 : 2);
    return n + (three ? 3 : 2);
}

// Infinities and NaN keep printf's own text (" INF", "-NAN", ...).
size_t non_finite(const char* buffer, char* out) {
    const size_t length = std::strlen(buffer);
    std::memcpy(out, buffer, length);
    return length;
}

BasicString* to_string(const char* text, size_t length) {
    BasicString* s = string_new(int32_t(length), 1);
    std::memcpy(s->text, text, length);
    return s;
}

}  // namespace

size_t format_single_reference(float value, char* out) {
    const double x = value;  // exact
    char buffer[64] = {};
    std::snprintf(buffer, sizeof buffer, "% .6E", x);
    if (!std::isfinite(x)) return non_finite(buffer, out);
    widen_exponent(buffer, 11);
    return finish(buffer, x, 7, 7, -9, 'E', out);
}

size_t format_double_reference(double x, char* out) {
    char buffer[64] = {};
    std::snprintf(buffer, sizeof buffer, "% .15E", x);
    if (!std::isfinite(x)) return non_finite(buffer, out);
    widen_exponent(buffer, 20);
    if (buffer[17] == '9') {
        // A 16th digit of 9 is mostly binary noise (0.3 is 2.999...9E-01): use 15 digits.
        char shorter[64] = {};
        std::snprintf(shorter, sizeof shorter, "% .14E", x);
        widen_exponent(shorter, 19);
        std::memcpy(buffer, shorter, 17);
        buffer[17] = '0';
        std::memcpy(buffer + 18, shorter + 17, 5);
    }
    return finish(buffer, x, 16, 16, -18, 'D', out);
}

BasicString* number_to_text_single_reference(float x) {
    char text[NumberTextMax];
    return to_string(text, format_single_reference(x, text));
}

BasicString* number_to_text_double_reference(double x) {
    char text[NumberTextMax];
    return to_string(text, format_double_reference(x, text));
}

}  // namespace values
