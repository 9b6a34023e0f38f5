// Built-in functions and statements as rows of tables: name, parameters, result type and
// the run-time call the generator writes. Adding one is a row here and a function in the
// run time.
//
// A call is a template: {0} to {4} stand for the arguments, already converted to their
// parameter's type (an omitted optional argument writes the parameter's `omitted` text);
// {?k} writes 1 when argument k was given, else 0; {mask} writes a bit set with bit k for
// each argument k given.
#pragma once

#include <array>
#include <string_view>

#include "translator/types.h"

namespace basc {

enum class ParamKind {
    None,          // ends the parameter list
    Integer,       // passed as INTEGER
    Long,          // passed as LONG
    Single,        // passed as SINGLE
    Double,        // passed as DOUBLE
    String,        // a string
    AnyNumber,     // any numeric type, passed as the row's variant for that type says
    Array,         // the name of an array, without parentheses
    LongOrString,  // a number passed as LONG, or a string: the row's call_with_string then
    Target,        // a variable or element the call stores into or reads the bytes of: a
                   // number as its address and size in bytes, a string (with the row's
                   // call_with_string) as its descriptor
    StringTarget,  // a string variable or element the call stores into
    Variable,      // a variable (not an array element), passed by its address
};

struct Param {
    ParamKind kind = ParamKind::None;
    bool optional = false;
    std::string_view omitted = "0";  // written for an optional argument left out
};

// An optional parameter, written as `omitted` when left out.
constexpr Param optional_param(ParamKind kind, std::string_view omitted = "0") {
    return Param{kind, true, omitted};
}

// For a row whose first parameter is AnyNumber: the type the argument is passed as and the
// call, for an argument of that type.
struct NumericVariant {
    Type passed_as = Type::None;
    std::string_view call;
};

inline constexpr size_t MaxParams = 8;

struct FunctionRow {
    std::string_view name;  // with its suffix: LEFT$
    std::array<Param, MaxParams> params{};
    Type result = Type::None;  // Type::None: the type of the first argument
    std::string_view call;     // unless the first parameter is AnyNumber
    // By argument type: INTEGER, LONG, SINGLE, DOUBLE.
    std::array<NumericVariant, 4> variants{};
    // The result depends on more than the arguments (RND, INKEY$, TIMER): two such calls
    // in one expression must run in the order they are written.
    bool impure = false;
    // SINGLE, or DOUBLE for a DOUBLE argument (SQR, SIN, ...): the result type when
    // `result` is Type::None.
    bool floating_result = false;
    // The first parameter may be left out with the others given (INSTR): with one argument
    // fewer than the most, the first is the one missing, and its `omitted` text stands in.
    bool first_optional = false;
    // The call when a LongOrString argument is a string (STRING$(n, "*")).
    std::string_view call_with_string;
    // The call reads the program's variables where they are stored (PEEK of the data
    // segment): the routine keeps every variable in its record then.
    bool reads_variables = false;
    // The call with its string arguments read in place (values/string_views.h), where the
    // function has one: a number from them (INSTR, ASC), or a view of the result (MID$).
    std::string_view view_call;
};

struct StatementRow {
    std::string_view name;
    std::array<Param, MaxParams> params{};
    std::string_view call;
    // The call when a Target argument is a string (GET #1, , name$).
    std::string_view call_with_string;
};

// The row named `name` (upper case, with suffix), or null.
const FunctionRow* function_named(std::string_view name);
const StatementRow* statement_named(std::string_view name);

int param_count(const std::array<Param, MaxParams>& params);
int required_param_count(const std::array<Param, MaxParams>& params);

// The variant of a numeric row for an argument of type `t`.
const NumericVariant& variant_for(const FunctionRow& row, Type t);

}  // namespace basc
