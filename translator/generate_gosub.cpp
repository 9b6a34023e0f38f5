// GOSUB in place: a short subroutine that runs straight to its one RETURN is written again
// where a GOSUB calls it, so that the call costs a test of the stack's room instead of a
// return point pushed, popped and dispatched. The subroutine itself stays where it is for
// every other way in (a jump, falling into it, ON ... GOSUB).
#include "translator/private/generator_state.h"

namespace basc {

namespace {

// Statements a copy may hold, nested ones counted: a longer subroutine is called, so that a
// program with many GOSUBs to it does not grow by its length each time.
constexpr int CopyLimit = 16;
// Statements all the copies of one routine or procedure may hold: past them GOSUBs call, so
// that a program of many GOSUBs does not grow without bound (the C++ compiler's time grows
// faster than the code).
constexpr int CopiesLimit = 2000;

// Whether a FUNCTION of the program is called somewhere in `e`: its GOSUBs would find the
// stack one entry lower than with the subroutine called.
bool calls_procedure(const ExprPtr& e) {
    if (!e) return false;
    if (e->procedure) return true;
    for (const ExprPtr& a : e->args)
        if (calls_procedure(a)) return true;
    return false;
}

bool copyable(const Block& b, int& budget);

// Whether `s` may be written a second time inside a subroutine's copy: it does not jump, does
// not reach the GOSUB stack (no GOSUB, RETURN, CLEAR or procedure), and writes no C++ label
// but a label statement's, which the copy leaves out.
bool copyable(const Stmt& s, int& budget) {
    if (--budget < 0) return false;
    switch (s.kind) {
        case StmtKind::Label:  // one that is jumped to inside a block would be a second C++ label
            return !static_cast<const LabelStmt&>(s).jumped_to;
        case StmtKind::Assign: {
            const auto& a = static_cast<const AssignStmt&>(s);
            return !calls_procedure(a.target) && !calls_procedure(a.value);
        }
        case StmtKind::Print: {
            const auto& p = static_cast<const PrintStmt&>(s);
            if (calls_procedure(p.format) || calls_procedure(p.file)) return false;
            for (const PrintItem& item : p.items)
                if (calls_procedure(item.value)) return false;
            return true;
        }
        case StmtKind::Swap: {
            const auto& x = static_cast<const SwapStmt&>(s);
            return !calls_procedure(x.a) && !calls_procedure(x.b);
        }
        case StmtKind::If: {
            const auto& x = static_cast<const IfStmt&>(s);
            for (const IfBranch& b : x.branches)
                if (calls_procedure(b.condition) || !copyable(b.body, budget)) return false;
            return copyable(x.else_body, budget);
        }
        case StmtKind::Input:
        case StmtKind::For:
        case StmtKind::While:
        case StmtKind::Do:
        case StmtKind::Exit:
        case StmtKind::Select:
        case StmtKind::Goto:
        case StmtKind::Gosub:
        case StmtKind::Return:
        case StmtKind::OnJump:
        case StmtKind::End:
        case StmtKind::Dim:
        case StmtKind::Erase:
        case StmtKind::Const:
        case StmtKind::DefType:
        case StmtKind::OptionBase:
        case StmtKind::Data:
        case StmtKind::Read:
        case StmtKind::Restore:
        case StmtKind::Randomize:
        case StmtKind::ViewPrint:
        case StmtKind::TypeDef:
        case StmtKind::Builtin:
        case StmtKind::Procedure:
        case StmtKind::Declare:
        case StmtKind::Call:
        case StmtKind::Shared:
        case StmtKind::Static:
        case StmtKind::OnError:
        case StmtKind::Resume:
            return false;
    }
    return false;
}

bool copyable(const Block& b, int& budget) {
    for (const StmtPtr& s : b)
        if (!copyable(*s, budget)) return false;
    return true;
}

}  // namespace

void Generator::find_subroutine_copies(const Block& body) {
    subroutine_copies_.clear();
    copies_left_ = CopiesLimit;
    // An error or event trap may run other statements in the middle of the subroutine (the
    // handler, RESUME, a trap's own GOSUB and RETURN), which would see the stack.
    if (traps_ || !program_.event_labels.empty()) return;
    auto scan = [&](const Block& b) {
        for (size_t i = 0; i < b.size(); ++i) {
            if (b[i]->kind != StmtKind::Label || !static_cast<const LabelStmt&>(*b[i]).jumped_to)
                continue;
            std::vector<const Stmt*> copy;
            int budget = CopyLimit;
            for (size_t k = i + 1; k < b.size(); ++k) {
                if (b[k]->kind == StmtKind::Return) {
                    subroutine_copies_.emplace(
                        jump_label(static_cast<const LabelStmt&>(*b[i]).label),
                        SubroutineCopy{std::move(copy), CopyLimit - budget});
                    break;
                }
                // The subroutine's own labels stay with it: the copy leaves them out.
                if (b[k]->kind == StmtKind::Label) continue;
                if (!copyable(*b[k], budget)) break;
                copy.push_back(b[k].get());
            }
        }
    };
    scan(body);
    for_each_statement(body, [&](Stmt& s) {
        for (Block* child : child_blocks(s)) scan(*child);
    });
}

bool Generator::gosub_in_place(const GosubStmt& s) {
    const auto found = subroutine_copies_.find(jump_label(s.target));
    if (found == subroutine_copies_.end() || found->second.size > copies_left_) return false;
    copies_left_ -= found->second.size;
    line("if (program::gosub_room()) {  // the subroutine in place, up to its RETURN");
    ++indent_;
    copying_ = true;
    last_copied_line_ = 0;
    for (const Stmt* t : found->second.statements) statement(*t);
    copying_ = false;
    --indent_;
    line("}");
    // The GOSUB's own statement test follows, as after its RETURN.
    uses_temps_ = false;
    statement_at_ = s.at;
    site_ = 0;
    return true;
}

}  // namespace basc
