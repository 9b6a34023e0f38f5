// The checker's state and its functions, shared by the files that check names and scopes,
// declarations, labels and DATA, statements and expressions.
#pragma once

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "translator/checker.h"

namespace basc {

// A name as written, split into its base and the type its suffix gives.
struct Name {
    std::string base;  // without suffix
    Type suffix_type = Type::None;
};

Name split_name(const std::string& written);

std::string plural(int n, const char* one, const char* many);

// The key of a scalar or array of one type in a scope's table.
std::string symbol_key(const std::string& base, Type t, bool array);

// The names one part of the program sees, with the types DIM ... AS gave them. The
// module's scope holds the main program's variables and arrays.
struct Scope {
    std::vector<std::unique_ptr<Symbol>>* owned = nullptr;  // where its new symbols go
    ProcedureStmt* procedure = nullptr;      // null: the module; else it lists its symbols too
    std::map<std::string, Symbol*> symbols;  // by symbol_key
    std::map<std::string, Type> scalar_as, array_as;           // DIM name AS type, by base
    std::map<std::string, const RecordType*> record_as;        // DIM name AS record type
    std::map<std::string, const RecordType*> record_array_as;  // DIM name(...) AS record type
};

class Checker {
public:
    Checker(Program& program, CheckedProgram& out, Diagnostics& diagnostics)
        : program_(program), out_(out), diagnostics_(diagnostics) {
        module_.owned = &out_.symbols;
    }

    bool run();

    // ---- names, scopes and symbols (check_names.cpp) ----
    void reset_letters();
    Type default_type(const std::string& base) const;
    Symbol* find_symbol(const std::string& base, Type t, bool array);
    Symbol* add_symbol(Symbol::Kind kind, const std::string& base, Type t);
    // False (with the error reported) when the name is a reserved word.
    bool usable_name(const Name& n, const std::string& written, Position at);
    // The type of a scalar name as written: its suffix, its DIM ... AS, or its first letter.
    Type scalar_type(const Name& n, const std::string& written, Position at);
    Type array_type(const Name& n, const std::string& written, Position at);
    // Resolves a variable, array element or constant; `for_store`: it is assigned to.
    Type check_variable(Expr& e, bool for_store);
    // A shared module symbol a procedure sees under this key, or null.
    Symbol* find_shared(const std::string& key);

    // ---- procedures: heads, DECLARE, calls and their arguments (check_procedures.cpp) ----
    void collect_procedures();
    void type_head(ProcedureHead& head);
    void check_declare(DeclareStmt& d);
    void declare_parameters(ProcedureStmt& p);
    void declare_shared_or_static(NameListStmt& s);
    void check_call_statement(CallStmt& s);
    // `name(args)` in an expression, where name is a FUNCTION of the program.
    Type check_function_call(Expr& e, ProcedureStmt& p);
    // `by_reference`: variables and elements are passed by reference (a DEF FN takes copies).
    bool check_arguments(const ProcedureHead& head, std::vector<ExprPtr>& args, Position at,
                         bool by_reference);
    ProcedureStmt* procedure_named(const std::string& base);
    // Runs `fn` with the scope and the letter types of each part of the program in turn:
    // the main program, then each procedure.
    template <typename Fn>
    void for_each_part(Fn&& fn) {
        scope_ = &module_;
        fn(program_.statements);
        Type module_letters[26];
        std::copy(std::begin(letter_types_), std::end(letter_types_), module_letters);
        for (auto& p : program_.procedures) {
            scope_ = &scopes_[p.get()];
            std::copy(std::begin(module_letters), std::end(module_letters), letter_types_);
            fn(p->body);
        }
        scope_ = &module_;
    }

    // ---- labels and DATA (check_labels.cpp) ----
    void collect_labels_and_data();
    void collect_label_or_data(Stmt& s);
    // The label `target` names; `jump`: a GOTO or GOSUB goes there, so its C++ label is
    // written.
    LabelStmt* resolve(const JumpTarget& target, bool jump = true);
    // The index of the first DATA item at or after the label RESTORE names.
    void check_restore(RestoreStmt& s);

