// Statements: each statement's expressions checked against what it needs, blocks walked in
// source order.
#include "translator/private/checker_state.h"

namespace basc {

// Each statement is checked in source order. The walk stops once the diagnostics list is full,
// because error() would drop any further messages anyway.
void Checker::check_block(Block& block) {
    for (StmtPtr& s : block) {
        if (diagnostics_.full()) return;
        check_statement(*s);
    }
}

void Checker::check_statement(Stmt& s) {
    switch (s.kind) {
        // None of these kinds has anything for this walk to check, so the switch passes over them.
        case StmtKind::Label:
        case StmtKind::Data:
        case StmtKind::OptionBase:
        case StmtKind::TypeDef:
        case StmtKind::Return:
        case StmtKind::End:
        case StmtKind::Exit:
        case StmtKind::Shared:
        case StmtKind::Static:
        case StmtKind::Procedure:  // checked as a part of the program of its own
            break;
        case StmtKind::Declare:
            check_declare(static_cast<DeclareStmt&>(s));
            break;
        case StmtKind::Call:
            check_call_statement(static_cast<CallStmt&>(s));
            break;
        case StmtKind::DefType:
            // The DEF type letters change here, in the middle of the walk. A DEFINT therefore
            // affects only the names checked after it in source order, the same order the walk
            // follows.
            apply_deftype(static_cast<DefTypeStmt&>(s));
            break;
        case StmtKind::Assign:
            check_assign(static_cast<AssignStmt&>(s));
            break;
        case StmtKind::Print:
            check_print(static_cast<PrintStmt&>(s));
            break;
        case StmtKind::Input:
            check_input(static_cast<InputStmt&>(s));
            break;
        case StmtKind::If: {
            auto& x = static_cast<IfStmt&>(s);
            // Each IF and ELSEIF branch needs a numeric condition, checked before its own body.
            // The ELSE body comes last, after every branch.
            for (IfBranch& b : x.branches) {
                expect_number(b.condition.get(), "an IF condition");
                check_block(b.body);
            }
            check_block(x.else_body);
            break;
        }
        case StmtKind::For:
            check_for(static_cast<ForStmt&>(s));
            break;
        case StmtKind::While: {
            auto& x = static_cast<WhileStmt&>(s);
            expect_number(x.condition.get(), "a WHILE condition");
            check_block(x.body);
            break;
        }
        case StmtKind::Do: {
            auto& x = static_cast<DoStmt&>(s);
            // A DO WHILE or DO UNTIL condition is checked before the body and a LOOP condition
            // after it. This keeps the messages in the order the source shows them.
            if (x.test_at_top) expect_number(x.condition.get(), "a DO condition");
            check_block(x.body);
            if (!x.test_at_top) expect_number(x.condition.get(), "a LOOP condition");
            break;
        }
        case StmtKind::Select:
            check_select(static_cast<SelectStmt&>(s));
            break;
        case StmtKind::Goto:
            resolve(static_cast<GotoStmt&>(s).target);
            break;
        case StmtKind::Gosub:
            resolve(static_cast<GosubStmt&>(s).target);
            break;
        case StmtKind::OnJump: {
            auto& x = static_cast<OnJumpStmt&>(s);
            // For ON n GOTO or GOSUB, the selector must be a number and every label in the list is
            // resolved, not just one.
            expect_number(x.selector.get(), "the number after ON");
            for (JumpTarget& t : x.targets) resolve(t);
            break;
        }
        case StmtKind::Dim:
            for (DimItem& item : static_cast<DimStmt&>(s).items)
                for (DimBound& b : item.bounds) {
                    // Both bounds of every dimension of every DIM item must be numeric.
                    expect_number(b.lower.get(), "an array bound");
                    expect_number(b.upper.get(), "an array bound");
                }
            break;
        case StmtKind::Erase:
            check_erase(static_cast<EraseStmt&>(s));
            break;
        case StmtKind::Const:
            check_const(static_cast<ConstStmt&>(s));
            break;
        case StmtKind::Read:
            for (ExprPtr& t : static_cast<ReadStmt&>(s).targets) check_variable(*t, true);
            break;
        case StmtKind::Restore:
            check_restore(static_cast<RestoreStmt&>(s));
            break;
        case StmtKind::Swap: {
            auto& x = static_cast<SwapStmt&>(s);
            const Type a = check_variable(*x.a, true);
            const Type b = check_variable(*x.b, true);
            // A mismatch is reported only when both types are known, so a variable whose check
            // already gave no type gets no second message. Numeric types must match exactly too:
            // SWAP A%, B! is refused, although an assignment between them is allowed.
            if (a != Type::None && b != Type::None && a != b)
                diagnostics_.error(x.b->at, "SWAP needs two variables of the same type, not " +
                                                std::string(type_name(a)) + " and " +
                                                std::string(type_name(b)));
            break;
        }
        case StmtKind::Randomize:
            expect_number(static_cast<RandomizeStmt&>(s).seed.get(), "the seed of RANDOMIZE");
            break;
        case StmtKind::ViewPrint: {
            auto& x = static_cast<ViewPrintStmt&>(s);
            expect_number(x.top.get(), "a VIEW PRINT row");
            expect_number(x.bottom.get(), "a VIEW PRINT row");
            break;
        }
        case StmtKind::Builtin:
            check_builtin(static_cast<BuiltinStmt&>(s));
            break;
    }
}

void Checker::check_assign(AssignStmt& s) {
    // A target naming a whole record is handled entirely by check_record_assign, so no scalar
    // typing is done for it.
    if (names_whole_record(*s.target)) return check_record_assign(s);
    const Type target = check_variable(*s.target, true);
    const Type value = check_expr(*s.value);
    if (target == Type::None || value == Type::None) return;
    // Only string against number is an error, because numeric types convert on assignment. X% =
    // 2.5 passes, while A$ = 1 is reported at the start of the value.
    if ((target == Type::String) != (value == Type::String)) {
        diagnostics_.error(
            start_of(*s.value),
            target == Type::String
                ? "type mismatch: cannot assign a number to the string variable " + s.target->text
                : "type mismatch: cannot assign a string to the numeric variable " +
                      s.target->text);
    }
}

void Checker::check_print(PrintStmt& s) {
    expect_number(s.file.get(), "the file number");
    // The format's type is read back from the expression itself, so a format whose own check
    // failed does not also get this message.
    if (s.format && check_expr(*s.format) != Type::String && s.format->type != Type::None)
        diagnostics_.error(start_of(*s.format),
                           "type mismatch: the PRINT USING format must be a string");
    for (PrintItem& item : s.items) {
        // Value items may be of either type. SPC and TAB arguments must be numbers, and other item
        // kinds carry nothing to check.
        if (item.kind == PrintItem::Value)
            check_expr(*item.value);
        else if (item.kind == PrintItem::Spc || item.kind == PrintItem::Tab)
            expect_number(item.value.get(), item.kind == PrintItem::Spc ? "the argument of SPC"
                                                                        : "the argument of TAB");
    }
}

void Checker::check_input(InputStmt& s) {
    expect_number(s.file.get(), "the file number");
    // The run time's target tables have room for 1024 variables.
    if (s.targets.size() > 1024)
        diagnostics_.error(s.targets[1024]->at, "INPUT reads at most 1024 variables");
    for (ExprPtr& t : s.targets) {
        const Type type = check_variable(*t, true);
        // For LINE INPUT, every target must be a string variable. A target with no known type is
        // skipped.
        if (s.line_input && type != Type::None && type != Type::String)
            diagnostics_.error(t->at, "type mismatch: LINE INPUT needs a string variable");
    }
}

void Checker::check_for(ForStmt& s) {
    Expr& v = *s.variable;
    const Type t = check_variable(v, true);
    // The string test runs only for simple variables, so an array element used as the FOR variable
    // gets one message, not two.
    if (v.subscripted) {
        diagnostics_.error(v.at,
                           "the FOR variable must be a simple variable, not an array element");
    } else if (t == Type::String) {
        diagnostics_.error(v.at, "type mismatch: the FOR variable must be numeric");
    }
    expect_number(s.first.get(), "the start of FOR");
    expect_number(s.last.get(), "the limit of FOR");
    expect_number(s.step.get(), "the STEP of FOR");
    // The body is checked before NEXT so that messages follow source order.
    check_block(s.body);
    // NEXT is compared only when it names a variable and the FOR variable resolved to a symbol.
    // FOR I ... NEXT J is reported when J resolves to a different symbol.
    if (s.next_variable && v.symbol) {
        check_variable(*s.next_variable, true);
        if (s.next_variable->symbol && s.next_variable->symbol != v.symbol)
            diagnostics_.error(s.next_variable->at,
                               "NEXT " + s.next_variable->text + " does not close FOR " + v.text);
    }
}

void Checker::check_select(SelectStmt& s) {
    // After a parse error the subject may be missing; the cases are still checked.
    const Type subject = s.subject ? check_expr(*s.subject) : Type::None;
    // check_value accepts null, as for a test with no upper bound. It applies the same
    // string-or-number rule as assignment, measured against the subject.
    auto check_value = [&](Expr* e) {
        if (!e) return;
        const Type t = check_expr(*e);
        if (subject == Type::None || t == Type::None) return;
        if ((t == Type::String) != (subject == Type::String))
            diagnostics_.error(
                start_of(*e),
                subject == Type::String
                    ? "type mismatch: this CASE needs a string, like the SELECT CASE expression"
                    : "type mismatch: this CASE needs a number, like the SELECT CASE expression");
    };
    // Each clause's tests are checked, then its body. CASE ELSE is checked last.
    for (CaseClause& c : s.cases) {
        for (CaseTest& test : c.tests) {
            check_value(test.value.get());
            check_value(test.upper.get());
        }
        check_block(c.body);
    }
    check_block(s.else_body);
}

void Checker::check_erase(EraseStmt& s) {
    for (ExprPtr& a : s.arrays) {
        const Name n = split_name(a->text);
        // The type comes from the name's suffix or letter default. A symbol is looked up only when
        // a type was found.
        const Type t = array_type(n, a->text, a->at);
        Symbol* sym = t == Type::None ? nullptr : find_symbol(n.base, t, true);
        // The error is raised only when a type is known but no such array exists. Symbol and type
        // are stored on the expression either way, null and None included.
        if (!sym && t != Type::None)
            diagnostics_.error(a->at, "ERASE needs an array, and there is no array " + a->text);
        a->symbol = sym;
        a->type = t;
    }
}

void Checker::check_builtin(BuiltinStmt& s) {
    const StatementRow& row = *s.row;
    // Rows of one statement's further calls (CLOSE#, FIELD#) are named by the statement.
    std::string name(row.name);
    if (name.back() == '#') name.pop_back();
    // CLEAR would reset the variables of the procedures that are running under it.
    if (name == "CLEAR" && scope_->procedure != nullptr) {
        diagnostics_.error(s.at, "CLEAR cannot stand inside a SUB, FUNCTION or DEF FN");
        return;
    }
    const int most = param_count(row.params);
    // Too many arguments is reported once, and none of them are checked. Fewer than the row's
    // count is allowed, and each missing one is judged below. For example, three arguments to a
    // two-parameter row give "takes at most 2 arguments".
    if (int(s.args.size()) > most) {
        diagnostics_.error(
            s.at, most == 0 ? name + " takes no arguments"
                            : name + " takes at most " + plural(most, "argument", "arguments"));
        return;
    }
    for (int k = 0; k < most; ++k) {
        const Param& p = row.params[size_t(k)];
        // A null entry counts as left out, exactly like a position past the end of the list.
        Expr* arg = size_t(k) < s.args.size() ? s.args[size_t(k)].get() : nullptr;
        if (!arg) {
            // Argument numbers in messages start at 1, so k = 0 is reported as "argument 1".
            if (!p.optional)
                diagnostics_.error(s.at, "argument " + std::to_string(k + 1) + " of " + name +
                                             " cannot be left out");
            continue;
        }
        // Target parameters are written to, so they are checked as variables rather than as
        // values. A string target must also have string type.
        if (p.kind == ParamKind::Target || p.kind == ParamKind::StringTarget) {
            const Type t = check_variable(*arg, true);
            if (p.kind == ParamKind::StringTarget && t != Type::None && t != Type::String)
                diagnostics_.error(arg->at, "type mismatch: " + name + " needs a string variable");
            continue;
        }
        // The MID$ statement's last argument is the value right of its =.
        const std::string which = name == "MID$" && k == 3
                                      ? "the value assigned to MID$"
                                      : "argument " + std::to_string(k + 1) + " of " + name;
        // Array and variable parameters take a name, which check_name_argument judges instead of
        // typing it as a value.
        if (p.kind == ParamKind::Array || p.kind == ParamKind::Variable) {
            check_name_argument(*arg, p.kind, which);
            continue;
        }
        const Type t = check_expr(*arg);
        if (t == Type::None) continue;
        // A string parameter needs a string, and LongOrString takes either type. Every other kind
        // refuses a string, but no kind tells one numeric type from another.
        if (p.kind == ParamKind::String && t != Type::String)
            diagnostics_.error(start_of(*arg), "type mismatch: " + which + " must be a string");
        else if (p.kind != ParamKind::String && p.kind != ParamKind::LongOrString &&
                 t == Type::String)
            diagnostics_.error(start_of(*arg), "type mismatch: " + which + " must be a number");
    }
    // Chained further calls are each checked against their own row, recursively.
    for (std::unique_ptr<BuiltinStmt>& more : s.then) check_builtin(*more);
}

}  // namespace basc
