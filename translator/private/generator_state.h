// The generator's state and functions, shared by the files that write the program's frame,
// its statements and its expressions.
#pragma once

#include <array>
#include <string>
#include <unordered_map>
#include <vector>

#include "translator/generator.h"

namespace basc {

// What a piece of generated C++ holds: the C++ type of its value.
enum class Repr {
    Int16,     // an INTEGER: int16_t
    Int32,     // a LONG: int32_t
    Float,     // a SINGLE held exactly as a float (a variable or literal)
    Double,    // a double, or a float or long double a function gave back
    Extended,  // a SINGLE or DOUBLE intermediate result: long double
    String,    // values::BasicString*
};

// Bounds on a number M x 2^E: |M| < 2^bits, E >= low, magnitude below 2^high.
struct Span {
    int bits = 0, low = 0, high = 0;
};

// The ranges of magnitude a SINGLE variable may be narrowed to at run time, widest first
// (generate_expressions.cpp lists them).
inline constexpr int WindowCount = 14;

// A generated expression. `precedence` is its C++ binding: 0 for a primary expression,
// 3 for a unary one or a cast, then 5 * / %, 6 + -, 9 < >, 10 == !=, 11 &, 12 ^, 13 |.
struct Value {
    Value() = default;
    Value(std::string c, Repr r, int p) : code(std::move(c)), repr(r), precedence(p) {}

    std::string code;
    Repr repr = Repr::Int16;
    int precedence = 0;
    // A number that double arithmetic holds exactly (`exact`, a double expression of
    // precedence `exact_precedence`, empty where the translator cannot show it): M x 2^E
    // with |M| < 2^bits and E >= low, below 2^high in magnitude. Variables and literals
    // carry theirs; generate_expressions.cpp says which operations keep one.
    std::string exact;
    int exact_precedence = 0;
    int bits = 0, low = 0, high = 0;
    // A SINGLE or DOUBLE intermediate whose rounding to SINGLE one float operation gives (a
    // float expression; empty where there is none).
    std::string single;
    // The same number as a double expression that is exact only while each SINGLE variable
    // in `guarded` (their C++ names) is 0 or within one of the windows of magnitude: the
    // double expression `windowed` of precedence `windowed_precedence`, its bounds for every
    // value in bits, low and high, and within window k in `within[k]`. Empty where no window
    // makes it exact; an expression exact for every value keeps its windows for the chain.
    std::string windowed;
    int windowed_precedence = 0;
    std::array<Span, WindowCount> within{};
    std::vector<std::string> guarded;
};

class Generator {
public:
    Generator(const SourceFile& source, const Program& program, const CheckedProgram& checked,
              const GenerateOptions& options)
        : source_(source), program_(program), checked_(checked), options_(options) {}

    std::string run();

    // ---- output (generate_program.cpp) ----
    void line(const std::string& text);
    void blank_line() { out_ += "\n"; }
    void comment_source_line(const Position& at);
    void write_header();
    void write_variables();
    void write_statics();
    void write_data();
    void write_create_variables();
    void write_clear_variables();
    std::vector<const Symbol*> kept_symbols() const;
    void write_routine();
    void write_constants();
    // The calls below a body's statements: the list of its GOSUB return points.
    void write_return_dispatch();
    // The FOR records and SELECT CASE values of `b`, declared as C++ locals of a procedure.
    void write_block_controls(const Block& b);
    void release_block_controls(const Block& b);

    // ---- procedures (generate_procedures.cpp) ----
    std::string procedure_name(const ProcedureStmt& p) const;
    std::string procedure_signature(const ProcedureStmt& p) const;
    void write_locals_records();
    void write_procedure_declarations();
    void write_procedure(const ProcedureStmt& p);
    std::string call_code(const ProcedureStmt& p, const std::vector<ExprPtr>& args);
    void call_statement(const CallStmt& s);
    // Sets what the GOSUBs and RETURNs of the body about to be written need.
    void begin_body(const Block& b);

    // ---- GOSUB in place (generate_gosub.cpp) ----
    // The subroutines of `body` that its GOSUBs may run in place.
    void find_subroutine_copies(const Block& body);
    // Writes the subroutine `s` calls in place of the call, where it may; false otherwise.
    bool gosub_in_place(const GosubStmt& s);

    // ---- records (generate_records.cpp) ----
    // Each TYPE as a C++ struct with the functions that start and copy one.
    void write_records();
    std::string record_struct(const RecordType& r) const;
    std::string record_field(const RecordField& f) const;
    std::string record_layout(const RecordType& r) const;
    // The characters of all the fixed-length strings of a record, nested records' too.
    static int32_t record_characters(const RecordType& r);
    // The flat field table of a TYPE's layout: its fields, those of records inside it too.
    void write_layout_fields(const RecordType& r, const std::string& prefix, int32_t packed,
                             const std::string& owner);
    // array_new's and array_init's arguments after the array: element kind, string length,
    // how it is made on first use, static or dynamic, the layout of its records.
    std::string array_arguments(const Symbol& s) const;
    // The C++ type of a variable's or local's storage.
    std::string storage_type(const Symbol& s, const char* array_type) const;
    void record_assign(const AssignStmt& s);

