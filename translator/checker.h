// Checking: every name resolved to a variable, array or constant with its type; every
// expression typed; labels, line numbers, DATA and the static type rules checked, each
// failure with its own message. How the checked names are spelt in C++ is the generator's
// business.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "translator/ast.h"
#include "translator/diagnostics.h"

namespace basc {

// A TYPE's field as checked. Its bytes in the record's packed layout start at `offset`.
struct RecordField {
    std::string name;  // upper case, without suffix
    Type type = Type::None;
    int32_t fixed_length = 0;            // STRING * n
    const RecordType* record = nullptr;  // a field that is itself a record
    int32_t offset = 0;
};

// A TYPE: its fields in order and its size, the sum of the fields' sizes (INTEGER 2, LONG 4,
// SINGLE 4, DOUBLE 8, STRING * n n bytes, a record its size), with no padding.
struct RecordType {
    std::string name;
    std::vector<RecordField> fields;
    int32_t size = 0;
};

struct Symbol {
    enum class Kind { Scalar, Array, Constant };
    // Where it lives: the main program's record (which SHARED names reach), a procedure's
    // record of locals (new on every call), its statics (kept between calls), or a
    // parameter (the caller's variable, or a copy of a value).
    enum class Storage { Module, Local, Static, Parameter };
    Kind kind = Kind::Scalar;
    Storage storage = Storage::Module;
    const ProcedureStmt* owner = nullptr;  // a procedure's own symbol: the procedure
    std::string name;                      // without suffix, upper case
    Type type = Type::None;
    int dimensions = 0;        // arrays; -1: an array parameter until its first use
    bool shared = false;       // DIM SHARED, COMMON SHARED: every procedure sees it
    bool made_by_dim = false;  // arrays: a DIM makes it (else it is made on first use)
    // Arrays: made anew by each DIM or REDIM and freed by ERASE (else static: ERASE clears
    // it and REDIM refuses it).
    bool dynamic = false;
    int32_t fixed_length = 0;  // STRING * n
    const ConstItem* constant = nullptr;
    // A record variable or parameter, or an array of records (its type is Type::None).
    const RecordType* record = nullptr;
};

struct CheckedProgram {
    std::vector<std::unique_ptr<Symbol>> symbols;  // in order of first appearance
    // The procedures' own symbols (each procedure lists its own).
    std::vector<std::unique_ptr<Symbol>> procedure_symbols;
    std::vector<DataValue> data;              // every DATA item, in source order
    std::vector<const ConstItem*> constants;  // in source order
    int option_base = 0;
    std::vector<std::unique_ptr<RecordType>> records;  // the TYPEs, in source order
};

// Fills in the types and symbols of `program`; false when it has errors.
bool check(Program& program, CheckedProgram& checked, Diagnostics& diagnostics);

// An argument a procedure receives by reference: a variable or array element written
// as such (not in parentheses of its own, not a constant); a whole array always is.
bool passed_by_reference(const Expr& arg);

// "the number", "a string" and the like, for messages.
std::string describe_type(Type t);

}  // namespace basc
