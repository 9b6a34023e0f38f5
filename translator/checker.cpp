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

bool check(Program& program, CheckedProgram& checked, Diagnostics& diagnostics) {
    return Checker(program, checked, diagnostics).run();
}

}  // namespace basc
