// The checker: labels and DATA first, then declarations (DEF letter types, DIM, CONST), then
// every statement and expression in source order.
#include "translator/private/checker_state.h"

namespace basc {

bool Checker::run() {
    collect_procedures();
    collect_labels_and_data();
    reset_letters();
    for_each_part([this](Block& part) {
        if (scope_->procedure) declare_parameters(*scope_->procedure);
        for_each_statement(part, [this](Stmt& s) { declare(s); });
    });
    reset_letters();
    for_each_part([this](Block& part) { check_block(part); });
    // A served trap enters the main program: the labels ON TIMER, KEY and PLAY name are its
    // own, wherever the ON statement stands.
    for (const JumpTarget& label : program_.event_labels) resolve(label);
    return diagnostics_.empty();
}

std::string describe_type(Type t) {
    return t == Type::String ? "a string" : "a number";
}

bool check(const SourceFile& source, Program& program, CheckedProgram& checked,
           Diagnostics& diagnostics) {
    return Checker(source, program, checked, diagnostics).run();
}

// Positions count the lines of the whole program, included files' lines where they stand;
// a message names the line as its file has it, and the file when it is another one.
std::string Checker::line_of(Position earlier, Position here) const {
    const SourceFile::Origin was = source_.origin(earlier.line);
    const SourceFile::Origin is = source_.origin(here.line);
    std::string text = "line " + std::to_string(was.line);
    if (was.file != is.file) text += " of " + source_.file_name(was.file);
    return text;
}

}  // namespace basc
