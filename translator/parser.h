// Parsing: tokens into the program's tree. Block statements (FOR, WHILE, DO, block IF,
// SELECT CASE) hold their bodies; a NEXT, WEND, LOOP, END IF or END SELECT that closes
// nothing, and a block left open, are errors here.
#pragma once

#include <vector>

#include "translator/ast.h"
#include "translator/diagnostics.h"
#include "translator/token.h"

namespace basc {

Program parse(const std::vector<Token>& tokens, Diagnostics& diagnostics);

}  // namespace basc
