// VAL and the decimal conversion it shares with INPUT. VAL reads as far as the text can
// continue a number and normalises what it read into the plain decimal form the conversion
// takes, so the digits themselves are turned into a value in one place only.
#include "values/number_scan.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "runtime/errors.h"
#include "values/arithmetic.h"

namespace values {

namespace {

bool is_blank(uint8_t c) {
    return c == ' ' || c == '\t' || c == '\n';
}

bool is_digit(uint8_t c) {
    return c >= '0' && c <= '9';
}

// Walks the text of a VAL argument; blanks are skipped wherever `skip_blanks` allows.
class Cursor {
public:
    Cursor(const uint8_t* text, int32_t length) : p_(text), end_(text + length) {}

    void skip_blanks() {
        while (p_ < end_ && is_blank(*p_)) ++p_;
    }
    // The next character that is not a blank, without taking it; 0 at the end.
    uint8_t peek(bool skip_blanks) {
        if (skip_blanks) this->skip_blanks();
        return p_ < end_ ? *p_ : 0;
    }
    void take() { ++p_; }

private:
    const uint8_t* p_;
    const uint8_t* end_;
};

// &H, &O or & followed by digits: the value, or -1 after raising 6 when it passes 32 bits.
double radix_value(Cursor& c) {
    c.take();  // &
    const uint8_t kind = c.peek(false);
    const bool hex = kind == 'H' || kind == 'h';
    if (hex || kind == 'O' || kind == 'o') c.take();
    uint64_t value = 0;
    for (;;) {
        // Octal digits may be spread out by blanks as decimal ones may; hexadecimal may not.
        const uint8_t ch = c.peek(!hex);
        const int digit =
            hex ? hex_digit_value(char(ch)) : (ch >= '0' && ch <= '7' ? ch - '0' : -1);
        if (digit < 0) break;
        c.take();
        value = value * (hex ? 16 : 8) + uint64_t(digit);
        if (value > 0xFFFFFFFFu) {
            runtime::error_raise(6);
            return 0;
        }
    }
    // The classic literals: up to 16 bits an INTEGER, up to 32 bits a LONG, both signed.
    if (value <= 0xFFFF) return int16_t(uint16_t(value));
    return int32_t(uint32_t(value));
}

// A decimal number: sign, digits, point, digits, exponent; blanks anywhere are skipped.
double decimal_value(Cursor& c) {
    std::string text;
    uint8_t ch = c.peek(true);
    if (ch == '+' || ch == '-') {
        if (ch == '-') text += '-';
        c.take();
    }
    bool point = false;
    for (;;) {
        ch = c.peek(true);
        if (is_digit(ch)) {
            text += char(ch);
        } else if (ch == '.' && !point) {
            point = true;
            text += '.';
        } else {
            break;
        }
        c.take();
    }
    if (ch == 'E' || ch == 'e' || ch == 'D' || ch == 'd') {
        c.take();
        std::string exponent = "e";
        ch = c.peek(true);
        if (ch == '+' || ch == '-') {
            exponent += char(ch);
            c.take();
        }
        bool digits = false;
        while (is_digit(ch = c.peek(true))) {
            exponent += char(ch);
            digits = true;
            c.take();
        }
        if (digits) text += exponent;
    }
    const double x = decimal_to_double(text);
    if (std::isinf(x)) {
        runtime::error_raise(6);
        return 0;
    }
    // BASIC has no negative zero: "-0" reads as 0, as INPUT stores it.
    return x == 0 ? 0 : x;
}

}  // namespace

int hex_digit_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// strtof and strtod round the decimal form to nearest; the run time never changes the C
// locale, so the point is always '.'.
float decimal_to_single(std::string_view text) {
    return std::strtof(std::string(text).c_str(), nullptr);
}

double decimal_to_double(std::string_view text) {
    return std::strtod(std::string(text).c_str(), nullptr);
}

double string_val(const BasicString* s) {
    if (error_is_pending()) return 0;
    Cursor c(s->text, s->length);
    if (c.peek(true) == '&') return radix_value(c);
    return decimal_value(c);
}

}  // namespace values
