// PRINT USING's format language as pure functions: finding the next field of a format and
// the text a value gives in it. The statement itself (console/print_using.h) prints that
// text.
//
// Fields: ! (first character), \ \ (as many characters as the field is wide), & (the whole
// string) for strings; for numbers # (digit), . (point), , before the point (groups of
// three, one digit position), a leading + or a trailing + or - (sign), ** (fill with *, two
// positions), $$ (a dollar sign before the number, two positions), **$ (both, three),
// ^^^^ or ^^^^^ (exponent form with 2 or 3 exponent digits). _ prints the next character as
// it is; every other character is printed as it stands.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace console {

struct UsingField {
    enum class Kind : uint8_t { FirstCharacter, Fixed, Whole, Number };
    Kind kind = Kind::Whole;
    int32_t length = 0;  // characters of the field in the format (the width of \ \)

    // Number fields.
    bool leading_plus = false;
    bool trailing_plus = false;
    bool trailing_minus = false;
    bool asterisk_fill = false;
    bool dollar = false;
    bool thousands = false;  // a comma before the point
    bool point = false;
    bool exponent = false;
    int32_t exponent_digits = 0;  // 2 for ^^^^, 3 for ^^^^^
    int32_t integer_places = 0;   // positions before the point: #, commas, **, $$
    int32_t decimals = 0;         // # after the point
    int32_t digit_signs = 0;      // the # characters in all
};

// Appends to `out` the literal characters of `format` from `position` up to the next field,
// then reads that field and moves `position` past it. False, with `position` at the end,
// when no field follows.
bool next_using_field(std::string_view format, size_t& position, std::string& out,
                      UsingField& field);

// A number field the format language cannot print: more than 24 characters, or no digit
// position (#) at all.
bool using_field_unusable(const UsingField& field);

// Appends the text of a number in a number field. `significant` is the number of decimal
// digits the value's type holds (7 for SINGLE, 16 for DOUBLE): the value is taken to that
// precision first, then rounded half away from zero to the field. A number that does not fit
// is printed whole after a %.
void format_using_number(const UsingField& field, double x, int32_t significant, std::string& out);

// Appends the text of a string in a string field.
void format_using_string(const UsingField& field, std::string_view s, std::string& out);

}  // namespace console