    // ---- declarations: DEF letter types, OPTION BASE, DIM, CONST (check_declarations.cpp)
    void declare(Stmt& s);
    void apply_deftype(const DefTypeStmt& d);
    void declare_dim(DimItem& item, const DimStmt& d);
    // A DIM or REDIM of an array symbol that exists: what it says of the array, checked.
    bool redeclare_array(Symbol& s, const DimItem& item, const DimStmt& d, int dims);
    // Made anew at each DIM: non-constant bounds, REDIM or '$DYNAMIC.
    bool dimensions_dynamic(const DimItem& item, const DimStmt& d) const;
    void declare_const(ConstItem& item);
    void check_const(ConstStmt& s);

    // ---- records: TYPE, DIM ... AS a record, fields, record assignment, LEN
    // (check_records.cpp) ----
    void declare_type(TypeStmt& t);
    void declare_record_dim(DimItem& item, const Name& n, const DimStmt& d);
    // The TYPE of the record variable or parameter (`array`: of the array of records) this
    // part of the program sees under `base`, or null.
    const RecordType* record_named(const std::string& base, bool array) const;
    // The expression is written as a whole record: a record variable or parameter, or an
    // element of an array of records with no field after it. Its TYPE, or null.
    const RecordType* whole_record(const Expr& e) const;
    // Resolves such a whole record (its symbol, its subscripts) and sets e.record.
    const RecordType* check_whole_record(Expr& e);
    // A name with dots whose first part is a record variable: its fields resolved and its
    // type given; false when the name is not a record's.
    bool check_field(Expr& e, const Name& n, Type& type);
    // The fields `path` names ("POS.X") from `record`, in e.fields; the last field's type.
    Type check_field_path(Expr& e, const RecordType* record, const std::string& path);
    // An element of an array of records, `a(i)` or `a(i).field`: its type (Type::None for a
    // whole record, and after an error).
    Type check_record_element(Expr& e, const RecordType* record, bool whole);
    // The array a name written without subscripts names (ERASE, a whole-array argument).
    Symbol* find_array(const Expr& e);
    void check_record_assign(AssignStmt& s);
    // LEN(record): its size in bytes, put in place of the call as a LONG literal.
    bool check_record_len(Expr& e);

    // ---- statements (check_statements.cpp) ----
    void check_block(Block& block);
    void check_statement(Stmt& s);
    void check_assign(AssignStmt& s);
    void check_print(PrintStmt& s);
    void check_input(InputStmt& s);
    void check_for(ForStmt& s);
    void check_select(SelectStmt& s);
    void check_erase(EraseStmt& s);
    void check_builtin(BuiltinStmt& s);
    // An argument that names an array or a variable rather than giving a value: false after
    // reporting that it does not.
    bool check_name_argument(Expr& arg, ParamKind kind, const std::string& which);

    // ---- expressions and their types (check_expressions.cpp) ----
    // The expression must be a number (for `what`).
    void expect_number(Expr* e, const std::string& what);
    Type check_expr(Expr& e);
    Type check_call(Expr& e);
    Type check_unary(Expr& e);
    Type check_binary(Expr& e);
    bool is_constant_expression(const Expr& e);

    Program& program_;
    CheckedProgram& out_;
    Diagnostics& diagnostics_;
    Scope module_;
    Scope* scope_ = &module_;  // the scope of the statement being checked
    Type letter_types_[26];
    std::map<std::string, LabelStmt*> line_numbers_, labels_;
    std::map<const LabelStmt*, int> data_at_label_;
    std::map<std::string, ConstItem*> constants_;
    std::map<std::string, RecordType*> record_types_;   // by name, upper case
    std::map<std::string, ProcedureStmt*> procedures_;  // by name without suffix
    std::map<const ProcedureStmt*, Scope> scopes_;
    std::map<const LabelStmt*, const ProcedureStmt*> label_owner_;  // null: the main program
    bool declaring_parameters_ = false;
    bool option_base_seen_ = false;
    bool dim_seen_ = false;
};

}  // namespace basc
