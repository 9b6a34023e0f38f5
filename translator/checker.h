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

struct Symbol {
    enum class Kind { Scalar, Array, Constant };
    Kind kind = Kind::Scalar;
    std::string name;  // without suffix, upper case
    Type type = Type::None;
    int dimensions = 0;        // arrays
    bool made_by_dim = false;  // arrays: a DIM makes it (else it is made on first use)
    int32_t fixed_length = 0;  // STRING * n
    const ConstItem* constant = nullptr;
};

struct CheckedProgram {
    std::vector<std::unique_ptr<Symbol>> symbols;  // in order of first appearance
    std::vector<DataValue> data;                   // every DATA item, in source order
    std::vector<const ConstItem*> constants;       // in source order
    int option_base = 0;
};

// Fills in the types and symbols of `program`; false when it has errors.
bool check(Program& program, CheckedProgram& checked, Diagnostics& diagnostics);

// "the number", "a string" and the like, for messages.
std::string describe_type(Type t);

}  // namespace basc
