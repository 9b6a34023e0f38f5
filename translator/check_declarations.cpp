// Declarations: DEF letter types, OPTION BASE, DIM and CONST. They are gathered in a pass
// of their own before the statements are checked, because DIM ... AS and CONST hold for
// the whole program, wherever they stand.
#include <functional>

#include "translator/private/checker_state.h"

namespace basc {

// Each declaration kind goes to its own handler; any other statement kind passes through
// untouched, so the whole program can be walked with this.
void Checker::declare(Stmt& s) {
    switch (s.kind) {
        case StmtKind::DefType:
            apply_deftype(static_cast<DefTypeStmt&>(s));
            break;
        case StmtKind::OptionBase: {
            auto& o = static_cast<OptionBaseStmt&>(s);
            // After either error the statement is still applied, so a second OPTION BASE replaces
            // the first one's value in out_.option_base.
            if (option_base_seen_)
                diagnostics_.error(o.at, "OPTION BASE may appear only once");
            else if (dim_seen_)
                diagnostics_.error(o.at, "OPTION BASE must come before the first DIM");
            option_base_seen_ = true;
            out_.option_base = o.base;
            break;
        }
        case StmtKind::Dim: {
            auto& d = static_cast<DimStmt&>(s);
            // The error drops the whole statement: none of its items is declared, so later uses of
            // those names are not bound to these declarations.
            if (d.shared && scope_->procedure) {
                diagnostics_.error(d.at, std::string(d.redim ? "REDIM" : "DIM") +
                                             " SHARED stands in the main program; a procedure "
                                             "writes SHARED");
                break;
            }
            // An item is marked SHARED only when declare_dim gave it a symbol; items rejected with
            // an error are left as they are.
            for (DimItem& item : d.items) {
                declare_dim(item, d);
                if (d.shared && item.symbol) item.symbol->shared = true;
            }
            break;
        }
        case StmtKind::Shared:
        case StmtKind::Static:
            declare_shared_or_static(static_cast<NameListStmt&>(s));
            break;
        case StmtKind::Const:
            for (ConstItem& item : static_cast<ConstStmt&>(s).items) declare_const(item);
            break;
        case StmtKind::TypeDef:
            declare_type(static_cast<TypeStmt&>(s));
            break;
        default:
            break;
    }
}

// Ranges are inclusive, and the code assumes upper-case letters: DEFINT A-C sets letter_types_[0],
// [1] and [2]. A later DEF over the same letters overrides the earlier one.
void Checker::apply_deftype(const DefTypeStmt& d) {
    for (auto [first, last] : d.ranges)
        for (char c = first; c <= last; ++c) letter_types_[c - 'A'] = d.type;
}

// Constants are keyed by base name without suffix, so A% and A$ clash. The first CONST of a name
// keeps the entry, and check_const later skips the duplicates. Only a scalar already declared AS
// in this scope is refused here; a DIM AS that comes after the CONST is refused in declare_dim
// instead.
void Checker::declare_const(ConstItem& item) {
    const Name n = split_name(item.name);
    if (!usable_name(n, item.name, item.at)) return;
    if (!constants_.emplace(n.base, &item).second)
        diagnostics_.error(item.at, "constant " + n.base + " is already defined");
    else if (scope_->scalar_as.count(n.base))
        diagnostics_.error(item.at, n.base + " is declared as a variable and cannot be a constant");
}

// REDIM and '$DYNAMIC always give a dynamic array. Otherwise every bound must be built from number
// literals, already declared constants and operators: DIM a(10, N) with CONST N is static, while
// DIM a(n) with a variable n is dynamic.
bool Checker::dimensions_dynamic(const DimItem& item, const DimStmt& d) const {
    if (d.redim || d.dynamic_metacommand) return true;
    // Bounds of literals and constants are known before the program runs: such an array
    // is static, as the classic compilers made it.
    std::function<bool(const Expr&)> constant = [&](const Expr& e) {
        switch (e.kind) {
            case ExprKind::Number:
                return true;
            case ExprKind::Variable:
                // A subscripted name is an array element, never a constant.
                return !e.subscripted && constants_.count(split_name(e.text).base) > 0;
            case ExprKind::Unary:
            case ExprKind::Binary:
                return std::all_of(e.args.begin(), e.args.end(),
                                   [&](const ExprPtr& a) { return constant(*a); });
            case ExprKind::String:
            case ExprKind::Call:
                return false;
        }
        return false;
    };
    for (const DimBound& b : item.bounds)
        if (!constant(*b.upper) || (b.lower && !constant(*b.lower))) return true;
    return false;
}

// Handles a DIM or REDIM of an array that already has a symbol. It returns false after reporting a
// conflict, which leaves item.symbol unset.
bool Checker::redeclare_array(Symbol& s, const DimItem& item, const DimStmt& d, int dims) {
    if (dims == 0) return true;  // COMMON SHARED a() or the like: names it only
    // A negative count comes from a declaration without bounds (see declare_dim), so the first
    // sized declaration fixes the count.
    if (s.dimensions < 0) {
        s.dimensions = dims;
    } else if (s.dimensions != dims) {
        diagnostics_.error(item.at, "array " + s.name + " was dimensioned with " +
                                        plural(s.dimensions, "dimension", "dimensions") +
                                        " and cannot have " + std::to_string(dims));
        return false;
    }
    // REDIM of an array whose DIM had constant bounds is refused. An array with Parameter storage
    // is exempt.
    if (d.redim && s.made_by_dim && !s.dynamic && s.storage != Symbol::Storage::Parameter) {
        diagnostics_.error(item.at, "array " + s.name +
                                        " is static (its DIM has constant bounds) and cannot be "
                                        "REDIMmed; '$DYNAMIC before that DIM makes it dynamic");
        return false;
    }
    // A REDIM without AS may omit the string length. Any other redeclaration must repeat the
    // length exactly. The stored fixed_length is never changed here.
    if (s.fixed_length != item.fixed_length && (!d.redim || item.as_type != Type::None)) {
        diagnostics_.error(item.at,
                           "array " + s.name + " was dimensioned with another string length");
        return false;
    }
    // A second DIM is the line-numbered dialect's way of sizing an array again after ERASE
    // (the structured one refuses it): such an array is dynamic, so ERASE frees it.
    if (!d.redim && s.made_by_dim) s.dynamic = true;
    // Once an array is dynamic it stays dynamic, whatever the later bounds are.
    s.dynamic = s.dynamic || dimensions_dynamic(item, d);
    s.made_by_dim = true;
    return true;
}

// Fills item.symbol only on success. Record arrays go to declare_record_dim, and the rest split
// into arrays and scalars. An AS type fixes the base name's type per scope in array_as or
// scalar_as; without AS the type comes from array_type or scalar_type.
void Checker::declare_dim(DimItem& item, const DimStmt& d) {
    const Name n = split_name(item.name);
    if (!usable_name(n, item.name, item.at)) return;
    // This catches both REDIM a and REDIM a() with no bounds.
    if (d.redim && (!item.is_array || item.bounds.empty())) {
        diagnostics_.error(item.at, "REDIM needs an array and its bounds: " + item.name + "(...)");
        return;
    }
    // Only scalars are refused here, so an array may share a constant's base name.
    if (!item.is_array && constants_.count(n.base)) {
        diagnostics_.error(item.at, n.base + " is a constant and cannot be declared as a variable");
        return;
    }
    // A suffix and AS must agree: DIM a% AS LONG is refused, while DIM a% AS INTEGER is accepted.
    if (item.as_type != Type::None && n.suffix_type != Type::None &&
        n.suffix_type != item.as_type) {
        diagnostics_.error(item.as_at, item.name + " cannot be declared AS " +
                                           std::string(type_name(item.as_type)));
        return;
    }
    if (!item.as_record.empty()) return declare_record_dim(item, n, d);
    // REDIM a(...) of an array of records need not repeat its TYPE.
    if (item.is_array && item.as_type == Type::None && n.suffix_type == Type::None &&
        record_named(n.base, true)) {
        item.as_record = record_named(n.base, true)->name;
        item.as_at = item.at;
        return declare_record_dim(item, n, d);
    }
    if (item.is_array) {
        // The flag is set before the bounds are checked, so even a refused DIM makes a later
        // OPTION BASE an error.
        dim_seen_ = true;
        if (item.bounds.size() > 8) {
            diagnostics_.error(item.at, "an array has at most 8 dimensions");
            return;
        }
        Type t = item.as_type;
        if (t != Type::None) {
            auto [it, fresh] = scope_->array_as.emplace(n.base, t);
            // Repeating the same AS type for a name is accepted; only a different one is refused.
            if (!fresh && it->second != t) {
                diagnostics_.error(item.as_at, n.base + "() is already declared AS " +
                                                   std::string(type_name(it->second)));
                return;
            }
        } else {
            t = array_type(n, item.name, item.at);
            // None ends the item without a symbol.
            if (t == Type::None) return;
        }
        Symbol* s = find_symbol(n.base, t, true);
        const int dims = int(item.bounds.size());
        if (dims == 0) {  // COMMON SHARED a(): the array, its dimensions from its use
            if (!s) {
                s = add_symbol(Symbol::Kind::Array, n.base, t);
                // A count of -1 means the count is unknown until a DIM with bounds sets it in
                // redeclare_array.
                s->dimensions = -1;
            }
            item.symbol = s;
            return;
        }
        if (!s) {
            s = add_symbol(Symbol::Kind::Array, n.base, t);
            s->dimensions = dims;
            s->made_by_dim = true;
            s->fixed_length = item.fixed_length;
            // A new array takes all of its flags from this first DIM.
            s->dynamic = dimensions_dynamic(item, d);
        } else if (!redeclare_array(*s, item, d, dims)) {
            return;
        }
        item.symbol = s;
        return;
    }
    // A scalar: DIM ... AS fixes the type of the name without a suffix.
    Type t = item.as_type;
    if (t != Type::None) {
        auto [it, fresh] = scope_->scalar_as.emplace(n.base, t);
        if (!fresh && it->second != t) {
            diagnostics_.error(item.as_at, n.base + " is already declared AS " +
                                               std::string(type_name(it->second)));
            return;
        }
        // Even with the same type, a repeated DIM that gives a fixed string length is refused.
        if (!fresh && item.fixed_length != 0) {
            diagnostics_.error(item.at, n.base + " is already declared");
            return;
        }
    } else {
        t = scalar_type(n, item.name, item.at);
        if (t == Type::None) return;
    }
    // An existing symbol is reused as it is; a later DIM does not change its fixed_length.
    Symbol* s = find_symbol(n.base, t, false);
    if (!s) {
        s = add_symbol(Symbol::Kind::Scalar, n.base, t);
        s->fixed_length = item.fixed_length;
    }
    item.symbol = s;
}

// A CONST's value is checked where it stands: it may use only the constants before it.
void Checker::check_const(ConstStmt& s) {
    for (ConstItem& item : s.items) {
        const Name n = split_name(item.name);
        auto it = constants_.find(n.base);
        // declare_const left the map pointing at the first item of each name, so duplicates and
        // refused names are skipped here and never become symbols.
        if (it == constants_.end() || it->second != &item) continue;  // reported when declared
        const Type value = check_expr(*item.value);
        if (value == Type::None) continue;
        // check_expr runs first because it binds variable names to symbols, which
        // is_constant_expression reads to accept constants.
        if (!is_constant_expression(*item.value)) {
            diagnostics_.error(
                start_of(*item.value),
                "a CONST value may use only literals, other constants and operators");
            continue;
        }
        // The suffix wins over the value's type, and only string against number is refused. CONST
        // a% = 1.5 passes, while CONST a$ = 5 is an error.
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
        // A constant is the program's wherever it stands: it is computed at the start.
        Scope* own = scope_;
        scope_ = &module_;
        Symbol* sym = add_symbol(Symbol::Kind::Constant, n.base, t);
        scope_ = own;
        sym->constant = &item;
        item.symbol = sym;
        out_.constants.push_back(&item);
    }
}

}  // namespace basc
