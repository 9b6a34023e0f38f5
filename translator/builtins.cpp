// The built-in tables.
#include "translator/builtins.h"

// The rows name only the members they set; the others keep their defaults on purpose.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace basc {

namespace {

using enum ParamKind;

constexpr Param optional(ParamKind kind, std::string_view omitted = "0") {
    return optional_param(kind, omitted);
}

// SQR, SIN and their kin: computed as a SINGLE for INTEGER, LONG and SINGLE arguments, as a
// DOUBLE for a DOUBLE one.
constexpr FunctionRow floating(std::string_view name, std::string_view single_call,
                               std::string_view double_call) {
    return FunctionRow{.name = name,
                       .params = {{{AnyNumber}}},
                       .variants = {{{Type::Single, single_call},
                                     {Type::Single, single_call},
                                     {Type::Single, single_call},
                                     {Type::Double, double_call}}},
                       .floating_result = true};
}

// HEX$ and OCT$: an INTEGER shows its 16 bits, anything else is rounded to a LONG first.
constexpr FunctionRow radix(std::string_view name, std::string_view integer_call,
                            std::string_view long_call) {
    return FunctionRow{.name = name,
                       .params = {{{AnyNumber}}},
                       .result = Type::String,
                       .variants = {{{Type::Integer, integer_call},
                                     {Type::Long, long_call},
                                     {Type::Long, long_call},
                                     {Type::Long, long_call}}}};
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
    {.name = "ASC",
     .params = {{{String}}},
     .result = Type::Integer,
     .call = "values::string_asc({0})",
     .view_call = "values::string_asc({0})"},
    floating("ATN", "values::atn_single({0})", "values::atn_double({0})"),
    {.name = "CDBL",
     .params = {{{AnyNumber}}},
     .result = Type::Double,
     .variants = {{{Type::Integer, "double({0})"},
                   {Type::Long, "double({0})"},
                   {Type::Single, "double({0})"},
                   {Type::Double, "{0}"}}}},
    {.name = "CHR$",
     .params = {{{Long}}},
     .result = Type::String,
     .call = "values::string_chr({0})"},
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
    floating("COS", "values::cos_single({0})", "values::cos_double({0})"),
    {.name = "CVD", .params = {{{String}}}, .result = Type::Double, .call = "files::cvd({0})"},
    {.name = "CVI", .params = {{{String}}}, .result = Type::Integer, .call = "files::cvi({0})"},
    {.name = "CVL", .params = {{{String}}}, .result = Type::Long, .call = "files::cvl({0})"},
    {.name = "CVS", .params = {{{String}}}, .result = Type::Single, .call = "files::cvs({0})"},
    {.name = "CSRLIN", .result = Type::Integer, .call = "console::print_row()", .impure = true},
    {.name = "DATE$", .result = Type::String, .call = "values::date_text()", .impure = true},
    // ENVIRON$(name$) or ENVIRON$(n): the n-th "name=value" entry.
    {.name = "ENVIRON$",
     .params = {{{LongOrString}}},
     .result = Type::String,
     .call = "files::environ_entry({0})",
     .impure = true,
     .call_with_string = "files::environ_value({0})"},
    {.name = "EOF",
     .params = {{{Long}}},
     .result = Type::Integer,
     .call = "files::eof({0})",
     .impure = true},
    floating("EXP", "values::exp_single({0})", "values::exp_double({0})"),
    {.name = "FIX",
     .params = {{{AnyNumber}}},
     .variants = {{{Type::Integer, "{0}"},
                   {Type::Long, "{0}"},
                   {Type::Double, "values::fix_function({0})"},
                   {Type::Double, "values::fix_function({0})"}}}},
    // ERR and ERL: the last trapped error's number and the line number before it.
    {.name = "ERL", .result = Type::Long, .call = "program::error_line_number()", .impure = true},
    {.name = "ERR", .result = Type::Integer, .call = "program::error_number()", .impure = true},
    // FRE(x): free bytes; FRE(-1) and FRE(-2) the data block and the stack (machine/).
    {.name = "FRE",
     .params = {{{LongOrString}}},
     .result = Type::Long,
     .call = "machine::fre_number({0})",
     .impure = true,
     .call_with_string = "machine::fre_string({0})"},
    {.name = "FREEFILE", .result = Type::Integer, .call = "files::free_file()", .impure = true},
    radix("HEX$", "values::hex_of_integer({0})", "values::hex_of_long({0})"),
    {.name = "INKEY$", .result = Type::String, .call = "values::inkey_read()", .impure = true},
    // INP(port): the keyboard's data port and the VGA colour registers (machine/README.md).
    {.name = "INP",
     .params = {{{Long}}},
     .result = Type::Integer,
     .call = "machine::inp({0})",
     .impure = true},
    // INPUT$(n) reads keys; INPUT$(n, #f) reads the file.
    {.name = "INPUT$",
     .params = {{{Long}, optional(Long)}},
     .result = Type::String,
     .call = "({?1} ? files::input_chars({0}, {1}) : console::input_keys({0}))",
     .impure = true},
    {.name = "INSTR",
     .params = {{{Long, false, "1"}, {String}, {String}}},
     .result = Type::Long,
     .call = "values::string_instr({0}, {1}, {2})",
     .first_optional = true,
     .view_call = "values::string_instr({0}, {1}, {2})"},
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
    {.name = "LCASE$",
     .params = {{{String}}},
     .result = Type::String,
     .call = "values::string_lcase({0})"},
    {.name = "LEFT$",
     .params = {{{String}, {Long}}},
     .result = Type::String,
     .call = "values::left_function({0}, {1})",
     .view_call = "values::left_view({0}, {1})"},
    {.name = "LEN",
     .params = {{{String}}},
     .result = Type::Long,
     .call = "values::len_function({0})"},
    {.name = "LOC",
     .params = {{{Long}}},
     .result = Type::Long,
     .call = "files::loc({0})",
     .impure = true},
    {.name = "LOF",
     .params = {{{Long}}},
     .result = Type::Long,
     .call = "files::lof({0})",
     .impure = true},
    floating("LOG", "values::log_single({0})", "values::log_double({0})"),
    {.name = "LTRIM$",
     .params = {{{String}}},
     .result = Type::String,
     .call = "values::string_ltrim({0})"},
    {.name = "MID$",
     .params = {{{String}, {Long}, optional(Long)}},
     .result = Type::String,
     .call = "values::mid_function({0}, {1}, {2}, {?2})",
     .view_call = "values::mid_view({0}, {1}, {2}, {?2})"},
    {.name = "MKD$", .params = {{{Double}}}, .result = Type::String, .call = "files::mkd({0})"},
    {.name = "MKI$", .params = {{{Integer}}}, .result = Type::String, .call = "files::mki({0})"},
    {.name = "MKL$", .params = {{{Long}}}, .result = Type::String, .call = "files::mkl({0})"},
    {.name = "MKS$", .params = {{{Single}}}, .result = Type::String, .call = "files::mks({0})"},
    radix("OCT$", "values::oct_of_integer({0})", "values::oct_of_long({0})"),
    // PLAY(n): the notes left in the background music queue (n is checked, not used).
    {.name = "PLAY",
     .params = {{{Long}}},
     .result = Type::Integer,
     .call = "sound::play_function({0})",
     .impure = true},
    // PEEK(offset): a byte of the DEF SEG segment.
    {.name = "PEEK",
     .params = {{{Long}}},
     .result = Type::Integer,
     .call = "machine::peek({0})",
     .impure = true,
     .reads_variables = true},
    // POINT(x, y): the colour of a pixel; POINT(n): a coordinate of the last point.
    {.name = "POINT",
     .params = {{{Double}, optional(Double)}},
     .result = Type::Single,
     .call = "drawing::point_function({0}, {1}, {?1})",
     .impure = true},
    {.name = "PMAP",
     .params = {{{Double}, {Long}}},
     .result = Type::Single,
     .call = "drawing::pmap({0}, {1})",
     .impure = true},
    // POS(x): x is any number and is not used.
    {.name = "POS",
     .params = {{{Long}}},
     .result = Type::Integer,
     .call = "console::print_column()",
     .impure = true},
    {.name = "RIGHT$",
     .params = {{{String}, {Long}}},
     .result = Type::String,
     .call = "values::right_function({0}, {1})",
     .view_call = "values::right_view({0}, {1})"},
    {.name = "RND",
     .params = {{optional(Single)}},
     .result = Type::Single,
     .call = "values::random_next({0}, {?0})",
     .impure = true},
    {.name = "RTRIM$",
     .params = {{{String}}},
     .result = Type::String,
     .call = "values::string_rtrim({0})"},
    // SCREEN(row, column [, 1]): the character, or the attribute, on the screen.
    {.name = "SCREEN",
     .params = {{{Long}, {Long}, optional(Long)}},
     .result = Type::Integer,
     .call = "console::screen_cell({0}, {1}, {2})",
     .impure = true},
    {.name = "SGN",
     .params = {{{AnyNumber}}},
     .result = Type::Integer,
     .variants = {{{Type::Integer, "values::sgn_function({0})"},
                   {Type::Long, "values::sgn_function({0})"},
                   {Type::Single, "values::sgn_function({0})"},
                   {Type::Double, "values::sgn_function({0})"}}}},
    {.name = "SEEK",
     .params = {{{Long}}},
     .result = Type::Long,
     .call = "files::seek_position({0})",
     .impure = true},
    floating("SIN", "values::sin_single({0})", "values::sin_double({0})"),
    {.name = "SPACE$",
     .params = {{{Long}}},
     .result = Type::String,
     .call = "values::string_space({0})"},
    floating("SQR", "values::sqr_single({0})", "values::sqr_double({0})"),
    {.name = "STR$",
     .params = {{{AnyNumber}}},
     .result = Type::String,
     .variants = {{{Type::Integer, "values::number_to_text_int16({0})"},
                   {Type::Long, "values::number_to_text_int32({0})"},
                   {Type::Single, "values::number_to_text_single({0})"},
                   {Type::Double, "values::number_to_text_double({0})"}}}},
    // STRING$(n, code) or STRING$(n, text$).
    {.name = "STRING$",
     .params = {{{Long}, {LongOrString}}},
     .result = Type::String,
     .call = "values::string_repeat_code({0}, {1})",
     .call_with_string = "values::string_repeat_text({0}, {1})"},
    floating("TAN", "values::tan_single({0})", "values::tan_double({0})"),
    {.name = "TIME$", .result = Type::String, .call = "values::time_text()", .impure = true},
    {.name = "TIMER", .result = Type::Single, .call = "values::timer_function()", .impure = true},
    {.name = "UBOUND",
     .params = {{{Array}, optional(Long, "1")}},
     .result = Type::Long,
     .call = "program::array_upper_bound({0}, {1})"},
    {.name = "UCASE$",
     .params = {{{String}}},
     .result = Type::String,
     .call = "values::string_ucase({0})"},
    // VARPTR$(variable): the stand-in text that DRAW's and PLAY's "=" and "X" name a
    // variable by (values/variable_names.h).
    {.name = "VARPTR$",
     .params = {{{Variable}}},
     .result = Type::String,
     .call = "values::varptr_text({0})",
     .impure = true},
    {.name = "VAL",
     .params = {{{String}}},
     .result = Type::Double,
     .call = "values::string_val({0})"},
};

// Statements that are a plain call with a list of arguments, any of which may be optional.
// The statements with a syntax of their own (PRINT, INPUT, VIEW PRINT, ...) have parsing
// functions instead.
const StatementRow statement_rows[] = {
    // BEEP: 800 Hz for a quarter of a second, as the bell character sounds.
    {.name = "BEEP", .call = "console::beep()"},
    {.name = "CHDIR", .params = {{{String}}}, .call = "files::change_directory({0})"},
    // CLEAR [x] [, [memory] [, stack]]: the sizes are accepted and not used; the program's
    // clear_variables() resets the run time (program/clear.h) and every variable.
    {.name = "CLEAR",
     .params = {{optional(Long), optional(Long), optional(Long)}},
     .call = "clear_variables()"},
    // CLOSE alone; CLOSE [#]n, ... is one CLOSE# call per number (parse_close).
    {.name = "CLOSE", .call = "files::close_all()"},
    {.name = "CLOSE#", .params = {{{Long}}}, .call = "files::close_file({0})"},
    // CLS [0|1|2].
    {.name = "CLS", .params = {{optional(Long)}}, .call = "console::cls({0}, {?0})"},
    // COLOR [fg] [, [bg] [, border]]: the mask's bits are console::ColorForeground and kin.
    {.name = "COLOR",
     .params = {{optional(Long), optional(Long), optional(Long)}},
     .call = "console::color({0}, {1}, {2}, {mask})"},
    // DEF SEG [= segment] (parse_def_seg).
    {.name = "DEF SEG", .params = {{optional(Long)}}, .call = "machine::def_seg({0}, {?0})"},
    // DRAW macro$: the macro language is the run time's (drawing/README.md).
    {.name = "DRAW", .params = {{{String}}}, .call = "drawing::draw({0})"},
    {.name = "ENVIRON", .params = {{{String}}}, .call = "files::environ_set({0})"},
    // ERROR n: raises error n (1 to 255).
    {.name = "ERROR", .params = {{{Integer}}}, .call = "program::error_statement({0})"},
    // FIELD #n, width AS variable, ...: FIELD, then a FIELD# call per variable (parse_field).
    {.name = "FIELD", .params = {{{Long}}}, .call = "files::field_begin({0})"},
    {.name = "FIELD#", .params = {{{Long}, {StringTarget}}}, .call = "files::field_item({0}, {1})"},
    {.name = "FILES",
     .params = {{optional(String, "values::blank_string")}},
     .call = "files::list_files({0}, {?0})"},
    // GET #n [, position]: a RANDOM file's record; GET# with a variable (parse_get_put).
    {.name = "GET",
     .params = {{{Long}, optional(Long)}},
     .call = "files::get_record({0}, {1}, {?1})"},
    {.name = "GET#",
     .params = {{{Long}, optional(Long), {Target}}},
     .call = "files::get_bytes({0}, {1}, {?1}, {2})",
     .call_with_string = "files::get_string({0}, {1}, {?1}, {2})"},
    // KEY n, text and KEY ON, OFF, LIST (parse_key).
    {.name = "KEY", .params = {{{Long}, {String}}}, .call = "console::key_define({0}, {1})"},
    {.name = "KEY LIST", .call = "console::key_list()"},
    {.name = "KEY OFF", .call = "console::key_bar_switch(0)"},
    {.name = "KEY ON", .call = "console::key_bar_switch(1)"},
    {.name = "KILL", .params = {{{String}}}, .call = "files::kill({0})"},
    // LSET and RSET variable = value (parse_justify).
    {.name = "LSET", .params = {{{StringTarget}, {String}}}, .call = "files::lset({0}, {1})"},
    // LOCATE [row] [, [col] [, [cursor] [, [start] [, stop]]]]: console::LocateRow and kin.
    {.name = "LOCATE",
     .params = {{optional(Long), optional(Long), optional(Long), optional(Long), optional(Long)}},
     .call = "console::locate({0}, {1}, {2}, {3}, {4}, {mask})"},
    // MID$(variable, start [, count]) = value, with a syntax of its own (parse_mid_statement).
    {.name = "MID$",
     .params = {{{String}, {Long}, optional(Long), {String}}},
     .call = "values::string_mid_assign({0}, {1}, {2}, {?2}, {3})"},
    {.name = "MKDIR", .params = {{{String}}}, .call = "files::make_directory({0})"},
    // NAME old AS new (parse_name).
    {.name = "NAME", .params = {{{String}, {String}}}, .call = "files::name({0}, {1})"},
    // OPEN name FOR mode [ACCESS access] [LOCK ...] AS [#]n [LEN = length]: the parser turns
    // mode and access into numbers (files::OpenMode, files::Access). OPEN# is the short
    // form OPEN "O", #n, name [, length].
    {.name = "OPEN",
     .params = {{{String}, {Long}, {Long}, {Long}, optional(Long)}},
     .call = "files::open_file({0}, {1}, {2}, {3}, {4}, {?4})"},
    {.name = "OPEN#",
     .params = {{{String}, {Long}, {String}, optional(Long)}},
     .call = "files::open_short({0}, {1}, {2}, {3}, {?3})"},
    // OUT port, value: the keyboard's data port and the VGA colour registers.
    {.name = "OUT", .params = {{{Long}, {Long}}}, .call = "machine::out({0}, {1})"},
    // PCOPY source page, target page.
    {.name = "PCOPY", .params = {{{Long}, {Long}}}, .call = "screen::page_copy({0}, {1})"},
    // PLAY music$: the music macro language (sound/README.md).
    {.name = "PLAY", .params = {{{String}}}, .call = "sound::play_statement({0})"},
    // POKE offset, value: a byte of the DEF SEG segment.
    {.name = "POKE", .params = {{{Long}, {Long}}}, .call = "machine::poke({0}, {1})"},
    {.name = "PUT",
     .params = {{{Long}, optional(Long)}},
     .call = "files::put_record({0}, {1}, {?1})"},
    {.name = "PUT#",
     .params = {{{Long}, optional(Long), {Target}}},
     .call = "files::put_bytes({0}, {1}, {?1}, {2})",
     .call_with_string = "files::put_string({0}, {1}, {?1}, {2})"},
    {.name = "RESET", .call = "files::close_all()"},
    {.name = "RMDIR", .params = {{{String}}}, .call = "files::remove_directory({0})"},
    {.name = "RSET", .params = {{{StringTarget}, {String}}}, .call = "files::rset({0}, {1})"},
    // SCREEN mode, colour switch, active page, visual page: the mask says which were given.
    {.name = "SCREEN",
     .params = {{optional(Long), optional(Long), optional(Long), optional(Long), optional(Long)}},
     .call = "screen::screen_set({0}, {1}, {2}, {3}, {4}, {mask})"},
    // SEEK #n, position (parse_file_number_statement).
    {.name = "SEEK", .params = {{{Long}, {Long}}}, .call = "files::seek({0}, {1})"},
    // SHELL [command]: /bin/sh -c command; the program waits.
    {.name = "SHELL",
     .params = {{optional(String, "values::blank_string")}},
     .call = "files::shell({0}, {?0})"},
    // SLEEP [seconds]: without seconds, until a key.
    {.name = "SLEEP",
     .params = {{optional(Double)}},
     .call = "console::sleep_statement({0}, {?0})"},
    // SOUND frequency, duration: duration in clock ticks of 1/18.2 s; 0 stops the music.
    {.name = "SOUND", .params = {{{Double}, {Double}}}, .call = "sound::sound_statement({0}, {1})"},
    // TRON and TROFF: accepted; a translated program has no line tracing (program/clear.h).
    {.name = "TROFF", .call = "program::trace_switch(0)"},
    {.name = "TRON", .call = "program::trace_switch(1)"},
    // WAIT port, and [, xor].
    {.name = "WAIT",
     .params = {{{Long}, {Long}, optional(Long)}},
     .call = "machine::wait_port({0}, {1}, {2}, {?2})"},
    // WIDTH columns [, rows]: console::WidthColumns and WidthRows.
    {.name = "WIDTH",
     .params = {{optional(Long), optional(Long)}},
     .call = "console::width({0}, {1}, {mask})"},
    // WIDTH #n, columns (parse_file_number_statement).
    {.name = "WIDTH#", .params = {{{Long}, {Long}}}, .call = "files::width({0}, {1})"},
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
