// The exact model of BASIC expression evaluation: what a numeric expression gives, or the
// error it raises, with the rounding steps of the translated program:
// - INTEGER and LONG operations are exact; a result outside the type raises 6 (Overflow).
// - SINGLE and DOUBLE intermediates are extended-precision numbers (64-bit mantissa), each
//   operation rounded once to that format; a value is rounded to its place's type where it
//   is stored or passed to a function (beyond the type: 6).
// - A function receives its argument in the argument's own type, except that INT and FIX
//   receive a SINGLE argument as a DOUBLE (the schedule routine's INT(N / 100)).
// - A computed operand left of an operator whose right operand calls a function is held in
//   its own type (rounded) while the call runs.
// - \ and MOD, NOT and the logical operators round their operands to the integer type first,
//   half to even.
// - x ^ y has the type of the operator (SINGLE, or DOUBLE when an operand is), and x is
//   rounded to it first. A whole y in LONG's range multiplies as the classic language does,
//   right to left by square and multiply, each product rounded to the type (so 3 ^ 20 is
//   3486784256 in SINGLE, not the nearest SINGLE to 3486784401); a negative y takes 1 / that
//   power, rounded to the type. Other exponents give pow's result rounded to the type.
// - / \ MOD by zero and 0 ^ negative raise 11 (a base that rounds to 0 in the power's type
//   too); a negative number to a fractional power 5.
// - Operands are evaluated left to right; the first error is the one reported.
#pragma once

#include <map>
#include <string>

#include "tests/translator/differential/expression.h"

namespace differential {

constexpr int IllegalFunctionCall = 5;
constexpr int Overflow = 6;
constexpr int DivisionByZero = 11;

struct Variable {
    NumType type;
    Exact value;
};
using Variables = std::map<std::string, Variable>;

struct Outcome {
    int error = 0;  // 0: `value` holds the result
    Exact value;
    // The model cannot say: the result is an extended-precision overflow or underflow, or a
    // power that the C library's pow does not compute exactly.
    bool unsupported = false;
    // Somewhere an operator divides by zero: a program that evaluates the operands in
    // another order than the model would end there with error 11.
    bool divides_by_zero = false;
    // Two operands of one operator raise different errors (or one raises an error and
    // converting the other to the operator's integer type another): which is reported
    // depends on which one is evaluated first.
    bool order_dependent = false;
};

Outcome evaluate(const Node& node, const Variables& variables);

// The value converted to a type, as a store or a passed argument converts it.
Outcome convert(const Exact& value, NumType to);

// What STR$ gives for a value of the type (already converted to it).
std::string str_text(const Exact& value, NumType type);

// The text of a numeric literal in BASIC's literal forms and its type and value: plain
// integers are INTEGER or LONG as they fit (DOUBLE beyond); a point or E makes a SINGLE,
// D, # or more than 7 significant digits a DOUBLE; the suffixes % & ! # name the type.
// Nothing for a text that is not a valid literal.
struct Numeral {
    NumType type;
    Exact value;
};
std::optional<Numeral> read_numeral(const std::string& text);

}  // namespace differential
