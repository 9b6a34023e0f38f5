// One translation, stage after stage; a stage with errors ends it.
#include "translator/translate.h"

#include "translator/checker.h"
#include "translator/lexer.h"
#include "translator/parser.h"

namespace basc {

Translation translate(const SourceFile& source, const GenerateOptions& options) {
    Translation t;
    for (const SourceProblem& p : source.problems()) t.diagnostics.error(p.at, p.message);
    const std::vector<Token> tokens = tokenize(source, t.diagnostics);
    Program program = parse(tokens, t.diagnostics);
    // Checking after parse errors still finds independent errors (an undefined label, a
    // type mismatch); what it says is only reported, never generated from.
    CheckedProgram checked;
    check(source, program, checked, t.diagnostics);
    if (!t.diagnostics.empty()) return t;
    t.cpp = generate(source, program, checked, options);
    t.ok = true;
    return t;
}

}  // namespace basc
