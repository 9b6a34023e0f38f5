// Generating: the checked program as C++ source. Each BASIC line appears as a comment above
// its calls; each statement is its run-time calls followed by the statement test. The same
// program always gives the same bytes.
#pragma once

#include <string>

#include "translator/ast.h"
#include "translator/checker.h"
#include "translator/source.h"

namespace basc {

struct GenerateOptions {
    // Empty: a whole program with main(). Otherwise the routine alone, as an external
    // function of this name, for a host that starts the run time itself (tests, embedding).
    std::string routine_name;
};

std::string generate(const SourceFile& source, const Program& program,
                     const CheckedProgram& checked, const GenerateOptions& options);

}  // namespace basc
