// Expressions and their types: literals, operators by the operator table's rules, built-in
// functions by their rows.
#include "translator/literals.h"
#include "translator/private/checker_state.h"

namespace basc {

// A null expression is allowed and ignored. Only a string is reported; None means an error was
// already reported for it.
void Checker::expect_number(Expr* e, const std::string& what) {
    if (!e) return;
    const Type t = check_expr(*e);
    if (t == Type::String)
        diagnostics_.error(start_of(*e),
                           "type mismatch: " + what + " must be a number, not a string");
}

// Every branch stores the type in e.type as well as returning it. None means an error was reported
// somewhere below.
Type Checker::check_expr(Expr& e) {
    switch (e.kind) {
        case ExprKind::Number: {
            const NumberLiteral n = analyze_number(e.text);
            if (n.type == Type::None) diagnostics_.error(e.at, n.problem);
            // The converted text is stored even when the literal is refused.
            e.literal = n.cpp;
            return e.type = n.type;
        }
        case ExprKind::String:
            return e.type = Type::String;
        case ExprKind::Variable:
            return check_variable(e, false);
        case ExprKind::Call:
            return check_call(e);
        case ExprKind::Unary:
            return check_unary(e);
        case ExprKind::Binary:
            return check_binary(e);
    }
    return Type::None;
}

// An Array argument is not passed to check_expr; its symbol and type come straight from
// find_array. A Variable argument is checked like an expression but must be unsubscripted.
bool Checker::check_name_argument(Expr& arg, ParamKind kind, const std::string& which) {
    if (kind == ParamKind::Variable) {
        if (arg.kind != ExprKind::Variable || arg.subscripted) {
            diagnostics_.error(start_of(arg), which + " must be a simple variable");
            return false;
        }
        return check_expr(arg) != Type::None;
    }
    Symbol* sym = nullptr;
    if (arg.kind == ExprKind::Variable && !arg.subscripted) sym = find_array(arg);
    if (!sym) {
        diagnostics_.error(arg.at, which + " must be the name of an array");
        return false;
    }
    arg.symbol = sym;
    arg.type = sym->type;
    return true;
}

Type Checker::check_call(Expr& e) {
    // A call to a program FUNCTION got its type earlier; a call handled by check_record_len has
    // its type set there.
    if (e.procedure) return e.type;  // a FUNCTION of the program, checked already
    if (check_record_len(e)) return e.type;
    const FunctionRow* row = function_named(e.text);
    e.function = row;
    const int most = param_count(row->params);
    // With first_optional, one argument may be missing. For example, if there are three parameters
    // and all are required, then most is 3 and least is 2.
    const int least = required_param_count(row->params) - (row->first_optional ? 1 : 0);
    // Two arguments out of three: a Number literal holding params[0].omitted is inserted in front,
    // so given becomes 3. That literal is later checked like any number. The most > 1 guard keeps
    // a one-parameter row called with no arguments from getting one inserted.
    if (row->first_optional && int(e.args.size()) == most - 1 && most > 1) {
        // INSTR(a$, b$): the start left out is the first argument.
        ExprPtr omitted = make_expr(ExprKind::Number, e.at);
        omitted->text = std::string(row->params[0].omitted);
        e.args.insert(e.args.begin(), std::move(omitted));
    }
    const int given = int(e.args.size());
    if (given < least || given > most) {
        std::string expected = most == 0       ? "no arguments"
                               : least == most ? plural(most, "argument", "arguments")
                                               : std::to_string(least) + " to " +
                                                     plural(most, "argument", "arguments");
        diagnostics_.error(e.at, e.text + " takes " + expected + ", not " + std::to_string(given));
        return e.type = Type::None;
    }
    Type first = Type::None;
    bool ok = true;
    // The loop goes on after a bad argument, so every mismatch in the call is reported.
    for (int k = 0; k < given; ++k) {
        Expr& arg = *e.args[size_t(k)];
        const ParamKind kind = row->params[size_t(k)].kind;
        const std::string which = "argument " + std::to_string(k + 1) + " of " + e.text;
        if (kind == ParamKind::Array || kind == ParamKind::Variable) {
            // The check comes before && ok so it still runs, and reports, after an earlier
            // failure.
            ok = check_name_argument(arg, kind, which) && ok;
            continue;
        }
        const Type t = check_expr(arg);
        if (t == Type::None) {
            ok = false;
            continue;
        }
        // first is set only when argument 0 is neither an array nor a variable parameter.
        if (k == 0) first = t;
        if (kind == ParamKind::String && t != Type::String) {
            diagnostics_.error(start_of(arg), "type mismatch: " + which + " must be a string");
            ok = false;
        } else if (kind != ParamKind::String && kind != ParamKind::LongOrString &&
                   kind != ParamKind::Variable && t == Type::String) {
            diagnostics_.error(start_of(arg), "type mismatch: " + which + " must be a number");
            ok = false;
        }
    }
    if (!ok) return e.type = Type::None;
    // Here INTEGER, LONG and SINGLE arguments give SINGLE; only DOUBLE gives DOUBLE.
    if (row->result == Type::None && row->floating_result)
        return e.type = first == Type::Double ? Type::Double : Type::Single;
    return e.type = row->result != Type::None ? row->result : first;
}

Type Checker::check_unary(Expr& e) {
    Expr& operand = *e.args[0];
    // -literal is a literal: -32768 is an INTEGER, and -32768% a valid one.
    if (e.op == Op::Negate && operand.kind == ExprKind::Number && operand.text[0] != '-') {
        e.kind = ExprKind::Number;
        e.text = "-" + operand.text;
        e.args.clear();
        return check_expr(e);
    }
    const Type t = check_expr(operand);
    if (t == Type::None) return e.type = Type::None;
    if (t == Type::String) {
        diagnostics_.error(e.at, "type mismatch: " + std::string(operator_info(e.op).text) +
                                     " needs a number, not a string");
        return e.type = Type::None;
    }
    // NOT keeps LONG; every other number type, SINGLE and DOUBLE included, gives INTEGER.
    if (e.op == Op::Not) return e.type = t == Type::Long ? Type::Long : Type::Integer;
    return e.type = t;
}

Type Checker::check_binary(Expr& e) {
    // Both operands are checked before either failure returns, so errors on both sides are
    // reported.
    const Type a = check_expr(*e.args[0]);
    const Type b = check_expr(*e.args[1]);
    if (a == Type::None || b == Type::None) return e.type = Type::None;
    const OperatorInfo& info = operator_info(e.op);
    const std::string op(info.text);
    const bool strings = a == Type::String || b == Type::String;
    // Every comparison gives INTEGER, whether it compares two strings or two numbers.
    if (info.rule == OpRule::Comparison) {
        if (a == Type::String && b == Type::String) return e.type = Type::Integer;
        if (strings) {
            diagnostics_.error(e.at, "type mismatch: cannot compare a string with a number");
            return e.type = Type::None;
        }
        return e.type = Type::Integer;
    }
    if (strings) {
        // + is the only operator that joins two strings.
        if (e.op == Op::Add && a == Type::String && b == Type::String) return e.type = Type::String;
        diagnostics_.error(e.at, e.op == Op::Add
                                     ? "type mismatch: cannot add a string and a number"
                                     : "type mismatch: " + op + " needs numbers, not strings");
        return e.type = Type::None;
    }
    switch (info.rule) {
        case OpRule::Widest:
            return e.type = wider(a, b);
        case OpRule::AtLeastSingle:
            // The result is the wider of the operands and SINGLE, so INTEGER / INTEGER gives
            // SINGLE.
            return e.type = wider(wider(a, b), Type::Single);
        case OpRule::IntegerOnly:
            // Any operand other than INTEGER, SINGLE and DOUBLE included, makes the result LONG.
            return e.type = a == Type::Integer && b == Type::Integer ? Type::Integer : Type::Long;
        case OpRule::Logical:
            return e.type = a == Type::Long || b == Type::Long ? Type::Long : Type::Integer;
        case OpRule::Comparison:
            break;
    }
    return e.type = Type::Integer;
}

// Depends on check_expr having run, since a name counts only through the Constant symbol bound to
// it. Calls, even of built-in functions, never count.
bool Checker::is_constant_expression(const Expr& e) {
    switch (e.kind) {
        case ExprKind::Number:
        case ExprKind::String:
            return true;
        case ExprKind::Variable:
            return e.symbol && e.symbol->kind == Symbol::Kind::Constant;
        case ExprKind::Call:
            return false;
        case ExprKind::Unary:
        case ExprKind::Binary:
            for (const ExprPtr& a : e.args)
                if (!is_constant_expression(*a)) return false;
            return true;
    }
    return false;
}

}  // namespace basc
