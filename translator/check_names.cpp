// Names, scopes and symbols: what a name written in the program refers to, and its type.
#include "translator/private/checker_state.h"

namespace basc {

namespace {

bool is_reserved_word(const std::string& base) {
    return keyword_named(base) != Keyword::None || base == "SPC" || base == "TAB" ||
           statement_named(base) != nullptr || function_named(base) != nullptr;
}

}  // namespace

// Joins the base, the type name and, for arrays only, a trailing "|()" into the key of a scope's
// symbol map. A scalar, an array and the same base under another type therefore never share an
// entry: A as an Integer array keys as "A|" + type_name(Integer) + "|()", and the Integer scalar A
// keys without the "|()".
std::string symbol_key(const std::string& base, Type t, bool array) {
    return base + "|" + std::string(type_name(t)) + (array ? "|()" : "");
}

// Strips one last character only when type_of_suffix recognises it as a type suffix; otherwise the
// base is the whole written name and suffix_type stays None. written must not be empty, because
// back() on an empty string is undefined.
Name split_name(const std::string& written) {
    Name n{written, Type::None};
    const Type t = type_of_suffix(written.back());
    if (t != Type::None) {
        n.base.pop_back();
        n.suffix_type = t;
    }
    return n;
}

// Picks the singular only for exactly 1: plural(1, "dimension", "dimensions") gives "1 dimension",
// while 0 and 3 give "0 dimensions" and "3 dimensions".
std::string plural(int n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

// Sets all 26 letters back to Single, the type a name gets when it has no suffix and no AS
// declaration.
void Checker::reset_letters() {
    for (Type& t : letter_types_) t = Type::Single;
}

// Only an uppercase first letter A–Z indexes letter_types_, so 'C' reads letter_types_[2]. Any
// other first character gets Single, and so does an empty base, whose base[0] is the terminating
// null.
Type Checker::default_type(const std::string& base) const {
    const char c = base[0];
    return c >= 'A' && c <= 'Z' ? letter_types_[c - 'A'] : Type::Single;
}

// Looks first in the current scope. At module level the search ends there. In a DEF FN it falls
// back to any module symbol, and in any other procedure only to module symbols marked shared.
Symbol* Checker::find_symbol(const std::string& base, Type t, bool array) {
    const std::string key = symbol_key(base, t, array);
    auto it = scope_->symbols.find(key);
    if (it != scope_->symbols.end()) return it->second;
    if (!scope_->procedure) return nullptr;
    if (scope_->procedure->is_def_fn) {  // every name but its parameters is the module's
        auto m = module_.symbols.find(key);
        return m == module_.symbols.end() ? nullptr : m->second;
    }
    return find_shared(key);
}

// Returns the module symbol only when its shared flag is set. An unshared module variable of the
// same key stays invisible, so the caller gets null and creates a local instead.
Symbol* Checker::find_shared(const std::string& key) {
    auto it = module_.symbols.find(key);
    return it != module_.symbols.end() && it->second->shared ? it->second : nullptr;
}

// Inside a DEF FN, except while its parameters are being declared, the new symbol is made in the
// module scope. scope_ is switched there for the recursive call and then restored, so that
// find_symbol's DEF FN fallback finds the symbol later.
Symbol* Checker::add_symbol(Symbol::Kind kind, const std::string& base, Type t) {
    if (scope_->procedure && scope_->procedure->is_def_fn && !declaring_parameters_) {
        Scope* own = scope_;
        scope_ = &module_;
        Symbol* s = add_symbol(kind, base, t);
        scope_ = own;
        return s;
    }
    // The scope's owned vector keeps the Symbol alive; the map and the procedure's list hold only
    // raw pointers to it. Procedure symbols get an owner and Static or Local storage from the
    // procedure; module symbols keep their defaults.
    auto s = std::make_unique<Symbol>();
    s->kind = kind;
    s->name = base;
    s->type = t;
    if (const ProcedureStmt* owner = scope_->procedure) {
        s->owner = owner;
        s->storage = owner->is_static ? Symbol::Storage::Static : Symbol::Storage::Local;
    }
    Symbol* p = s.get();
    // The key's array flag comes from the kind, so an Array symbol and a Scalar symbol of the same
    // base and type get separate entries.
    scope_->symbols[symbol_key(base, t, kind == Symbol::Kind::Array)] = p;
    scope_->owned->push_back(std::move(s));
    // The procedure keeps its own list of every symbol made in its scope, in creation order,
    // besides the keyed map.
    if (scope_->procedure) scope_->procedure->symbols.push_back(p);
    return p;
}

// Rejects a name in this order: words not supported yet, unsupported words, then reserved words.
// It returns true only when none applies and reports exactly one diagnostic otherwise.
bool Checker::usable_name(const Name& n, const std::string& written, Position at) {
    std::string_view word;
    if (is_not_yet_word(written, word)) {
        diagnostics_.error(at, std::string(word) + " is not part of this BASIC yet");
        return false;
    }
    if (std::string_view message; is_unsupported_word(written, message)) {
        diagnostics_.error(at, std::string(message));
        return false;
    }
    // Both the stripped base and the written form are tested, so a reserved word is caught whether
    // or not it carries a suffix. The message then chooses, in order: built-in function (matched
    // on the written form), SPC or TAB, statement, plain reserved word.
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

// A DEF FN uses its own AS declarations only for its parameters. Any other name takes the module's
// AS declaration, which matches find_symbol sending those names to the module. The priority is AS
// type, then suffix, then the letter default. A suffix that disagrees with an AS type is an error
// returning None: DIM N AS INTEGER followed by N written with another type's suffix.
Type Checker::scalar_type(const Name& n, const std::string& written, Position at) {
    const Scope& names =
        scope_->procedure && scope_->procedure->is_def_fn && !scope_->scalar_as.count(n.base)
            ? module_
            : *scope_;
    auto declared = names.scalar_as.find(n.base);
    if (declared != names.scalar_as.end()) {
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

// Works like scalar_type but reads array_as, which is kept apart from scalar_as, so A and A() can
// be declared AS different types.
Type Checker::array_type(const Name& n, const std::string& written, Position at) {
    const Scope& names =
        scope_->procedure && scope_->procedure->is_def_fn && !scope_->array_as.count(n.base)
            ? module_
            : *scope_;
    auto declared = names.array_as.find(n.base);
    if (declared != names.array_as.end()) {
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

// Resolves a name used as a value or a store target, setting e.symbol and e.type and returning the
// type. None means an error, reported here except for an Expr already turned into a Call, which
// returns None silently. The checks run in a fixed order: procedure names, then whole arrays, then
// record fields, whole records, constants and plain scalars, or array elements when subscripted.
Type Checker::check_variable(Expr& e, bool for_store) {
    const Name n = split_name(e.text);
    if (e.kind == ExprKind::Call || !usable_name(n, e.text, e.at)) return e.type = Type::None;
    // Procedure names are tested before any variable, so a variable can never shadow a SUB or
    // FUNCTION.
    if (ProcedureStmt* p = procedure_named(n.base)) {
        // Inside a FUNCTION its name, assigned to, is its result; read, it is a call.
        if (for_store && p == scope_->procedure && p->result && !e.subscripted) {
            if (n.suffix_type != Type::None && n.suffix_type != p->head.result) {
                diagnostics_.error(e.at, "FUNCTION " + n.base + " is " +
                                             std::string(type_name(p->head.result)) + ", not " +
                                             std::string(type_name(n.suffix_type)));
                return e.type = Type::None;
            }
            e.symbol = p->result;
            return e.type = p->head.result;
        }
        // Storing to a procedure name other than its own result, or reading a SUB name, is an
        // error. Reading a FUNCTION name becomes a call with e.args as its arguments.
        if (for_store || !p->head.is_function) {
            diagnostics_.error(e.at, std::string(p->head.is_function ? "FUNCTION " : "SUB ") +
                                         n.base + " is a procedure, not a variable");
            return e.type = Type::None;
        }
        return check_function_call(e, *p);
    }
    if (e.whole_array) {
        diagnostics_.error(e.at, e.text +
                                     "() names a whole array, which only a procedure "
                                     "can be given");
        return e.type = Type::None;
    }
    if (!e.subscripted) {
        Type field_type = Type::None;
        // Fields come first, so r.x resolves as a field when r is a record visible here. A dotted
        // name whose prefix is not a record falls through as an ordinary variable.
        if (check_field(e, n, field_type)) return e.type = field_type;
        if (names_whole_record(e)) {
            diagnostics_.error(e.at,
                               "record " + n.base + " cannot stand here: name one of its fields");
            return e.type = Type::None;
        }
        // The constant entry can exist before its CONST statement has given it a symbol; a null
        // symbol marks that case.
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
        // A scalar needs no declaration: its first use creates it with the resolved type.
        const Type t = scalar_type(n, e.text, e.at);
        if (t == Type::None) return e.type = Type::None;
        Symbol* sym = find_symbol(n.base, t, false);
        if (!sym) sym = add_symbol(Symbol::Kind::Scalar, n.base, t);
        e.symbol = sym;
        return e.type = t;
    }
    // An array element.
    bool subscripts_ok = true;
    // Every subscript is checked even after one fails, so each bad subscript gets its own
    // diagnostic.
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
    // An array used before any DIM is created with as many dimensions as this use has subscripts,
    // at most 8.
    if (!sym) {
        if (count > 8) {
            diagnostics_.error(e.at, "an array has at most 8 dimensions");
            return e.type = Type::None;
        }
        sym = add_symbol(Symbol::Kind::Array, n.base, t);
        sym->dimensions = count;
    } else if (sym->dimensions < 0) {
        sym->dimensions = count;  // an array parameter takes the dimensions of its first use
    } else if (sym->dimensions != count) {
        // For example, after DIM A(3, 4) the use A(1) reports "array A has 2 dimensions, not 1".
        diagnostics_.error(e.at, "array " + n.base + " has " +
                                     plural(sym->dimensions, "dimension", "dimensions") + ", not " +
                                     std::to_string(count));
        return e.type = Type::None;
    }
    e.symbol = sym;
    return e.type = t;
}

}  // namespace basc