    // ---- statements (generate_statements.cpp) ----
    void block(const Block& b);
    void statement(const Stmt& s);
    void end_statement(int32_t line);
    void assign(const AssignStmt& s);
    bool appends_to_itself(const AssignStmt& s, const std::string& dest);
    void print(const PrintStmt& s);
    void print_using(const PrintStmt& s);
    void print_items(const PrintStmt& s);
    void write_items(const PrintStmt& s);
    void file_input(const InputStmt& s);
    void builtin_call(const BuiltinStmt& s);
    void input(const InputStmt& s);
    void if_statement(const IfStmt& s);
    void for_statement(const ForStmt& s);
    void while_statement(const WhileStmt& s);
    void do_statement(const DoStmt& s);
    void select_statement(const SelectStmt& s);
    void on_jump(const OnJumpStmt& s);
    void return_statement(const ReturnStmt& s);
    void builtin_statement(const BuiltinStmt& s);
    void read_statement(const ReadStmt& s);
    void swap_statement(const SwapStmt& s);
    std::string return_label(int point) const { return "return_" + std::to_string(point); }
    std::string jump_label(const JumpTarget& t) const;

    // DIM with arrays to make: it has calls and a statement test.
    static bool dim_makes_arrays(const DimStmt& s);

    // ---- error trapping (generate_error_traps.cpp) ----
    // Whether the program traps errors, and the ERL of each source line.
    void prepare_error_traps();
    // A resume site of the routine (0 in a procedure, or without ON ERROR): its labels are
    // again_N and `next` (next_N when empty).
    int new_resume_site(const std::string& next = "");
    void again_label(int site);
    void next_label(int site);
    std::string next_label_name(int site) const;
    std::string trap_arguments(int32_t line, const Position& at, int site) const;
    // Where a trapped error goes: the handler's switch, or a procedure's end.
    std::string trap_exit() const;
    // The statement test of the statement of `line` at `at`.
    void statement_test(int32_t line, const Position& at, int site);
    // A number's store into `dest` and the statement test after it, with one load of the
    // run state while nothing asks for attention (no error can be pending then).
    void store_and_test(const std::string& dest, const std::string& value, int32_t line);
    // The test of a condition's `value` (IF, WHILE, DO, LOOP, SELECT CASE, ON). `asked`: an
    // ELSEIF or ELSE follows and asks whether the test decided anything.
    std::string condition_test(int32_t line, const Position& at, int site, const std::string& value,
                               bool asked = false) const;
    // After a statement with a condition: to the handler if the condition's test trapped.
    void after_condition();
    // A statement whose one statement test follows its calls (the resume site's labels go
    // around it).
    bool has_simple_test(const Stmt& s) const;
    void on_error_statement(const OnErrorStmt& s);
    void resume_statement(const ResumeStmt& s);
    void write_no_resume_check(int32_t line);
    void write_error_trap_dispatch();

    // A line of calls, after the values its expressions hold back (in a block of its own).
    void emit(const std::string& text);

    // ---- expressions (generate_expressions.cpp) ----
    // Holds a computed value in a local of BASIC type `t` (rounded to it) before the code
    // that follows runs: an operand or argument left of a built-in function call, which
    // the call must not disturb and which must be computed first.
    Value spill(const Value& v, Type t);
    // The code with the held values before it, as one expression (a lambda called at once)
    // where no statement can stand: conditions and selectors.
    std::string in_order(const std::string& code);
    // An expression, held in its type first when `later_calls` (something written after it
    // in the same statement calls a function) and it is computed.
    Value before_calls(const Expr& e, bool later_calls);
    // A variable or element to store into, the element held by reference first when
    // `later_calls`.
    std::string held_target(const Expr& e, bool later_calls);
    Value expr(const Expr& e);
    Value variable(const Expr& e);
    std::string variable_reference(const Expr& e);
    Value call(const Expr& e);
    std::vector<std::string> arguments(const std::vector<ExprPtr>& args,
                                       const std::array<Param, MaxParams>& params,
                                       const FunctionRow* numeric_row);
    // A call template with the arguments' code (see builtins.h); omitted arguments write
    // their parameter's text.
    std::string fill_template(std::string_view call, const std::vector<std::string>& codes,
                              const std::array<Param, MaxParams>& params, uint32_t given_mask);
    // Strings read in place (values/string_views.h): a literal, a string variable or element,
    // or a built-in's view_call with its string arguments read so.
    std::string view_of(const Expr& e);
    std::string view_call_code(const Expr& e);
    // The view of a string expression where reading it in place spares a temporary (a literal,
    // a substring), else "".
    std::string view_saving_temporary(const Expr& e);
    // A comparison of strings read in place, or an empty code where an operand must be made
    // as a string (or reading in place would save no temporary).
    Value comparison_in_place(const Expr& e);
    Value unary(const Expr& e);
    Value binary(const Expr& e);
    Value compare(const Value& a, Op op, const Value& b);
    Value int_arithmetic(const Expr& e, const Value& a, const Value& b);
    // The value as the C++ type of a store or parameter of BASIC type `t`.
    std::string convert(const Value& v, Type t);
    std::string extended(const Value& v);  // as long double operand of an inline operator
    // A C++ bool for IF, WHILE, DO and CASE; the statement's temporaries are released in it.
    std::string condition(const Expr& e);
    std::string with_temps_released(const std::string& code);
    std::string bool_of(const Expr& e);
    // A variable or element to store into (or read by reference).
    std::string target(const Expr& e);
    std::string cpp_type(Type t) const;
    // The C++ name of a variable, array or constant: its field of the variables record.
    std::string field_name(const Symbol& s) const;
    // Where the generated code finds it.
    std::string place(const Symbol& s) const;
    // A number variable of the main program that the routine may hold in a C++ local.
    static bool holdable(const Symbol& s);
    // A FOR of the main routine whose variable is held in a local that nothing but the loop
    // assigns while it runs: a counted loop (program/counted_loops.h). Decided once for each
    // loop, where the routine declares the control records (counted_loops_).
    bool counted_loop(const ForStmt& s) const;
    // The locals of the variables the routine holds, declared at `at` in the output, and
    // read again from the record after each CLEAR of the routine.
    void write_held_variables(size_t at);

