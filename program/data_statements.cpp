// READ: taking DATA items in order and converting them to the target's type.
#include "program/data_statements.h"

#include <cstdlib>
#include <cstring>
#include <string_view>

#include "runtime/errors.h"
#include "runtime/run_state.h"
#include "values/arithmetic.h"
#include "values/store.h"
#include "values/string_ops.h"

namespace program {

DataState data_state;

namespace {

constexpr int32_t SyntaxError = 2;
constexpr int32_t OutOfData = 4;

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// &H, &O or & followed by digits of that base.
bool radix_number(std::string_view s, long double& value) {
    int base = 8;
    size_t i = 1;
    if (s.size() > 1 && (s[1] == 'H' || s[1] == 'h')) {
        base = 16;
        i = 2;
    } else if (s.size() > 1 && (s[1] == 'O' || s[1] == 'o')) {
        i = 2;
    }
    uint64_t v = 0;
    for (; i < s.size(); ++i) {
        const char c = s[i];
        int digit;
        if (is_digit(c)) {
            digit = c - '0';
        } else if (base == 16 && ((c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'))) {
            digit = (c | 0x20) - 'a' + 10;
        } else if (i + 1 == s.size() && (c == '%' || c == '&')) {
            break;  // a type suffix
        } else {
            return false;
        }
        if (digit >= base) return false;
        v = v * uint64_t(base) + uint64_t(digit);
        if (v > 0xFFFFFFFFu) return false;
    }
    // Up to &HFFFF the value is an INTEGER bit pattern, beyond it a LONG one.
    if (v <= 0xFFFF) {
        value = int16_t(uint16_t(v));
    } else {
        value = int32_t(uint32_t(v));
    }
    return true;
}

// Takes the next item; null (with error 4) when none is left.
const DataItem* next_item() {
    DataState& d = data_state;
    if (d.next >= d.count) {
        runtime::error_raise(OutOfData);
        return nullptr;
    }
    return &d.items[d.next++];
}

// The next item as a number for a numeric READ; false with the error raised when it fails.
bool next_number(DataNumber& number) {
    const DataItem* item = next_item();
    if (!item) return false;
    if (!data_number(*item, number)) {
        runtime::error_raise(SyntaxError);
        return false;
    }
    return true;
}

}  // namespace

void data_reset() {
    data_state = DataState{nullptr, 0, 0};
}

void data_set(const DataItem* items, int32_t count) {
    data_state = DataState{items, count, 0};
}

void data_restore(int32_t index) {
    if (!values::error_is_pending()) data_state.next = index;
}

bool data_number(const DataItem& item, DataNumber& out) {
    out = DataNumber{};
    if (item.quoted) return false;
    const std::string_view s(item.text, size_t(item.length));
    if (s.empty()) return true;  // an empty item reads as 0
    if (s[0] == '&') return radix_number(s, out.value);

    // [sign] digits [. digits] [E|D [sign] digits] [suffix]
    size_t i = 0;
    std::string& d = out.decimal;
    auto digits_from = [&] {
        size_t count = 0;
        for (; i < s.size() && is_digit(s[i]); ++i, ++count) d += s[i];
        return count;
    };
    if (s[i] == '+' || s[i] == '-') d += s[i++];
    size_t digits = digits_from();
    if (i < s.size() && s[i] == '.') {
        d += s[i++];
        digits += digits_from();
    }
    if (digits == 0) return false;
    if (i < s.size() && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) {
        d += 'E';
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) d += s[i++];
        if (digits_from() == 0) return false;
    }
    if (i < s.size() && (s[i] == '%' || s[i] == '&' || s[i] == '!' || s[i] == '#')) ++i;
    if (i != s.size()) return false;
    out.is_decimal = true;
    out.value = std::strtold(d.c_str(), nullptr);
    return true;
}

void read_data(int16_t& target) {
    if (values::error_is_pending()) return;
    DataNumber number;
    if (next_number(number)) values::store(target, values::to_int16(number.value));
}

void read_data(int32_t& target) {
    if (values::error_is_pending()) return;
    DataNumber number;
    if (next_number(number)) values::store(target, values::to_int32(number.value));
}

void read_data(float& target) {
    if (values::error_is_pending()) return;
    DataNumber number;
    if (!next_number(number)) return;
    // The decimal text converts to SINGLE in one rounding, as a SINGLE literal does.
    const long double value =
        number.is_decimal ? std::strtof(number.decimal.c_str(), nullptr) : number.value;
    values::store(target, values::to_single(value));
}

void read_data(double& target) {
    if (values::error_is_pending()) return;
    DataNumber number;
    if (!next_number(number)) return;
    const long double value =
        number.is_decimal ? std::strtod(number.decimal.c_str(), nullptr) : number.value;
    values::store(target, values::to_double(value));
}

void read_data(values::BasicString* target) {
    if (values::error_is_pending()) return;
    const DataItem* item = next_item();
    if (!item) return;
    values::string_assign(target, values::string_from_literal(item->text, item->length));
}

}  // namespace program
