// The tree the parser builds: expressions and statements, with the places they came from.
// The checker fills in types and what each name refers to; the generator reads it all.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "translator/builtins.h"
#include "translator/operators.h"
#include "translator/source.h"
#include "translator/types.h"

namespace basc {

struct Symbol;
struct RecordType;
struct RecordField;
struct ProcedureStmt;

// ---- Expressions ----

enum class ExprKind {
    Number,    // text: the literal as written
    String,    // text: the characters
    Variable,  // name; args: subscripts when `subscripted`
    Call,      // name of a built-in function; args
    Unary,     // op; args[0]
    Binary,    // op; args[0], args[1]
};

struct Expr;
using ExprPtr = std::unique_ptr<Expr>;

struct Expr {
    ExprKind kind;
    Position at;
    std::string text;  // Number, String; Variable and Call: the name with its suffix
    Op op = Op::Add;
    std::vector<ExprPtr> args;
    bool subscripted = false;    // Variable written with parentheses: an array element
    bool whole_array = false;    // Variable written `name()`: a whole array passed to a procedure
    bool parenthesized = false;  // written in parentheses of its own: `(x)` passes by value
    // An element of an array of records with fields named after it: `a(i).pos.x` holds
    // "POS.X" (with the suffix, if written).
    std::string field_path;

