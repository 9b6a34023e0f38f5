// The checker: labels and DATA first, then declarations (DEF letter types, DIM, CONST), then
// every statement and expression in source order.
#include "translator/checker.h"

#include <map>

#include "translator/cpp_text.h"
#include "translator/literals.h"

namespace basc {

namespace {

std::string type_code(Type t) {
    switch (t) {
        case Type::Integer:
            return "int";
        case Type::Long:
            return "lng";
        case Type::Single:
            return "sng";
        case Type::Double:
            return "dbl";
        default:
            return "str";
    }
}

bool is_reserved_word(const std::string& base) {
    return keyword_named(base) != Keyword::None || base == "SPC" || base == "TAB" ||
           statement_named(base) != nullptr || function_named(base) != nullptr;
}

std::string plural(int n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

class Checker {
public:
    Checker(Program& program, CheckedProgram& out, Diagnostics& diagnostics)
        : program_(program), out_(out), diagnostics_(diagnostics) {}

    bool run() {
        collect_labels_and_data();
        reset_letters();
        for_each_statement(program_.statements, [this](Stmt& s) { declare(s); });
        reset_letters();
        check_block(program_.statements);
        return diagnostics_.empty();
    }

private:
    // ---- names ----

    struct Name {
        std::string base;  // without suffix
        Type suffix_type = Type::None;
    };

    static Name split(const std::string& written) {
        Name n{written, Type::None};
        const Type t = type_of_suffix(written.back());
        if (t != Type::None) {
            n.base.pop_back();
            n.suffix_type = t;
        }
        return n;
    }

    void reset_letters() {
        for (Type& t : letter_types_) t = Type::Single;
    }

    Type default_type(const std::string& base) const {
        const char c = base[0];
        return c >= 'A' && c <= 'Z' ? letter_types_[c - 'A'] : Type::Single;
    }

    static std::string key(const std::string& base, Type t, bool array) {
        return base + "|" + std::string(type_name(t)) + (array ? "|()" : "");
    }

    Symbol* find_symbol(const std::string& base, Type t, bool array) {
        auto it = symbols_.find(key(base, t, array));
        return it == symbols_.end() ? nullptr : it->second;
    }

    Symbol* add_symbol(Symbol::Kind kind, const std::string& base, Type t) {
        auto s = std::make_unique<Symbol>();
        s->kind = kind;
        s->name = base;
        s->type = t;
        s->cpp_name =
            cpp_identifier(base) + "_" + type_code(t) + (kind == Symbol::Kind::Array ? "_arr" : "");
        Symbol* p = s.get();
        symbols_[key(base, t, kind == Symbol::Kind::Array)] = p;
        out_.symbols.push_back(std::move(s));
        return p;
    }

    // False (with the error reported) when `base` is a reserved word.
    bool usable_name(const Name& n, const std::string& written, Position at) {
        if (!is_reserved_word(n.base) && !is_reserved_word(written)) return true;
        if (function_named(written))
            diagnostics_.error(at, written + " is a built-in function, not a variable");
        else if (n.base == "SPC" || n.base == "TAB")
            diagnostics_.error(at, n.base + "( ) can only stand between the items of a PRINT");
        else if (statement_named(n.base))
            diagnostics_.error(at, n.base + " is a statement, not a variable");
        else
            diagnostics_.error(at, n.base + " is a reserved word and cannot name a variable");
        return false;
    }

    // The type of a scalar name as written: its suffix, its DIM ... AS, or its first letter.
    Type scalar_type(const Name& n, const std::string& written, Position at) {
        auto declared = scalar_as_.find(n.base);
        if (declared != scalar_as_.end()) {
            if (n.suffix_type != Type::None && n.suffix_type != declared->second) {
                diagnostics_.error(at, n.base + " is declared AS " +
                                           std::string(type_name(declared->second)) +
                                           " and cannot also be " + written);
                return Type::None;
            }
            return declared->second;
        }
        return n.suffix_type != Type::None ? n.suffix_type : default_type(n.base);
    }

    Type array_type(const Name& n, const std::string& written, Position at) {
        auto declared = array_as_.find(n.base);
        if (declared != array_as_.end()) {
            if (n.suffix_type != Type::None && n.suffix_type != declared->second) {
                diagnostics_.error(at, n.base + "() is declared AS " +
                                           std::string(type_name(declared->second)) +
                                           " and cannot also be " + written + "()");
                return Type::None;
            }
            return declared->second;
        }
        return n.suffix_type != Type::None ? n.suffix_type : default_type(n.base);
    }

    // ---- labels and DATA ----

    void collect_labels_and_data() {
        for_each_statement(program_.statements, [this](Stmt& s) {
            if (s.kind == StmtKind::Label) {
                auto& label = static_cast<LabelStmt&>(s);
                auto& table = label.label.is_line_number ? line_numbers_ : labels_;
                const std::string& name = label.label.name;
                auto [it, fresh] = table.emplace(name, &label);
                if (!fresh) {
                    diagnostics_.error(
                        label.at, (label.label.is_line_number ? "line number " : "label ") + name +
                                      " is already defined on line " +
                                      std::to_string(it->second->at.line));
                }
                data_at_label_[&label] = int(out_.data.size());
            } else if (s.kind == StmtKind::Data) {
                for (const DataValue& v : static_cast<DataStmt&>(s).values) out_.data.push_back(v);
            }
        });
    }

    // The label `target` names; `jump`: a GOTO or GOSUB goes there, so its C++ label is written.
    LabelStmt* resolve(const JumpTarget& target, bool jump = true) {
        auto& table = target.is_line_number ? line_numbers_ : labels_;
        auto it = table.find(target.name);
        if (it == table.end()) {
            diagnostics_.error(target.at,
                               target.is_line_number
                                   ? "there is no line " + target.name + " in the program"
                                   : "label " + target.name + " is not defined");
            return nullptr;
        }
        if (jump) it->second->jumped_to = true;
        return it->second;
    }

    // ---- declarations: DEF letter types, DIM, CONST, OPTION BASE ----

    void declare(Stmt& s) {
        switch (s.kind) {
            case StmtKind::DefType:
                apply_deftype(static_cast<DefTypeStmt&>(s));
                break;
            case StmtKind::OptionBase: {
                auto& o = static_cast<OptionBaseStmt&>(s);
                if (option_base_seen_)
                    diagnostics_.error(o.at, "OPTION BASE may appear only once");
                else if (dim_seen_)
                    diagnostics_.error(o.at, "OPTION BASE must come before the first DIM");
                option_base_seen_ = true;
                out_.option_base = o.base;
                break;
            }
            case StmtKind::Dim:
                for (DimItem& item : static_cast<DimStmt&>(s).items) declare_dim(item);
                break;
            case StmtKind::Const:
                for (ConstItem& item : static_cast<ConstStmt&>(s).items) {
                    const Name n = split(item.name);
                    if (!usable_name(n, item.name, item.at)) continue;
                    if (!constants_.emplace(n.base, &item).second)
                        diagnostics_.error(item.at, "constant " + n.base + " is already defined");
                    else if (scalar_as_.count(n.base))
                        diagnostics_.error(
                            item.at,
                            n.base + " is declared as a variable and cannot be a constant");
                }
                break;
            default:
                break;
        }
    }

    void apply_deftype(const DefTypeStmt& d) {
        for (auto [first, last] : d.ranges)
            for (char c = first; c <= last; ++c) letter_types_[c - 'A'] = d.type;
    }

    void declare_dim(DimItem& item) {
        const Name n = split(item.name);
        if (!usable_name(n, item.name, item.at)) return;
        if (!item.is_array && constants_.count(n.base)) {
            diagnostics_.error(item.at,
                               n.base + " is a constant and cannot be declared as a variable");
            return;
        }
        if (item.as_type != Type::None && n.suffix_type != Type::None &&
            n.suffix_type != item.as_type) {
            diagnostics_.error(item.as_at, item.name + " cannot be declared AS " +
                                               std::string(type_name(item.as_type)));
            return;
        }
        if (item.is_array) {
            dim_seen_ = true;
            if (item.bounds.size() > 8) {
                diagnostics_.error(item.at, "an array has at most 8 dimensions");
                return;
            }
            Type t = item.as_type;
            if (t != Type::None) {
                auto [it, fresh] = array_as_.emplace(n.base, t);
                if (!fresh && it->second != t) {
                    diagnostics_.error(item.as_at, n.base + "() is already declared AS " +
                                                       std::string(type_name(it->second)));
                    return;
                }
            } else {
                t = array_type(n, item.name, item.at);
                if (t == Type::None) return;
            }
            Symbol* s = find_symbol(n.base, t, true);
            const int dims = int(item.bounds.size());
            if (!s) {
                s = add_symbol(Symbol::Kind::Array, n.base, t);
                s->dimensions = dims;
                s->made_by_dim = true;
                s->fixed_length = item.fixed_length;
            } else if (s->dimensions != dims) {
                diagnostics_.error(item.at, "array " + n.base + " was dimensioned with " +
                                                plural(s->dimensions, "dimension", "dimensions") +
                                                " and cannot have " + std::to_string(dims));
                return;
            } else if (s->fixed_length != item.fixed_length) {
                diagnostics_.error(
                    item.at, "array " + n.base + " was dimensioned with another string length");
                return;
            }
            item.symbol = s;
            return;
        }
        // A scalar: DIM ... AS fixes the type of the name without a suffix.
        Type t = item.as_type;
        if (t != Type::None) {
            auto [it, fresh] = scalar_as_.emplace(n.base, t);
            if (!fresh && it->second != t) {
                diagnostics_.error(item.as_at, n.base + " is already declared AS " +
                                                   std::string(type_name(it->second)));
                return;
            }
            if (!fresh && item.fixed_length != 0) {
                diagnostics_.error(item.at, n.base + " is already declared");
                return;
            }
        } else {
            t = scalar_type(n, item.name, item.at);
            if (t == Type::None) return;
        }
        Symbol* s = find_symbol(n.base, t, false);
        if (!s) {
            s = add_symbol(Symbol::Kind::Scalar, n.base, t);
            s->fixed_length = item.fixed_length;
        }
        item.symbol = s;
    }

    // ---- statements ----

    void check_block(Block& block) {
        for (StmtPtr& s : block) {
            if (diagnostics_.full()) return;
            check_statement(*s);
        }
    }

    void check_statement(Stmt& s);
    void check_assign(AssignStmt& s);
    void check_print(PrintStmt& s);
    void check_input(InputStmt& s);
    void check_for(ForStmt& s);
    void check_select(SelectStmt& s);
    void check_const(ConstStmt& s);
    void check_builtin(BuiltinStmt& s);

    // The expression must be a number (for `what`).
    void expect_number(Expr* e, const std::string& what) {
        if (!e) return;
        const Type t = check_expr(*e);
        if (t == Type::String)
            diagnostics_.error(start_of(*e),
                               "type mismatch: " + what + " must be a number, not a string");
    }

    // ---- expressions ----

    Type check_expr(Expr& e);
    Type check_variable(Expr& e, bool for_store);
    Type check_call(Expr& e);
    Type check_unary(Expr& e);
    Type check_binary(Expr& e);
    bool is_constant_expression(const Expr& e);

    Program& program_;
    CheckedProgram& out_;
    Diagnostics& diagnostics_;
    Type letter_types_[26];
    std::map<std::string, LabelStmt*> line_numbers_, labels_;
    std::map<const LabelStmt*, int> data_at_label_;
    std::map<std::string, Symbol*> symbols_;
    std::map<std::string, Type> scalar_as_, array_as_;
    std::map<std::string, ConstItem*> constants_;
    bool option_base_seen_ = false;
    bool dim_seen_ = false;
};

void Checker::check_statement(Stmt& s) {
    switch (s.kind) {
        case StmtKind::Label:
        case StmtKind::Data:
        case StmtKind::OptionBase:
        case StmtKind::Return:
        case StmtKind::End:
        case StmtKind::Exit:
            break;
        case StmtKind::DefType:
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
            expect_number(x.selector.get(), "the number after ON");
            for (JumpTarget& t : x.targets) resolve(t);
            break;
        }
        case StmtKind::Dim:
            for (DimItem& item : static_cast<DimStmt&>(s).items)
                for (DimBound& b : item.bounds) {
                    expect_number(b.lower.get(), "an array bound");
                    expect_number(b.upper.get(), "an array bound");
                }
            break;
        case StmtKind::Erase:
            for (ExprPtr& a : static_cast<EraseStmt&>(s).arrays) {
                const Name n = split(a->text);
                const Type t = array_type(n, a->text, a->at);
                Symbol* sym = t == Type::None ? nullptr : find_symbol(n.base, t, true);
                if (!sym && t != Type::None)
                    diagnostics_.error(a->at,
                                       "ERASE needs an array, and there is no array " + a->text);
                a->symbol = sym;
                a->type = t;
            }
            break;
        case StmtKind::Const:
            check_const(static_cast<ConstStmt&>(s));
            break;
        case StmtKind::Read:
            for (ExprPtr& t : static_cast<ReadStmt&>(s).targets) check_variable(*t, true);
            break;
        case StmtKind::Restore: {
            auto& x = static_cast<RestoreStmt&>(s);
            if (x.target)
                if (LabelStmt* label = resolve(*x.target, false))
                    x.data_index = data_at_label_[label];
            break;
        }
        case StmtKind::Swap: {
            auto& x = static_cast<SwapStmt&>(s);
            const Type a = check_variable(*x.a, true);
            const Type b = check_variable(*x.b, true);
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
    const Type target = check_variable(*s.target, true);
    const Type value = check_expr(*s.value);
    if (target == Type::None || value == Type::None) return;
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
    if (s.format && check_expr(*s.format) != Type::String && s.format->type != Type::None)
        diagnostics_.error(start_of(*s.format),
                           "type mismatch: the PRINT USING format must be a string");
    for (PrintItem& item : s.items) {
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
        if (s.line_input && type != Type::None && type != Type::String)
            diagnostics_.error(t->at, "type mismatch: LINE INPUT needs a string variable");
    }
}

void Checker::check_for(ForStmt& s) {
    Expr& v = *s.variable;
    const Type t = check_variable(v, true);
    if (v.subscripted) {
        diagnostics_.error(v.at,
                           "the FOR variable must be a simple variable, not an array element");
    } else if (t == Type::String) {
        diagnostics_.error(v.at, "type mismatch: the FOR variable must be numeric");
    }
    expect_number(s.first.get(), "the start of FOR");
    expect_number(s.last.get(), "the limit of FOR");
    expect_number(s.step.get(), "the STEP of FOR");
    check_block(s.body);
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
    for (CaseClause& c : s.cases) {
        for (CaseTest& test : c.tests) {
            check_value(test.value.get());
            check_value(test.upper.get());
        }
        check_block(c.body);
    }
    check_block(s.else_body);
}

void Checker::check_const(ConstStmt& s) {
    for (ConstItem& item : s.items) {
        const Name n = split(item.name);
        auto it = constants_.find(n.base);
        if (it == constants_.end() || it->second != &item) continue;  // reported when declared
        const Type value = check_expr(*item.value);
        if (value == Type::None) continue;
        if (!is_constant_expression(*item.value)) {
            diagnostics_.error(
                start_of(*item.value),
                "a CONST value may use only literals, other constants and operators");
            continue;
        }
        Type t = n.suffix_type != Type::None ? n.suffix_type : value;
        if ((t == Type::String) != (value == Type::String)) {
            diagnostics_.error(start_of(*item.value), "type mismatch: constant " + item.name +
                                                          " cannot hold " + describe_type(value));
            continue;
        }
        if (find_symbol(n.base, t, false)) {
            diagnostics_.error(item.at,
                               n.base + " is used as a variable and cannot also be a constant");
            continue;
        }
        Symbol* sym = add_symbol(Symbol::Kind::Constant, n.base, t);
        sym->constant = &item;
        item.symbol = sym;
        out_.constants.push_back(&item);
    }
}

void Checker::check_builtin(BuiltinStmt& s) {
    const StatementRow& row = *s.row;
    // Rows of one statement's further calls (CLOSE#, FIELD#) are named by the statement.
    std::string name(row.name);
    if (name.back() == '#') name.pop_back();
    const int most = param_count(row.params);
    if (int(s.args.size()) > most) {
        diagnostics_.error(
            s.at, most == 0 ? name + " takes no arguments"
                            : name + " takes at most " + plural(most, "argument", "arguments"));
        return;
    }
    for (int k = 0; k < most; ++k) {
        const Param& p = row.params[size_t(k)];
        Expr* arg = size_t(k) < s.args.size() ? s.args[size_t(k)].get() : nullptr;
        if (!arg) {
            if (!p.optional)
                diagnostics_.error(s.at, "argument " + std::to_string(k + 1) + " of " + name +
                                             " cannot be left out");
            continue;
        }
        if (p.kind == ParamKind::Target || p.kind == ParamKind::StringTarget) {
            const Type t = check_variable(*arg, true);
            if (p.kind == ParamKind::StringTarget && t != Type::None && t != Type::String)
                diagnostics_.error(arg->at, "type mismatch: " + name + " needs a string variable");
            continue;
        }
        const Type t = check_expr(*arg);
        if (t == Type::None) continue;
        // The MID$ statement's last argument is the value right of its =.
        const std::string which = name == "MID$" && k == 3
                                      ? "the value assigned to MID$"
                                      : "argument " + std::to_string(k + 1) + " of " + name;
        if (p.kind == ParamKind::String && t != Type::String)
            diagnostics_.error(start_of(*arg), "type mismatch: " + which + " must be a string");
        else if (p.kind != ParamKind::String && t == Type::String)
            diagnostics_.error(start_of(*arg), "type mismatch: " + which + " must be a number");
    }
    for (std::unique_ptr<BuiltinStmt>& more : s.then) check_builtin(*more);
}

// ---- expressions ----

Type Checker::check_expr(Expr& e) {
    switch (e.kind) {
        case ExprKind::Number: {
            const NumberLiteral n = analyze_number(e.text);
            if (n.type == Type::None) diagnostics_.error(e.at, n.problem);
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

Type Checker::check_variable(Expr& e, bool for_store) {
    const Name n = split(e.text);
    if (e.kind == ExprKind::Call || !usable_name(n, e.text, e.at)) return e.type = Type::None;
    if (!e.subscripted) {
        auto c = constants_.find(n.base);
        if (c != constants_.end()) {
            if (for_store) {
                diagnostics_.error(e.at, n.base + " is a constant and cannot be changed");
                return e.type = Type::None;
            }
            Symbol* sym = c->second->symbol;
            if (!sym) {
                diagnostics_.error(e.at, "constant " + n.base + " is used before its CONST");
                return e.type = Type::None;
            }
            if (n.suffix_type != Type::None && n.suffix_type != sym->type) {
                diagnostics_.error(e.at, "constant " + n.base + " is " +
                                             std::string(type_name(sym->type)) + ", not " +
                                             std::string(type_name(n.suffix_type)));
                return e.type = Type::None;
            }
            e.symbol = sym;
            return e.type = sym->type;
        }
        const Type t = scalar_type(n, e.text, e.at);
        if (t == Type::None) return e.type = Type::None;
        Symbol* sym = find_symbol(n.base, t, false);
        if (!sym) sym = add_symbol(Symbol::Kind::Scalar, n.base, t);
        e.symbol = sym;
        return e.type = t;
    }
    // An array element.
    bool subscripts_ok = true;
    for (ExprPtr& index : e.args) {
        const Type t = check_expr(*index);
        if (t == Type::String) {
            diagnostics_.error(start_of(*index),
                               "type mismatch: an array subscript must be a number");
            subscripts_ok = false;
        }
        if (t == Type::None) subscripts_ok = false;
    }
    const Type t = array_type(n, e.text, e.at);
    if (t == Type::None || !subscripts_ok) return e.type = Type::None;
    const int count = int(e.args.size());
    Symbol* sym = find_symbol(n.base, t, true);
    if (!sym) {
        if (count > 8) {
            diagnostics_.error(e.at, "an array has at most 8 dimensions");
            return e.type = Type::None;
        }
        sym = add_symbol(Symbol::Kind::Array, n.base, t);
        sym->dimensions = count;
    } else if (sym->dimensions != count) {
        diagnostics_.error(e.at, "array " + n.base + " has " +
                                     plural(sym->dimensions, "dimension", "dimensions") + ", not " +
                                     std::to_string(count));
        return e.type = Type::None;
    }
    e.symbol = sym;
    return e.type = t;
}

Type Checker::check_call(Expr& e) {
    const FunctionRow* row = function_named(e.text);
    e.function = row;
    const int most = param_count(row->params);
    const int least = required_param_count(row->params) - (row->first_optional ? 1 : 0);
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
    for (int k = 0; k < given; ++k) {
        Expr& arg = *e.args[size_t(k)];
        const ParamKind kind = row->params[size_t(k)].kind;
        const std::string which = "argument " + std::to_string(k + 1) + " of " + e.text;
        if (kind == ParamKind::Array) {
            const Name n = split(arg.text);
            Symbol* sym = nullptr;
            if (arg.kind == ExprKind::Variable && !arg.subscripted) {
                const Type t = array_type(n, arg.text, arg.at);
                if (t != Type::None) sym = find_symbol(n.base, t, true);
            }
            if (!sym) {
                diagnostics_.error(arg.at, which + " must be the name of an array");
                ok = false;
                continue;
            }
            arg.symbol = sym;
            arg.type = sym->type;
            continue;
        }
        const Type t = check_expr(arg);
        if (t == Type::None) {
            ok = false;
            continue;
        }
        if (k == 0) first = t;
        if (kind == ParamKind::String && t != Type::String) {
            diagnostics_.error(start_of(arg), "type mismatch: " + which + " must be a string");
            ok = false;
        } else if (kind != ParamKind::String && kind != ParamKind::LongOrString &&
                   t == Type::String) {
            diagnostics_.error(start_of(arg), "type mismatch: " + which + " must be a number");
            ok = false;
        }
    }
    if (!ok) return e.type = Type::None;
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
    if (e.op == Op::Not) return e.type = t == Type::Long ? Type::Long : Type::Integer;
    return e.type = t;
}

Type Checker::check_binary(Expr& e) {
    const Type a = check_expr(*e.args[0]);
    const Type b = check_expr(*e.args[1]);
    if (a == Type::None || b == Type::None) return e.type = Type::None;
    const OperatorInfo& info = operator_info(e.op);
    const std::string op(info.text);
    const bool strings = a == Type::String || b == Type::String;
    if (info.rule == OpRule::Comparison) {
        if (a == Type::String && b == Type::String) return e.type = Type::Integer;
        if (strings) {
            diagnostics_.error(e.at, "type mismatch: cannot compare a string with a number");
            return e.type = Type::None;
        }
        return e.type = Type::Integer;
    }
    if (strings) {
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
            return e.type = wider(wider(a, b), Type::Single);
        case OpRule::IntegerOnly:
            return e.type = a == Type::Integer && b == Type::Integer ? Type::Integer : Type::Long;
        case OpRule::Logical:
            return e.type = a == Type::Long || b == Type::Long ? Type::Long : Type::Integer;
        case OpRule::Comparison:
            break;
    }
    return e.type = Type::Integer;
}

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

}  // namespace

std::string describe_type(Type t) {
    return t == Type::String ? "a string" : "a number";
}

bool check(Program& program, CheckedProgram& checked, Diagnostics& diagnostics) {
    return Checker(program, checked, diagnostics).run();
}

}  // namespace basc
