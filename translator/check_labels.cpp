// Labels, line numbers and DATA: every place a jump may name, and the list of DATA items
// of the whole program in source order.
#include "translator/private/checker_state.h"

namespace basc {

// Every label and DATA item of all parts is gathered before any jump is resolved, so a jump may
// name a label that stands after it.
void Checker::collect_labels_and_data() {
    for_each_part([this](Block& part) {
        for_each_statement(part, [this](Stmt& s) { collect_label_or_data(s); });
    });
}

void Checker::collect_label_or_data(Stmt& s) {
    {
        if (s.kind == StmtKind::Label) {
            auto& label = static_cast<LabelStmt&>(s);
            // Line numbers and labels live in separate tables, so a name is looked up only among
            // its own kind.
            auto& table = label.label.is_line_number ? line_numbers_ : labels_;
            const std::string& name = label.label.name;
            auto [it, fresh] = table.emplace(name, &label);
            // On a duplicate the first definition stays in the table.
            if (!fresh) {
                diagnostics_.error(
                    label.at, (label.label.is_line_number ? "line number " : "label ") + name +
                                  " is already defined on " + line_of(it->second->at, label.at));
            }
            // Records how many DATA items come before the label; RESTORE to it starts reading
            // there. With three items before, the index is 3.
            data_at_label_[&label] = int(out_.data.size());
            // Records the current scope's procedure, or null in the main program; resolve compares
            // it with the scope of each jump.
            label_owner_[&label] = scope_->procedure;
        } else if (s.kind == StmtKind::Data) {
            for (const DataValue& v : static_cast<DataStmt&>(s).values) out_.data.push_back(v);
        }
    }
}

// A jump is checked against the label's procedure and marks it jumped_to. A non-jump lookup, such
// as RESTORE or the error handler's, skips both steps.
LabelStmt* Checker::resolve(const JumpTarget& target, bool jump) {
    auto& table = target.is_line_number ? line_numbers_ : labels_;
    auto it = table.find(target.name);
    if (it == table.end()) {
        diagnostics_.error(target.at, target.is_line_number
                                          ? "there is no line " + target.name + " in the program"
                                          : "label " + target.name + " is not defined");
        return nullptr;
    }
    if (jump) {
        // GOSUB, GOTO and RETURN's places stay inside one procedure or the main program.
        const ProcedureStmt* owner = label_owner_[it->second];
        // Every label in the tables got an owner entry when collected, so the lookup never adds a
        // fresh null one for these labels.
        if (owner != scope_->procedure) {
            const std::string what = target.is_line_number ? "line " : "label ";
            diagnostics_.error(
                target.at,
                what + target.name + " is " +
                    (owner
                         ? "inside " + std::string(owner->head.is_function ? "FUNCTION " : "SUB ") +
                               split_name(owner->head.name).base
                         : std::string("in the main program")) +
                    ": a jump cannot leave or enter a procedure");
            return nullptr;
        }
        it->second->jumped_to = true;
    }
    return it->second;
}

LabelStmt* Checker::resolve_in_main_program(const JumpTarget& target, const std::string& what) {
    LabelStmt* label = resolve(target, false);
    if (!label) return nullptr;
    // Even a found label is refused when it belongs to a SUB or FUNCTION.
    if (const ProcedureStmt* owner = label_owner_[label]) {
        diagnostics_.error(
            target.at,
            what + " names " + (target.is_line_number ? "line " : "label ") + target.name +
                ", which is inside " + (owner->head.is_function ? "FUNCTION " : "SUB ") +
                split_name(owner->head.name).base + ": the error handler runs in the main program");
        return nullptr;
    }
    label->jumped_to = true;
    return label;
}

void Checker::check_on_error(OnErrorStmt& s) {
    // Without a target nothing is resolved and s.handler keeps its value.
    if (!s.target) return;
    const LabelStmt* label = resolve_in_main_program(*s.target, "ON ERROR GOTO");
    if (!label) return;
    // Handlers are numbered from 1 by position, and a label seen again reuses its number. ON ERROR
    // GOTO 100 gives 1, then GOTO fix gives 2, then 100 again gives 1.
    auto& handlers = out_.error_handlers;
    const auto known = std::find(handlers.begin(), handlers.end(), label);
    s.handler = int(known - handlers.begin()) + 1;
    if (known == handlers.end()) handlers.push_back(label);
}

void Checker::check_resume(ResumeStmt& s) {
    if (scope_->procedure) {
        diagnostics_.error(s.at,
                           "RESUME cannot stand inside a procedure: the error handler that "
                           "RESUME ends runs in the main program");
        return;
    }
    // Only RESUME with a label names a place to check.
    if (s.to == ResumeStmt::Label) resolve_in_main_program(s.target, "RESUME");
}

void Checker::check_restore(RestoreStmt& s) {
    if (!s.target) return;
    // Without a target, or when it fails to resolve, data_index is left as it was.
    if (LabelStmt* label = resolve(*s.target, false)) s.data_index = data_at_label_[label];
}

}  // namespace basc
