// The built-in tables.
#include "translator/builtins.h"

// The rows name only the members they set; the others keep their defaults on purpose.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace basc {

namespace {

using enum ParamKind;

constexpr Param optional(ParamKind kind, std::string_view omitted = "0") {
    return Param{kind, true, omitted};
}

// The functions the run time offers today. Numeric functions list one variant per argument
// type (INTEGER, LONG, SINGLE, DOUBLE): the type the argument is passed as, and the call.
const FunctionRow function_rows[] = {
    {.name = "ABS",
     .params = {{{AnyNumber}}},
     .variants = {{{Type::Integer, "values::abs_int16({0})"},
                   {Type::Long, "values::abs_int32({0})"},
                   {Type::Single, "values::abs_float({0})"},
                   {Type::Double, "values::abs_float({0})"}}}},
    {.name = "CDBL",
     .params = {{{AnyNumber}}},
     .result = Type::Double,
     .variants = {{{Type::Integer, "double({0})"},
                   {Type::Long, "double({0})"},
                   {Type::Single, "double({0})"},
                   {Type::Double, "{0}"}}}},
    {.name = "CINT",
     .params = {{{AnyNumber}}},
     .result = Type::Integer,
     .variants = {{{Type::Integer, "{0}"},
                   {Type::Long, "values::to_int16({0})"},
                   {Type::Single, "values::to_int16({0})"},
                   {Type::Double, "values::to_int16({0})"}}}},
    {.name = "CLNG",
     .params = {{{AnyNumber}}},
     .result = Type::Long,
     .variants = {{{Type::Integer, "int32_t({0})"},
                   {Type::Long, "{0}"},
                   {Type::Single, "values::to_int32({0})"},
                   {Type::Double, "values::to_int32({0})"}}}},
    {.name = "COMMAND$", .result = Type::String, .call = "values::command_line_text"},
    {.name = "CSNG",
     .params = {{{AnyNumber}}},
     .result = Type::Single,
     .variants = {{{Type::Integer, "float({0})"},
                   {Type::Long, "values::to_single({0})"},
                   {Type::Single, "{0}"},
                   {Type::Double, "values::to_single({0})"}}}},
    {.name = "FIX",
     .params = {{{AnyNumber}}},
     .variants = {{{Type::Integer, "{0}"},
                   {Type::Long, "{0}"},
                   {Type::Double, "values::fix_function({0})"},
                   {Type::Double, "values::fix_function({0})"}}}},
    {.name = "INKEY$", .result = Type::String, .call = "values::inkey_read()", .impure = true},
    {.name = "INT",
     .params = {{{AnyNumber}}},
     .variants = {{{Type::Integer, "{0}"},
                   {Type::Long, "{0}"},
                   {Type::Double, "values::int_function({0})"},
                   {Type::Double, "values::int_function({0})"}}}},
    {.name = "LBOUND",
     .params = {{{Array}, optional(Long, "1")}},
     .result = Type::Long,
     .call = "program::array_lower_bound({0}, {1})"},
    {.name = "LEFT$",
     .params = {{{String}, {Long}}},
     .result = Type::String,
     .call = "values::left_function({0}, {1})"},
    {.name = "LEN",
     .params = {{{String}}},
     .result = Type::Long,
     .call = "values::len_function({0})"},
    {.name = "LTRIM$",
     .params = {{{String}}},
     .result = Type::String,
     .call = "values::string_ltrim({0})"},
    {.name = "MID$",
     .params = {{{String}, {Long}, optional(Long)}},
     .result = Type::String,
     .call = "values::mid_function({0}, {1}, {2}, {?2})"},
    {.name = "RIGHT$",
     .params = {{{String}, {Long}}},
     .result = Type::String,
     .call = "values::right_function({0}, {1})"},
    {.name = "RND",
     .params = {{optional(Single)}},
     .result = Type::Single,
     .call = "values::random_next({0}, {?0})",
     .impure = true},
    {.name = "RTRIM$",
     .params = {{{String}}},
     .result = Type::String,
     .call = "values::string_rtrim({0})"},
    {.name = "SGN",
     .params = {{{AnyNumber}}},
     .result = Type::Integer,
     .variants = {{{Type::Integer, "values::sgn_function({0})"},
                   {Type::Long, "values::sgn_function({0})"},
                   {Type::Single, "values::sgn_function({0})"},
                   {Type::Double, "values::sgn_function({0})"}}}},
    {.name = "STR$",
     .params = {{{AnyNumber}}},
     .result = Type::String,
     .variants = {{{Type::Integer, "values::number_to_text_int16({0})"},
                   {Type::Long, "values::number_to_text_int32({0})"},
                   {Type::Single, "values::number_to_text_single({0})"},
                   {Type::Double, "values::number_to_text_double({0})"}}}},
    {.name = "TIMER", .result = Type::Single, .call = "values::timer_function()", .impure = true},
    {.name = "UBOUND",
     .params = {{{Array}, optional(Long, "1")}},
     .result = Type::Long,
     .call = "program::array_upper_bound({0}, {1})"},
};

// Statements that are a plain call with a list of arguments, any of which may be optional.
// The statements with a syntax of their own (PRINT, INPUT, VIEW PRINT, ...) have parsing
// functions instead.
const StatementRow statement_rows[] = {
    {.name = "CLS", .call = "console::clear_screen()"},
    // SCREEN mode, colour switch, active page, visual page: the mask says which were given.
    {.name = "SCREEN",
     .params = {{optional(Long), optional(Long), optional(Long), optional(Long), optional(Long)}},
     .call = "screen::screen_set({0}, {1}, {2}, {3}, {4}, {mask})"},
};

}  // namespace

const FunctionRow* function_named(std::string_view name) {
    for (const FunctionRow& row : function_rows)
        if (row.name == name) return &row;
    return nullptr;
}

const StatementRow* statement_named(std::string_view name) {
    for (const StatementRow& row : statement_rows)
        if (row.name == name) return &row;
    return nullptr;
}

int param_count(const std::array<Param, MaxParams>& params) {
    int n = 0;
    while (n < int(MaxParams) && params[size_t(n)].kind != ParamKind::None) ++n;
    return n;
}

int required_param_count(const std::array<Param, MaxParams>& params) {
    int n = 0;
    for (const Param& p : params)
        if (p.kind != ParamKind::None && !p.optional) ++n;
    return n;
}

const NumericVariant& variant_for(const FunctionRow& row, Type t) {
    switch (t) {
        case Type::Long:
            return row.variants[1];
        case Type::Single:
            return row.variants[2];
        case Type::Double:
            return row.variants[3];
        default:
            return row.variants[0];
    }
}

}  // namespace basc