    const SourceFile& source_;
    const Program& program_;
    const CheckedProgram& checked_;
    const GenerateOptions& options_;
    std::string out_;
    int indent_ = 0;
    int last_commented_line_ = 0;
    // The procedure whose body is being written (null: the main routine), and the owner of
    // each source line: its comment goes into that one's C++ function.
    const ProcedureStmt* procedure_ = nullptr;
    std::vector<const ProcedureStmt*> line_owner_;
    // The body being written has a RETURN, an EXIT SUB (FUNCTION, DEF); its GOSUBs'
    // return points.
    bool has_return_ = false;
    bool has_exit_ = false;
    std::vector<int> return_points_;
    // The subroutines GOSUB may run in place, by their C++ label: their statements up to
    // the RETURN, labels left out, and how many statements that is with the nested ones; how
    // many more the body's copies may hold. Writing such a copy: the source lines commented
    // in it (the copy's lines stand apart from the order of the file), the last one written.
    struct SubroutineCopy {
        std::vector<const Stmt*> statements;
        int size = 0;
    };
    std::unordered_map<std::string, SubroutineCopy> subroutine_copies_;
    int copies_left_ = 0;
    bool copying_ = false;
    int last_copied_line_ = 0;
    // Writing the main program of a program with event traps, whose RETURN may end a trap.
    bool trap_entries_ = false;
    // The statement being written made temporary strings: they are released at its end.
    bool uses_temps_ = false;
    // Values computed before a built-in function runs, held in locals of their type (see
    // spill); the next emitted line or condition evaluates them first, in this order.
    std::vector<std::string> prelude_;
    int spill_count_ = 0;
    // Error trapping: the program has ON ERROR; the ERL of each source line; the routine's
    // resume sites (labels of RESUME and RESUME NEXT), numbered from 1; the site and place of
    // the statement being written.
    bool traps_ = false;
    // Writing the main routine's statements, which name its number variables by C++ locals
    // (held_), unless it is long or has trap entries. Those the procedures name
    // (seen_by_procedures_, filled while they are written, before the routine) stay in the
    // record.
    bool in_routine_ = false;
    mutable std::vector<const Symbol*> held_;
    mutable std::vector<const Symbol*> seen_by_procedures_;
    // The routine's FORs that run as counted loops (counted_loop).
    std::vector<const ForStmt*> counted_loops_;
    // PEEK of the data segment reads the variables in their record: the routine's locals are
    // references to it then.
    bool record_seen_ = false;
    // Where each CLEAR of the routine ends in the output, and the indent there.
    std::vector<std::pair<size_t, int>> clears_;
    std::vector<int32_t> erl_at_;
    std::vector<std::pair<std::string, std::string>> resume_sites_;
    int site_ = 0;
    Position statement_at_;
    // The statement being written is the first of an IF's branch whose condition's test came
    // just before, in a program without error traps: a jump there needs no test of its own.
    bool follows_condition_ = false;
};

// How a value of BASIC type `t` is held when it is read from a variable.
Repr repr_of(Type t);

// Whether a built-in function is called somewhere in `e`.
bool contains_call(const Expr& e);
// A value that is only read, not computed (a literal, or a variable or element whose
// subscripts call nothing): holding it changes nothing.
bool is_leaf(const Expr& e);

// Wraps `v` in parentheses when it binds looser than an operand of precedence `p` may
// (`right`: it stands right of a left-associative operator, where equal binding needs them).
std::string operand(const Value& v, int p, bool right = false);

}  // namespace basc
