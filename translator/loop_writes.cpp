// Which statements may assign a variable, and the loops whose variable only the loop assigns.
// The main program's number variables that the generator holds in C++ locals are named by no
// procedure, so only the main program's own statements, and a procedure they pass the
// variable to by reference, can assign one.
#include "translator/private/loop_writes.h"

#include "translator/checker.h"

namespace basc {

namespace {

bool names(const ExprPtr& e, const Symbol* v) {
    return e && e->kind == ExprKind::Variable && e->symbol == v;
}

// Whether `e` passes `v` by reference to a FUNCTION somewhere inside it.
bool passes(const Expr& e, const Symbol* v) {
    for (const ExprPtr& a : e.args) {
        if (!a) continue;
        if (e.kind == ExprKind::Call && e.procedure && names(a, v) && passed_by_reference(*a))
            return true;
        if (passes(*a, v)) return true;
    }
    return false;
}

// Calls `fn` for each expression `s` holds itself (not those of the statements inside it).
template <typename Fn>
void for_each_expression(const Stmt& s, Fn&& fn) {
    auto each = [&](const ExprPtr& e) {
        if (e) fn(*e);
    };
    switch (s.kind) {
        case StmtKind::Assign: {
            const auto& x = static_cast<const AssignStmt&>(s);
            each(x.target);
            each(x.value);
            return;
        }
        case StmtKind::Print: {
            const auto& x = static_cast<const PrintStmt&>(s);
            each(x.format);
            each(x.file);
            for (const PrintItem& item : x.items) each(item.value);
            return;
        }
        case StmtKind::Input: {
            const auto& x = static_cast<const InputStmt&>(s);
            each(x.file);
            for (const ExprPtr& t : x.targets) each(t);
            return;
        }
        case StmtKind::If:
            for (const IfBranch& b : static_cast<const IfStmt&>(s).branches) each(b.condition);
            return;
        case StmtKind::For: {
            const auto& x = static_cast<const ForStmt&>(s);
            each(x.variable);
            each(x.first);
            each(x.last);
            each(x.step);
            return;
        }
        case StmtKind::While:
            each(static_cast<const WhileStmt&>(s).condition);
            return;
        case StmtKind::Do:
            each(static_cast<const DoStmt&>(s).condition);
            return;
        case StmtKind::Select: {
            const auto& x = static_cast<const SelectStmt&>(s);
            each(x.subject);
            for (const CaseClause& c : x.cases)
                for (const CaseTest& t : c.tests) {
                    each(t.value);
                    each(t.upper);
                }
            return;
        }
        case StmtKind::OnJump:
            each(static_cast<const OnJumpStmt&>(s).selector);
            return;
        case StmtKind::Dim:
            for (const DimItem& item : static_cast<const DimStmt&>(s).items)
                for (const DimBound& b : item.bounds) {
                    each(b.lower);
                    each(b.upper);
                }
            return;
        case StmtKind::Erase:
            for (const ExprPtr& a : static_cast<const EraseStmt&>(s).arrays) each(a);
            return;
        case StmtKind::Const:
            for (const ConstItem& item : static_cast<const ConstStmt&>(s).items) each(item.value);
            return;
        case StmtKind::Read:
            for (const ExprPtr& t : static_cast<const ReadStmt&>(s).targets) each(t);
            return;
        case StmtKind::Swap:
            each(static_cast<const SwapStmt&>(s).a);
            each(static_cast<const SwapStmt&>(s).b);
            return;
        case StmtKind::Randomize:
            each(static_cast<const RandomizeStmt&>(s).seed);
            return;
        case StmtKind::ViewPrint:
            each(static_cast<const ViewPrintStmt&>(s).top);
            each(static_cast<const ViewPrintStmt&>(s).bottom);
            return;
        case StmtKind::Builtin: {
            const auto& x = static_cast<const BuiltinStmt&>(s);
            for (const ExprPtr& a : x.args) each(a);
            for (const auto& then : x.then) for_each_expression(*then, fn);
            return;
        }
        case StmtKind::Call:
            for (const ExprPtr& a : static_cast<const CallStmt&>(s).args) each(a);
            return;
        case StmtKind::Label:
        case StmtKind::Exit:
        case StmtKind::Goto:
        case StmtKind::Gosub:
        case StmtKind::Return:
        case StmtKind::End:
        case StmtKind::DefType:
        case StmtKind::OptionBase:
        case StmtKind::Data:
        case StmtKind::Restore:
        case StmtKind::TypeDef:
        case StmtKind::Procedure:
        case StmtKind::Declare:
        case StmtKind::Shared:
        case StmtKind::Static:
        case StmtKind::OnError:
        case StmtKind::Resume:
            return;  // no expressions
    }
}

// Whether `s` stores into `v` as one of its own targets.
bool stores_into(const Stmt& s, const Symbol* v) {
    auto any = [&](const std::vector<ExprPtr>& targets) {
        for (const ExprPtr& t : targets)
            if (names(t, v)) return true;
        return false;
    };
    switch (s.kind) {
        case StmtKind::Assign:
            return names(static_cast<const AssignStmt&>(s).target, v);
        case StmtKind::Input:
            return any(static_cast<const InputStmt&>(s).targets);
        case StmtKind::Read:
            return any(static_cast<const ReadStmt&>(s).targets);
        case StmtKind::Swap:
            return names(static_cast<const SwapStmt&>(s).a, v) ||
                   names(static_cast<const SwapStmt&>(s).b, v);
        case StmtKind::For:
            return names(static_cast<const ForStmt&>(s).variable, v);
        case StmtKind::Call:
            for (const ExprPtr& a : static_cast<const CallStmt&>(s).args)
                if (names(a, v) && passed_by_reference(*a)) return true;
            return false;
        case StmtKind::Builtin: {
            // Any variable argument, whatever the parameter: the few that store say so in
            // their rows, but a read counted as a store only costs the counted loop.
            const auto& x = static_cast<const BuiltinStmt&>(s);
            if (x.row->name == "CLEAR" || x.row->name == "POKE") return true;
            if (any(x.args)) return true;
            for (const auto& then : x.then)
                if (stores_into(*then, v)) return true;
            return false;
        }
        case StmtKind::Dim:
            for (const DimItem& item : static_cast<const DimStmt&>(s).items)
                if (item.symbol == v) return true;
            return false;
        case StmtKind::Label:
        case StmtKind::Print:
        case StmtKind::If:
        case StmtKind::While:
        case StmtKind::Do:
        case StmtKind::Exit:
        case StmtKind::Select:
        case StmtKind::Goto:
        case StmtKind::Gosub:
        case StmtKind::Return:
        case StmtKind::OnJump:
        case StmtKind::End:
        case StmtKind::Erase:
        case StmtKind::Const:
        case StmtKind::DefType:
        case StmtKind::OptionBase:
        case StmtKind::Data:
        case StmtKind::Restore:
        case StmtKind::Randomize:
        case StmtKind::ViewPrint:
        case StmtKind::TypeDef:
        case StmtKind::Procedure:
        case StmtKind::Declare:
        case StmtKind::Shared:
        case StmtKind::Static:
        case StmtKind::OnError:
        case StmtKind::Resume:
            return false;
    }
    return true;
}

}  // namespace

bool may_assign(const Stmt& s, const Symbol* v) {
    if (stores_into(s, v)) return true;
    bool passed = false;
    for_each_expression(s, [&](const Expr& e) { passed = passed || passes(e, v); });
    return passed;
}

bool loop_alone_assigns(const Program& program, const ForStmt& loop) {
    const Symbol* v = loop.variable->symbol;
    bool assigned = false, entered = false, runs_elsewhere = false;
    for_each_statement(loop.body, [&](Stmt& s) {
        assigned = assigned || may_assign(s, v);
        // A label something jumps to (GOTO, GOSUB, RESUME, a handler) enters the body from
        // outside, past the FOR.
        entered = entered || (s.kind == StmtKind::Label && static_cast<LabelStmt&>(s).jumped_to);
        runs_elsewhere = runs_elsewhere || s.kind == StmtKind::Gosub ||
                         (s.kind == StmtKind::OnJump && static_cast<OnJumpStmt&>(s).gosub);
    });
    if (assigned || entered) return false;
    // A subroutine, an error handler or an event trap runs in the middle of the body and
    // comes back to it: it must not assign the variable either, wherever it stands.
    if (!runs_elsewhere && !program.has_on_error && program.event_labels.empty()) return true;
    bool elsewhere = false;
    for_each_statement(program.statements, [&](Stmt& s) {
        elsewhere = elsewhere || (&s != &loop && may_assign(s, v));
    });
    return !elsewhere;
}

}  // namespace basc
