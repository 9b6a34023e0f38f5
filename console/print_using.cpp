// The PRINT USING statement: where in the format the next item goes, and printing.
#include "console/print_using.h"

#include <string>
#include <string_view>

#include "console/print.h"
#include "console/using_format.h"
#include "runtime/errors.h"
#include "values/arithmetic.h"

namespace console {

namespace {

constexpr int32_t TypeMismatch = 13;
constexpr int32_t SingleDigits = 7;
constexpr int32_t DoubleDigits = 16;

// One PRINT USING statement at a time, on the program thread. The format is copied: its
// string may be a temporary of the statement.
struct UsingState {
    std::string format;
    size_t position = 0;
    int32_t items = 0;
    std::string text;  // what the current item prints
};

UsingState state;

void print_text(const std::string& text) {
    if (text.empty()) return;
    values::BasicString s{};
    s.text = reinterpret_cast<uint8_t*>(const_cast<char*>(text.data()));
    s.length = int32_t(text.size());
    s.literal = 1;
    print_string(&s, 0);
}

// The next field for an item, with the literal text before it in state.text; from the
// beginning of the format again when the rest of it has no field.
UsingField take_field() {
    UsingField field;
    state.text.clear();
    if (!next_using_field(state.format, state.position, state.text, field)) {
        state.position = 0;
        next_using_field(state.format, state.position, state.text, field);
    }
    ++state.items;
    return field;
}

// Prints the literal text and raises `code`: the output before a failing field stands.
void fail(int32_t code) {
    print_text(state.text);
    runtime::error_raise(code);
}

void number_item(double x, int32_t significant) {
    if (values::error_is_pending()) return;
    const UsingField field = take_field();
    if (field.kind != UsingField::Kind::Number) return fail(TypeMismatch);
    if (using_field_unusable(field)) return fail(5);
    format_using_number(field, x, significant, state.text);
    print_text(state.text);
}

}  // namespace

void print_using_begin(const values::BasicString* format) {
    if (values::error_is_pending()) return;
    state.format.assign(reinterpret_cast<const char*>(format->text), size_t(format->length));
    state.position = 0;
    state.items = 0;
    size_t probe = 0;
    UsingField field;
    std::string ignored;
    if (!next_using_field(state.format, probe, ignored, field)) runtime::error_raise(5);
}

void print_using_single(float x) {
    number_item(x, SingleDigits);
}

void print_using_double(double x) {
    number_item(x, DoubleDigits);
}

void print_using_string(const values::BasicString* s) {
    if (values::error_is_pending()) return;
    const UsingField field = take_field();
    if (field.kind == UsingField::Kind::Number) return fail(TypeMismatch);
    format_using_string(field, {reinterpret_cast<const char*>(s->text), size_t(s->length)},
                        state.text);
    print_text(state.text);
}

void print_using_end(int32_t newline) {
    if (values::error_is_pending()) return;
    if (state.items > 0) {
        // The literal text after the last field, up to the next one.
        UsingField field;
        state.text.clear();
        next_using_field(state.format, state.position, state.text, field);
        print_text(state.text);
    }
    if (newline) print_string(values::blank_string, 1);
}

}  // namespace console
