// Which statements may assign a variable: the proof a FOR needs before it runs as a counted
// loop (program/counted_loops.h), whose NEXT does not read its variable back.
#pragma once

#include "translator/ast.h"

namespace basc {

struct Symbol;

// Whether `s` itself (not the statements inside it) may assign the number variable `v`: an
// assignment, INPUT, READ, SWAP or FOR of it, a statement storing into it, a procedure it is
// passed to by reference, CLEAR, POKE (which may reach the variables' bytes) or a DIM of it.
bool may_assign(const Stmt& s, const Symbol* v);

// Whether nothing but `loop`'s own FOR and NEXT assigns its variable while the loop runs:
// nothing in its body may assign it, nothing jumps into the body from outside, and where
// the body's statements may run other code before going on (a GOSUB, an error handler) no
// statement of `program`'s main program but the loop's own assigns the variable.
bool loop_alone_assigns(const Program& program, const ForStmt& loop);

}  // namespace basc