    // Filled in by the checker.
    Type type = Type::None;
    std::string literal;       // Number: its C++ spelling
    Symbol* symbol = nullptr;  // Variable
    // Variable: the fields named after a record variable (`r.pos.x`), outermost first.
    std::vector<const RecordField*> fields;
    // Variable: a whole record (no field named: a record variable, an element of an array
    // of records or a record parameter), where one may stand.
    const RecordType* record = nullptr;
    const FunctionRow* function = nullptr;  // Call of a built-in function
    ProcedureStmt* procedure = nullptr;     // Call of a FUNCTION of the program
};

ExprPtr make_expr(ExprKind kind, Position at);

// Where an expression's text begins (a binary operation's own place is its operator).
Position start_of(const Expr& e);

// ---- Statements ----

enum class StmtKind {
    Label,  // a line number or name: label: a place GOTO, GOSUB and RESTORE may name
    Assign,
    Print,
    Input,
    If,
    For,
    While,
    Do,
    Exit,
    Select,
    Goto,
    Gosub,
    Return,
    OnJump,
    End,  // END, STOP, SYSTEM
    Dim,
    Erase,
    Const,
    DefType,
    OptionBase,
    Data,
    Read,
    Restore,
    Swap,
    Randomize,
    ViewPrint,
    TypeDef,    // TYPE ... END TYPE
    Builtin,    // a row of the statement table
    Procedure,  // SUB or FUNCTION ... END: kept in Program::procedures, not in a block
    Declare,
    Call,     // CALL name(args), or name args
    Shared,   // SHARED in a procedure
    Static,   // STATIC names in a procedure
    OnError,  // ON ERROR GOTO label | 0
    Resume,   // RESUME [0 | NEXT | label]
};

struct Stmt;
using StmtPtr = std::unique_ptr<Stmt>;
using Block = std::vector<StmtPtr>;

struct Stmt {
    explicit Stmt(StmtKind k) : kind(k) {}
    virtual ~Stmt() = default;
    StmtKind kind;
    Position at;
    // The number the statement test reports: the BASIC line number of its line when the
    // line has one, else the line of the source file.
    int32_t line = 0;
};

// Where a jump goes: a line number or a label name.
struct JumpTarget {
    Position at;
    std::string name;  // the label, or the line number's digits
    bool is_line_number = false;
};

struct LabelStmt : Stmt {
    LabelStmt() : Stmt(StmtKind::Label) {}
    JumpTarget label;
    bool jumped_to = false;  // set by the checker: only labels something names are written
};

struct AssignStmt : Stmt {
    AssignStmt() : Stmt(StmtKind::Assign) {}
    ExprPtr target;
    ExprPtr value;
};

struct PrintItem {
    enum Kind { Value, Comma, Semicolon, Spc, Tab } kind;
    ExprPtr value;  // Value, Spc, Tab
};

struct PrintStmt : Stmt {
    PrintStmt() : Stmt(StmtKind::Print) {}
    ExprPtr format;  // PRINT USING format; items (Value, Comma and Semicolon only)
    std::vector<PrintItem> items;
    ExprPtr file;          // PRINT #file, WRITE #file
    bool printer = false;  // LPRINT
    bool write = false;    // WRITE: items separated by commas, strings quoted
};

struct InputStmt : Stmt {
    InputStmt() : Stmt(StmtKind::Input) {}
    bool line_input = false;
    bool keep_line = false;  // INPUT; : the cursor stays after the typed text
    std::optional<std::string> prompt;
    bool question_mark = true;  // a prompt followed by ; (or no prompt) adds "? "
    std::vector<ExprPtr> targets;
    ExprPtr file;  // INPUT #file, LINE INPUT #file
};

struct IfBranch {
    Position at;
    int32_t line = 0;
    ExprPtr condition;
    Block body;
};

struct IfStmt : Stmt {
    IfStmt() : Stmt(StmtKind::If) {}
    std::vector<IfBranch> branches;  // IF, then each ELSEIF
    bool has_else = false;
    Block else_body;
    bool single_line = false;
    Position else_at;
    Position end_at;  // END IF (a single-line IF: the IF itself)
    int32_t end_line = 0;
};

struct ForStmt : Stmt {
    ForStmt() : Stmt(StmtKind::For) {}
    ExprPtr variable;
    ExprPtr first, last, step;  // step may be null (1)
    Block body;
    Position next_at;
    int32_t next_line = 0;
    ExprPtr next_variable;  // the name NEXT gave for this loop, if any
    int id = 0;             // numbers the control record and the exit label
    bool exited = false;    // an EXIT FOR leaves it
};

struct WhileStmt : Stmt {
    WhileStmt() : Stmt(StmtKind::While) {}
    ExprPtr condition;
    Block body;
    Position wend_at;
    int32_t wend_line = 0;
};

struct DoStmt : Stmt {
    DoStmt() : Stmt(StmtKind::Do) {}
    ExprPtr condition;  // null: DO ... LOOP without a condition
    bool test_at_top = false;
    bool until = false;
    Block body;
    Position loop_at;
    int32_t loop_line = 0;
    int id = 0;
    bool exited = false;
};

struct ExitStmt : Stmt {
    ExitStmt() : Stmt(StmtKind::Exit) {}
    enum Leaves { For, Do, Procedure } leaves = For;  // EXIT SUB and EXIT FUNCTION: Procedure
    int loop_id = 0;
};

struct CaseTest {
    enum Kind { Equal, Range, Is } kind = Equal;
    Position at;
    Op op = Op::Equal;  // Is
    ExprPtr value;      // Equal, Is; the lower end of a Range
    ExprPtr upper;      // Range
};

struct CaseClause {
    Position at;
    int32_t line = 0;
    std::vector<CaseTest> tests;
    Block body;
};

struct SelectStmt : Stmt {
    SelectStmt() : Stmt(StmtKind::Select) {}
    ExprPtr subject;
    std::vector<CaseClause> cases;
    bool has_else = false;
    Position else_at;
    Block else_body;
    Position end_at;
    int32_t end_line = 0;
    int id = 0;
};

struct GotoStmt : Stmt {
    GotoStmt() : Stmt(StmtKind::Goto) {}
    JumpTarget target;
};

struct GosubStmt : Stmt {
    GosubStmt() : Stmt(StmtKind::Gosub) {}
    JumpTarget target;
    int return_point = 0;
};

struct ReturnStmt : Stmt {
    ReturnStmt() : Stmt(StmtKind::Return) {}
};

struct OnJumpStmt : Stmt {
    OnJumpStmt() : Stmt(StmtKind::OnJump) {}
    ExprPtr selector;
    bool gosub = false;
    std::vector<JumpTarget> targets;
    int return_point = 0;
};

// ON ERROR GOTO target; no target: GOTO 0, trapping off.
struct OnErrorStmt : Stmt {
    OnErrorStmt() : Stmt(StmtKind::OnError) {}
    std::optional<JumpTarget> target;
    int handler = 0;  // set by the checker: the handler's number in the routine, from 1
};

struct ResumeStmt : Stmt {
    ResumeStmt() : Stmt(StmtKind::Resume) {}
    enum To { Again, Next, Label } to = Again;  // RESUME and RESUME 0: Again
    JumpTarget target;                          // Label
};

struct EndStmt : Stmt {
    EndStmt() : Stmt(StmtKind::End) {}
    enum Kind { End, Stop, System } how = End;
};

struct DimBound {
    ExprPtr lower;  // null: the OPTION BASE
    ExprPtr upper;
};

struct DimItem {
    Position at;
    std::string name;  // with its suffix, if written
    bool is_array = false;
    std::vector<DimBound> bounds;
    Type as_type = Type::None;  // DIM ... AS type
    Position as_at;
    int32_t fixed_length = 0;  // AS STRING * n
    std::string as_record;     // DIM ... AS a record type: its name
    Symbol* symbol = nullptr;
};

struct DimStmt : Stmt {
    DimStmt() : Stmt(StmtKind::Dim) {}
    std::vector<DimItem> items;
    bool shared = false;  // DIM SHARED, COMMON SHARED: every procedure sees the names
    bool redim = false;
    bool preserve = false;             // REDIM PRESERVE
    bool dynamic_metacommand = false;  // '$DYNAMIC is in force where it stands
};

// A parameter of a SUB, FUNCTION or DECLARE: name[suffix] [AS type], or name() for an array.
struct ParamDecl {
    Position at;
    std::string name;  // with its suffix, if written
    bool is_array = false;
    Type as_type = Type::None;
    int32_t fixed_length = 0;  // AS STRING * n
    std::string as_record;     // AS a record type: its name
    Symbol* symbol = nullptr;  // the procedure's own (set by the checker)
};

// The head of a SUB, FUNCTION or DECLARE.
struct ProcedureHead {
    Position at;
    bool is_function = false;
    std::string name;  // with its suffix, if written
    std::vector<ParamDecl> params;
    Type as_type = Type::None;  // FUNCTION ... AS type
    // Set by the checker: the parameters' and the result's types (a record parameter's
    // type is Type::None and its TYPE in param_records).
    std::vector<Type> param_types;
    std::vector<const RecordType*> param_records;
    Type result = Type::None;
};

struct ProcedureStmt : Stmt {
    ProcedureStmt() : Stmt(StmtKind::Procedure) {}
    ProcedureHead head;
    bool is_static = false;  // STATIC after the head: every local keeps its value
    // DEF FNname: its parameters are its own, every other name the main program's; its
    // arguments are always copies, and it is defined before its first use in the text.
    bool is_def_fn = false;
    Block body;
    Position end_at;
    int32_t end_line = 0;
    // Set by the checker: the procedure's own symbols (parameters, locals, its result).
    std::vector<Symbol*> symbols;
    Symbol* result = nullptr;  // FUNCTION: the variable its name stands for
};

struct DeclareStmt : Stmt {
    DeclareStmt() : Stmt(StmtKind::Declare) {}
    ProcedureHead head;
};

struct CallStmt : Stmt {
    CallStmt() : Stmt(StmtKind::Call) {}
    std::string name;
    Position name_at;
    std::vector<ExprPtr> args;
    ProcedureStmt* procedure = nullptr;  // set by the checker
};

// SHARED a, b() in a procedure; STATIC a, b() in a procedure.
struct NameListStmt : Stmt {
    explicit NameListStmt(StmtKind k) : Stmt(k) {}
    std::vector<DimItem> items;  // names only: no bounds
};

struct EraseStmt : Stmt {
    EraseStmt() : Stmt(StmtKind::Erase) {}
    std::vector<ExprPtr> arrays;  // Variable expressions naming arrays
};

struct ConstItem {
    Position at;
    int32_t line = 0;  // the statement test's number
    std::string name;
    ExprPtr value;
    Symbol* symbol = nullptr;
};

struct ConstStmt : Stmt {
    ConstStmt() : Stmt(StmtKind::Const) {}
    std::vector<ConstItem> items;
};

struct DefTypeStmt : Stmt {
    DefTypeStmt() : Stmt(StmtKind::DefType) {}
    Type type = Type::Single;
    std::vector<std::pair<char, char>> ranges;  // upper-case letters
};

struct OptionBaseStmt : Stmt {
    OptionBaseStmt() : Stmt(StmtKind::OptionBase) {}
    int base = 0;
};

struct DataValue {
    std::string text;  // quotes removed; unquoted items trimmed
    bool quoted = false;
};

struct DataStmt : Stmt {
    DataStmt() : Stmt(StmtKind::Data) {}
    std::vector<DataValue> values;
};

struct ReadStmt : Stmt {
    ReadStmt() : Stmt(StmtKind::Read) {}
    std::vector<ExprPtr> targets;
};

struct RestoreStmt : Stmt {
    RestoreStmt() : Stmt(StmtKind::Restore) {}
    std::optional<JumpTarget> target;
    int data_index = 0;  // set by the checker
};

struct SwapStmt : Stmt {
    SwapStmt() : Stmt(StmtKind::Swap) {}
    ExprPtr a, b;
};

struct RandomizeStmt : Stmt {
    RandomizeStmt() : Stmt(StmtKind::Randomize) {}
    ExprPtr seed;  // null: ask the user
};

struct ViewPrintStmt : Stmt {
    ViewPrintStmt() : Stmt(StmtKind::ViewPrint) {}
    ExprPtr top, bottom;  // both null: the whole screen
};

// One field of a TYPE: `name AS type` (a record type's name in `record`).
struct FieldDecl {
    Position at;
    std::string name;
    Type type = Type::None;
    int32_t fixed_length = 0;  // STRING * n
    std::string record;
    Position type_at;
};

struct TypeStmt : Stmt {
    TypeStmt() : Stmt(StmtKind::TypeDef) {}
    std::string name;
    std::vector<FieldDecl> fields;
};

struct BuiltinStmt : Stmt {
    BuiltinStmt() : Stmt(StmtKind::Builtin) {}
    const StatementRow* row = nullptr;
    std::vector<ExprPtr> args;  // null where an optional argument was left out
    // Further calls of the same statement, made after this one before its statement test
    // (FIELD's variables, CLOSE's list of numbers).
    std::vector<std::unique_ptr<BuiltinStmt>> then;
};

// The blocks a statement holds (bodies of loops, branches, cases), in source order.
std::vector<Block*> child_blocks(Stmt& s);

// Calls `fn` for every statement of `block` and of the blocks inside it, in source order.
template <typename Fn>
void for_each_statement(const Block& block, Fn&& fn) {
    for (const StmtPtr& s : block) {
        fn(*s);
        for (Block* child : child_blocks(*s)) for_each_statement(*child, fn);
    }
}

// The parsed program: its statements in source order, blocks nested.
struct Program {
    Block statements;                                        // the main program
    std::vector<std::unique_ptr<ProcedureStmt>> procedures;  // in source order
    int for_count = 0, do_count = 0, select_count = 0, return_points = 0;
    bool has_return = false;
    bool has_on_error = false;  // an ON ERROR statement somewhere: statement tests trap errors
    // The labels ON TIMER, ON KEY and ON PLAY name, numbered from 1 in this order: a served
    // trap enters the main program at one of them.
    std::vector<JumpTarget> event_labels;
};

}  // namespace basc
