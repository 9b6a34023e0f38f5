// Procedures: their names and heads, DECLARE against the definition, the parameters and
// SHARED and STATIC names of each, and the arguments of every call.
#include "translator/private/checker_state.h"

namespace basc {

namespace {

const char* kind_word(const ProcedureHead& head) {
    return head.is_function ? "FUNCTION" : "SUB";
}

// Names the parameter's record TYPE, or else its type name, with "()" added for arrays. It needs
// type_head to have filled param_records and param_types up to index k.
std::string describe_param(const ProcedureHead& head, size_t k) {
    const std::string type = head.param_records[k] ? head.param_records[k]->name
                                                   : std::string(type_name(head.param_types[k]));
    return type + (head.params[k].is_array ? "()" : "");
}

}  // namespace

// A whole array always goes by reference. So does an unparenthesized variable whose symbol is
// resolved and is not a constant. Everything else is passed as a copy: expressions, parenthesized
// variables, constants, and FUNCTION names that check_variable has turned into Call.
bool passed_by_reference(const Expr& arg) {
    if (arg.whole_array) return true;
    return arg.kind == ExprKind::Variable && !arg.parenthesized && arg.symbol &&
           arg.symbol->kind != Symbol::Kind::Constant;
}

// Keyed by the base without suffix, so F and F% find the same procedure.
ProcedureStmt* Checker::procedure_named(const std::string& base) {
    auto it = procedures_.find(base);
    return it == procedures_.end() ? nullptr : it->second;
}

// Gives every procedure a scope and registers its name, so that procedure_named finds a procedure
// wherever it is defined once this has run.
void Checker::collect_procedures() {
    for (auto& p : program_.procedures) {
        const Name n = split_name(p->head.name);
        // The scope is made even when the name is rejected, so the procedure's body still has a
        // scope. All procedure scopes share one owning vector.
        Scope& scope = scopes_[p.get()];
        scope.owned = &out_.procedure_symbols;
        scope.procedure = p.get();
        if (!usable_name(n, p->head.name, p->head.at)) continue;
        // emplace keeps the first definition. A later one of the same base is reported with the
        // first one's line and cannot be reached by name.
        auto [it, fresh] = procedures_.emplace(n.base, p.get());
        if (!fresh)
            diagnostics_.error(p->head.at, std::string(kind_word(it->second->head)) + " " + n.base +
                                               " is already defined on line " +
                                               std::to_string(it->second->head.at.line));
    }
}

// The types of the parameters and the result: suffix, AS, or the DEF letter types.
void Checker::type_head(ProcedureHead& head) {
    // Clearing first lets type_head run on the same head again without adding duplicate entries.
    head.param_types.clear();
    head.param_records.clear();
    for (const ParamDecl& param : head.params) {
        const Name n = split_name(param.name);
        const RecordType* record = nullptr;
        // An AS record parameter whose TYPE is unknown, or whose name has a suffix, is reported,
        // and its record stays null.
        if (!param.as_record.empty()) {
            auto type = record_types_.find(param.as_record);
            if (type == record_types_.end())
                diagnostics_.error(param.at,
                                   "no TYPE " + param.as_record + " is defined for " + param.name);
            else if (n.suffix_type != Type::None)
                diagnostics_.error(param.at,
                                   param.name + " cannot be declared AS " + param.as_record);
            else
                record = type->second;
        }
        // param_records and param_types always receive one entry per parameter, so both stay
        // parallel to params and can be indexed by k elsewhere. A record parameter's type entry is
        // None.
        head.param_records.push_back(record);
        if (!param.as_record.empty()) {
            head.param_types.push_back(Type::None);
            continue;
        }
        // AS wins over the suffix, which wins over the letter default. A suffix that conflicts
        // with AS is reported, but the AS type is still used.
        Type t = n.suffix_type != Type::None ? n.suffix_type : default_type(n.base);
        if (param.as_type != Type::None) {
            if (n.suffix_type != Type::None && n.suffix_type != param.as_type)
                diagnostics_.error(param.at, param.name + " cannot be declared AS " +
                                                 std::string(type_name(param.as_type)));
            t = param.as_type;
        }
        head.param_types.push_back(t);
    }
    // Only a FUNCTION gets its result typed; a SUB's head.result is left as it was.
    if (!head.is_function) return;
    const Name n = split_name(head.name);
    head.result = n.suffix_type != Type::None ? n.suffix_type : default_type(n.base);
    if (head.as_type != Type::None) {
        if (n.suffix_type != Type::None && n.suffix_type != head.as_type)
            diagnostics_.error(head.at, head.name + " cannot be declared AS " +
                                            std::string(type_name(head.as_type)));
        head.result = head.as_type;
    }
}

// Compares a DECLARE with the definition of the same base and kind. It reports at most one
// mismatch, in this order: parameter count, the first differing parameter, then the result type.
// def.param_types and def.param_records are indexed by k, so the definition's head must already
// have been through type_head.
void Checker::check_declare(DeclareStmt& d) {
    ProcedureHead& head = d.head;
    type_head(head);
    const std::string base = split_name(head.name).base;
    ProcedureStmt* p = procedure_named(base);
    const std::string what = std::string(kind_word(head)) + " " + base;
    // A DECLARE SUB for a FUNCTION, or the reverse, is reported as if no such procedure existed.
    if (!p || p->head.is_function != head.is_function) {
        diagnostics_.error(head.at,
                           "DECLARE " + what + ": there is no " + what + " in the program");
        return;
    }
    const ProcedureHead& def = p->head;
    if (head.params.size() != def.params.size()) {
        diagnostics_.error(head.at, "DECLARE " + what + " gives " +
                                        plural(int(head.params.size()), "parameter", "parameters") +
                                        ", but its definition on line " +
                                        std::to_string(def.at.line) + " has " +
                                        std::to_string(def.params.size()));
        return;
    }
    // Record types are compared by pointer; declare_type makes one RecordType per TYPE name.
    for (size_t k = 0; k < head.params.size(); ++k) {
        if (head.param_types[k] == def.param_types[k] &&
            head.param_records[k] == def.param_records[k] &&
            head.params[k].is_array == def.params[k].is_array)
            continue;
        diagnostics_.error(head.params[k].at,
                           "DECLARE " + what + ": parameter " + std::to_string(k + 1) + " is " +
                               describe_param(head, k) + ", but its definition on line " +
                               std::to_string(def.at.line) + " makes it " + describe_param(def, k));
        return;
    }
    if (head.result != def.result)
        diagnostics_.error(head.at,
                           "DECLARE " + what + " is " + std::string(type_name(head.result)) +
                               ", but its definition on line " + std::to_string(def.at.line) +
                               " makes it " + std::string(type_name(def.result)));
}

// The parameters and the result of the procedure whose scope is the current one.
void Checker::declare_parameters(ProcedureStmt& p) {
    // declaring_parameters_ keeps add_symbol from moving a DEF FN's parameters into the module
    // scope. It must be cleared afterwards, or every later DEF FN name would stay local.
    type_head(p.head);
    declaring_parameters_ = true;
    for (size_t k = 0; k < p.head.params.size(); ++k) {
        ParamDecl& param = p.head.params[k];
        const Name n = split_name(param.name);
        if (!usable_name(n, param.name, param.at)) continue;
        const Type t = p.head.param_types[k];
        // The duplicate check uses the full key, so X% and X! are two parameters, and so are A and
        // A(); only the same base, type and arrayness twice is an error.
        if (scope_->symbols.count(symbol_key(n.base, t, param.is_array))) {
            diagnostics_.error(param.at, "parameter " + param.name + " is named twice");
            continue;
        }
        // A record parameter whose TYPE lookup failed gets no symbol; type_head has already
        // reported it.
        if (!param.as_record.empty() && !p.head.param_records[k]) continue;
        if (const RecordType* record = p.head.param_records[k]) {
            (param.is_array ? scope_->record_array_as : scope_->record_as)[n.base] = record;
            Symbol* s = add_symbol(param.is_array ? Symbol::Kind::Array : Symbol::Kind::Scalar,
                                   n.base, Type::None);
            s->storage = Symbol::Storage::Parameter;
            s->record = record;
            if (param.is_array) s->dimensions = -1;
            param.symbol = s;
            continue;
        }
        // Only an explicit AS type is stored in scalar_as or array_as. Suffix and letter types are
        // worked out again by scalar_type and array_type at each use.
        if (param.as_type != Type::None)
            (param.is_array ? scope_->array_as : scope_->scalar_as)[n.base] = t;
        Symbol* s =
            add_symbol(param.is_array ? Symbol::Kind::Array : Symbol::Kind::Scalar, n.base, t);
        s->storage = Symbol::Storage::Parameter;
        if (param.is_array) s->dimensions = -1;
        param.symbol = s;
    }
    declaring_parameters_ = false;
    if (p.head.is_function) {
        // The result is a local of its own, new on every call even in a STATIC FUNCTION.
        auto r = std::make_unique<Symbol>();
        // The result symbol is made directly rather than through add_symbol, so it is not in the
        // scope's map. check_variable reaches it only through p.result when the FUNCTION's name is
        // assigned to.
        r->name = split_name(p.head.name).base;
        r->type = p.head.result;
        r->owner = &p;
        r->storage = Symbol::Storage::Local;
        p.result = r.get();
        p.symbols.push_back(r.get());
        out_.procedure_symbols.push_back(std::move(r));
    }
}

// SHARED names reach the module's variables; STATIC names keep their values between calls.
void Checker::declare_shared_or_static(NameListStmt& s) {
    // Each item takes one of three paths: a SHARED record of the main program, a SHARED scalar or
    // array reached through the module scope, or a new STATIC local.
    for (DimItem& item : s.items) {
        const Name n = split_name(item.name);
        if (!usable_name(n, item.name, item.at)) continue;
        if (item.as_type != Type::None && n.suffix_type != Type::None &&
            n.suffix_type != item.as_type) {
            diagnostics_.error(item.as_at, item.name + " cannot be declared AS " +
                                               std::string(type_name(item.as_type)));
            continue;
        }
        // Only an unsuffixed SHARED name with no AS type can be a record. It must have both a
        // record declaration and a symbol in the module, and the local map then gets the module's
        // key pointing at the module's symbol.
        if (s.kind == StmtKind::Shared && n.suffix_type == Type::None &&
            item.as_type == Type::None) {
            // A record or an array of records of the main program.
            const auto& records = item.is_array ? module_.record_array_as : module_.record_as;
            auto record = records.find(n.base);
            auto sym = module_.symbols.find(symbol_key(n.base, Type::None, item.is_array));
            if (record != records.end() && sym != module_.symbols.end()) {
                // An AS record naming another TYPE is reported, but the name is still shared as
                // the module's record.
                if (!item.as_record.empty() && item.as_record != record->second->name)
                    diagnostics_.error(item.as_at, n.base + " is a record of TYPE " +
                                                       record->second->name + ", not " +
                                                       item.as_record);
                (item.is_array ? scope_->record_array_as : scope_->record_as)[n.base] =
                    record->second;
                scope_->symbols[sym->first] = sym->second;
                item.symbol = sym->second;
                continue;
            }
        }
        // An AS record item gets here only when it is STATIC, or when it is SHARED but no matching
        // module record exists.
        if (!item.as_record.empty()) {
            diagnostics_.error(item.as_at,
                               s.kind == StmtKind::Static
                                   ? "STATIC records are not part of this BASIC yet"
                                   : item.name + " is not a record of the main program");
            continue;
        }
        if (s.kind == StmtKind::Shared) {
            // While scope_ is the module scope, the AS declaration, the type lookup and any new
            // symbol all go to the module. A module array first made here has unknown dimensions
            // (-1).
            Scope* own = scope_;
            scope_ = &module_;
            if (item.as_type != Type::None)
                (item.is_array ? module_.array_as : module_.scalar_as)[n.base] = item.as_type;
            const Type t = item.is_array ? array_type(n, item.name, item.at)
                                         : scalar_type(n, item.name, item.at);
            Symbol* sym = t == Type::None ? nullptr : find_symbol(n.base, t, item.is_array);
            if (t != Type::None && !sym) {
                sym = add_symbol(item.is_array ? Symbol::Kind::Array : Symbol::Kind::Scalar, n.base,
                                 t);
                if (item.is_array) sym->dimensions = -1;
            }
            scope_ = own;
            if (!sym) continue;
            const std::string key = symbol_key(n.base, t, item.is_array);
            // The collision check happens after the module symbol may have been made, so a
            // rejected SHARED item can still leave a new module variable behind.
            if (scope_->symbols.count(key)) {
                diagnostics_.error(item.at, item.name + " is already a local name here");
                continue;
            }
            // The AS type is copied into the local scope too, so later unsuffixed uses here
            // resolve to the shared symbol's type.
            if (item.as_type != Type::None)
                (item.is_array ? scope_->array_as : scope_->scalar_as)[n.base] = item.as_type;
            scope_->symbols[key] = sym;
            item.symbol = sym;
            continue;
        }
        // The AS type is registered before the type lookup, so array_type and scalar_type return
        // it.
        if (item.as_type != Type::None)
            (item.is_array ? scope_->array_as : scope_->scalar_as)[n.base] = item.as_type;
        const Type t =
            item.is_array ? array_type(n, item.name, item.at) : scalar_type(n, item.name, item.at);
        if (t == Type::None) continue;
        // Any name find_symbol already resolves here, such as a parameter, an earlier local or a
        // shared module name, cannot become STATIC.
        Symbol* sym = find_symbol(n.base, t, item.is_array);
        if (sym) {
            diagnostics_.error(item.at, item.name +
                                            " is already a name here and cannot "
                                            "become STATIC");
            continue;
        }
        sym = add_symbol(item.is_array ? Symbol::Kind::Array : Symbol::Kind::Scalar, n.base, t);
        // Storage is Static even when the procedure itself is not STATIC, overriding the Local
        // that add_symbol gave it.
        sym->storage = Symbol::Storage::Static;
        if (item.is_array) sym->dimensions = -1;
        item.symbol = sym;
    }
}

// A wrong argument count is reported once and no argument is checked. Otherwise every argument is
// checked, so one call can report several mismatches, and the result is false if any failed.
// by_reference turns on the exact-type rule for variables passed by reference.
bool Checker::check_arguments(const ProcedureHead& head, std::vector<ExprPtr>& args, Position at,
                              bool by_reference) {
    const std::string name = split_name(head.name).base;
    if (args.size() != head.params.size()) {
        diagnostics_.error(at, std::string(kind_word(head)) + " " + name + " takes " +
                                   plural(int(head.params.size()), "argument", "arguments") +
                                   ", not " + std::to_string(args.size()));
        return false;
    }
    bool ok = true;
    for (size_t k = 0; k < args.size(); ++k) {
        Expr& arg = *args[k];
        const Type want = head.param_types[k];
        const RecordType* want_record = head.param_records[k];
        const std::string which = "argument " + std::to_string(k + 1) + " of " + name;
        if (head.params[k].is_array) {
            Symbol* sym = nullptr;
            // An array argument must be written name() without surrounding parentheses. find_array
            // never creates an array, so naming one that does not exist is an error.
            if (arg.kind == ExprKind::Variable && arg.whole_array && !arg.parenthesized)
                sym = find_array(arg);
            if (!sym) {
                diagnostics_.error(start_of(arg), which + " must be an array, written name()");
                ok = false;
                continue;
            }
            arg.symbol = sym;
            arg.type = sym->type;
            // The record pointer and the element type must both match. For arrays of plain types
            // both records are null.
            if (sym->record != want_record || sym->type != want) {
                diagnostics_.error(
                    arg.at,
                    "type mismatch: " + which + " must be an array of " +
                        (want_record ? want_record->name : std::string(type_name(want))) +
                        ", not of " +
                        (sym->record ? sym->record->name : std::string(type_name(sym->type))));
                ok = false;
            }
            continue;
        }
        // This branch is taken when either side is a record. A parenthesized record yields null
        // and so always fails. A record given where a plain value is wanted fails because given is
        // set but want_record is null.
        if (want_record || whole_record(arg)) {
            // A record is always passed by reference, and only to a parameter of its TYPE.
            const RecordType* given = arg.parenthesized ? nullptr : check_whole_record(arg);
            if (given != want_record || !given) {
                diagnostics_.error(start_of(arg),
                                   "type mismatch: " + which + " must be " +
                                       (want_record ? "a record of TYPE " + want_record->name +
                                                          " (a variable or an array element)"
                                                    : describe_type(want)));
                ok = false;
            }
            continue;
        }
        const Type t = check_expr(arg);
        if (t == Type::None) {
            ok = false;
            continue;
        }
        // Between the number types a value argument converts freely; only string against number is
        // an error.
        if ((t == Type::String) != (want == Type::String)) {
            diagnostics_.error(start_of(arg),
                               "type mismatch: " + which + " must be " + describe_type(want));
            ok = false;
        } else if (by_reference && passed_by_reference(arg) && t != want) {
            diagnostics_.error(
                arg.at, "type mismatch: " + which + " is passed by reference and must be " +
                            std::string(type_name(want)) + ", not " + std::string(type_name(t)) +
                            " (in parentheses of its own it is passed as a copy)");
            ok = false;
        }
    }
    return ok;
}

void Checker::check_call_statement(CallStmt& s) {
    const Name n = split_name(s.name);
    ProcedureStmt* p = procedure_named(n.base);
    // A suffixed name never matches a SUB. The FUNCTION message is chosen only when a FUNCTION of
    // that base exists.
    if (!p || p->head.is_function || n.suffix_type != Type::None) {
        diagnostics_.error(s.name_at,
                           p && p->head.is_function
                               ? "FUNCTION " + n.base + " is called in an expression, not with CALL"
                               : "there is no SUB " + s.name + " in the program");
        return;
    }
    s.procedure = p;
    // Errors are reported inside; the statement keeps its procedure either way.
    check_arguments(p->head, s.args, s.name_at, true);
}

Type Checker::check_function_call(Expr& e, ProcedureStmt& p) {
    const Name n = split_name(e.text);
    // A suffix on the call must match the FUNCTION's result type.
    if (n.suffix_type != Type::None && n.suffix_type != p.head.result) {
        diagnostics_.error(e.at, "FUNCTION " + n.base + " is " +
                                     std::string(type_name(p.head.result)) + ", not " +
                                     std::string(type_name(n.suffix_type)));
        return e.type = Type::None;
    }
    // A DEF FN can only be used after its DEF in the source; the positions are compared directly.
    if (p.is_def_fn && e.at < p.at) {
        diagnostics_.error(e.at,
                           n.base + " is used before its DEF on line " + std::to_string(p.at.line));
        return e.type = Type::None;
    }
    // The Expr becomes a Call before its arguments are checked, so if check_variable meets it
    // again it returns None at once.
    e.kind = ExprKind::Call;
    e.procedure = &p;
    // DEF FN arguments are never checked as by reference, so their types need only agree on string
    // versus number.
    if (!check_arguments(p.head, e.args, e.at, !p.is_def_fn)) return e.type = Type::None;
    return e.type = p.head.result;
}

}  // namespace basc
