// Records: TYPE blocks, variables DIM ... AS a record type, their fields (`r.pos.x`), record
// assignment and LEN of a record.
#include "translator/private/checker_state.h"

namespace basc {

namespace {

// The bytes a field of one of the five types takes in a record.
int32_t field_size(Type t, int32_t fixed_length) {
    // A fixed STRING field takes its declared length in bytes; a None type takes none.
    switch (t) {
        case Type::Integer:
            return 2;
        case Type::Long:
        case Type::Single:
            return 4;
        case Type::Double:
            return 8;
        case Type::String:
            return fixed_length;
        case Type::None:
            return 0;
    }
    return 0;
}

}  // namespace

// A TYPE name defined twice is reported and the first definition is kept. Fields are laid out in
// source order with no padding, each at the running size. For example INTEGER, DOUBLE and STRING *
// 10 get offsets 0, 2 and 10, and the record size is 20.
void Checker::declare_type(TypeStmt& t) {
    if (record_types_.count(t.name)) {
        diagnostics_.error(t.at, "TYPE " + t.name + " is already defined");
        return;
    }
    auto record = std::make_unique<RecordType>();
    record->name = t.name;
    for (const FieldDecl& f : t.fields) {
        const Name n = split_name(f.name);
        if (!usable_name(n, f.name, f.at)) continue;
        RecordField field;
        field.name = n.base;
        bool duplicate = false;
        // Duplicate fields are compared by base, so A% and A! cannot both be fields.
        for (const RecordField& other : record->fields) duplicate |= other.name == n.base;
        if (duplicate) {
            diagnostics_.error(f.at, "TYPE " + t.name + " already has a field " + n.base);
            continue;
        }
        // A nested TYPE must be defined earlier, so its size is already final when it is added
        // here. A TYPE naming itself gets its own message.
        if (!f.record.empty()) {
            auto inner = record_types_.find(f.record);
            if (inner == record_types_.end()) {
                diagnostics_.error(f.type_at,
                                   f.record == t.name
                                       ? "TYPE " + t.name + " cannot hold itself"
                                       : "no TYPE " + f.record + " is defined before this");
                continue;
            }
            if (n.suffix_type != Type::None) {
                diagnostics_.error(f.at, f.name + " cannot be declared AS " + f.record);
                continue;
            }
            field.record = inner->second;
            field.offset = record->size;
            record->size += inner->second->size;
        } else {
            if (n.suffix_type != Type::None && n.suffix_type != f.type) {
                diagnostics_.error(
                    f.at, f.name + " cannot be declared AS " + std::string(type_name(f.type)));
                continue;
            }
            // A STRING field without * n is rejected, because it would have no size in the record.
            if (f.type == Type::String && f.fixed_length == 0) {
                diagnostics_.error(f.type_at, "a STRING field needs its length: STRING * n");
                continue;
            }
            field.type = f.type;
            field.fixed_length = f.fixed_length;
            field.offset = record->size;
            record->size += field_size(f.type, f.fixed_length);
        }
        record->fields.push_back(field);
    }
    // A TYPE with no fields is reported but still registered, so later uses of it still find it.
    if (record->fields.empty()) diagnostics_.error(t.at, "TYPE " + t.name + " has no fields");
    record_types_[t.name] = record.get();
    out_.records.push_back(std::move(record));
}

// Declares a record variable or record array from a DIM. The name is entered in record_as or
// record_array_as first. Repeating the same TYPE is left to redeclare_array for arrays and is an
// error for scalars; another TYPE is always an error.
void Checker::declare_record_dim(DimItem& item, const Name& n, const DimStmt& d) {
    auto type = record_types_.find(item.as_record);
    if (type == record_types_.end()) {
        diagnostics_.error(item.as_at, "no TYPE " + item.as_record + " is defined before this");
        return;
    }
    if (n.suffix_type != Type::None) {
        diagnostics_.error(item.as_at, item.name + " cannot be declared AS " + item.as_record);
        return;
    }
    const RecordType* record = type->second;
    auto& as = item.is_array ? scope_->record_array_as : scope_->record_as;
    auto [it, fresh] = as.emplace(n.base, record);
    if (!fresh && it->second != record) {
        diagnostics_.error(item.at, n.base + (item.is_array ? "()" : "") +
                                        " is already declared AS " + it->second->name);
        return;
    }
    // A record array DIMmed with empty parentheses gets -1 dimensions and is not marked as made by
    // DIM. Its count is then taken from its first use.
    if (item.is_array) {
        dim_seen_ = true;
        if (item.bounds.size() > 8) {
            diagnostics_.error(item.at, "an array has at most 8 dimensions");
            return;
        }
        const int dims = int(item.bounds.size());
        Symbol* s = find_symbol(n.base, Type::None, true);
        if (s) {
            if (redeclare_array(*s, item, d, dims)) item.symbol = s;
            return;
        }
        s = add_symbol(Symbol::Kind::Array, n.base, Type::None);
        s->record = record;
        s->dimensions = dims == 0 ? -1 : dims;
        s->made_by_dim = dims > 0;
        s->dynamic = dimensions_dynamic(item, d);
        item.symbol = s;
        return;
    }
    if (!fresh) {
        diagnostics_.error(item.at, n.base + " is already declared AS " + it->second->name);
        return;
    }
    // A record scalar cannot reuse the base of an AS-declared scalar or a constant.
    if (scope_->scalar_as.count(n.base) || constants_.count(n.base)) {
        diagnostics_.error(item.at, n.base + " is already declared");
        return;
    }
    Symbol* s = add_symbol(Symbol::Kind::Scalar, n.base, Type::None);
    s->record = record;
    item.symbol = s;
}

// Finds the current scope's record declaration first. A procedure then falls back to the main
// program's record, but only when the module has a symbol for it and that symbol is shared, or the
// procedure is a DEF FN.
const RecordType* Checker::record_named(const std::string& base, bool array) const {
    const auto& own = array ? scope_->record_array_as : scope_->record_as;
    auto it = own.find(base);
    if (it != own.end()) return it->second;
    if (!scope_->procedure) return nullptr;
    // A procedure sees the main program's records that are shared (a DEF FN: all of them).
    const auto& module = array ? module_.record_array_as : module_.record_as;
    auto m = module.find(base);
    if (m == module.end()) return nullptr;
    auto sym = module_.symbols.find(symbol_key(base, Type::None, array));
    if (sym == module_.symbols.end()) return nullptr;
    return scope_->procedure->is_def_fn || sym->second->shared ? m->second : nullptr;
}

// Only a plain variable with no field path, no whole-array form and no suffix can name a whole
// record. Subscripted means an element of a record array.
const RecordType* Checker::whole_record(const Expr& e) const {
    if (e.kind != ExprKind::Variable || e.whole_array || !e.field_path.empty()) return nullptr;
    if (type_of_suffix(e.text.back()) != Type::None) return nullptr;
    return record_named(e.text, e.subscripted);
}

// A record-array element is checked in whole mode, whose None result is ignored here. A record
// scalar only looks up its symbol. Either way e.record marks the Expr as a whole record.
const RecordType* Checker::check_whole_record(Expr& e) {
    const RecordType* record = whole_record(e);
    if (!record) return nullptr;
    if (e.subscripted)
        check_record_element(e, record, true);
    else
        e.symbol = find_symbol(e.text, Type::None, false);
    e.record = record;
    return record;
}

// Record arrays are tried only for unsuffixed names. Other arrays are looked up under the type
// array_type resolves. Neither way creates an array.
Symbol* Checker::find_array(const Expr& e) {
    const Name n = split_name(e.text);
    if (n.suffix_type == Type::None && record_named(n.base, true))
        return find_symbol(n.base, Type::None, true);
    const Type t = array_type(n, e.text, e.at);
    return t == Type::None ? nullptr : find_symbol(n.base, t, true);
}

// path is the text after the first dot with its suffix still on. The suffix is split from the
// whole path, so it belongs to the last field. For r.pos.x the walk finds pos in r's TYPE, pushes
// it to e.fields, moves into pos's TYPE, then finds x. An empty part, as in r..x, reports a field
// without a name.
Type Checker::check_field_path(Expr& e, const RecordType* record, const std::string& path) {
    const Name n = split_name(path);
    const RecordField* field = nullptr;
    size_t from = 0;
    for (;;) {
        const size_t next = n.base.find('.', from);
        const std::string name = n.base.substr(from, next - from);
        field = nullptr;
        for (const RecordField& f : record->fields)
            if (f.name == name) field = &f;
        if (!field) {
            diagnostics_.error(e.at, "TYPE " + record->name + " has no field " +
                                         (name.empty() ? "without a name" : name));
            return Type::None;
        }
        e.fields.push_back(field);
        if (next == std::string::npos) break;
        if (!field->record) {
            diagnostics_.error(e.at, "field " + name + " of TYPE " + record->name +
                                         " is not a record and has no fields");
            return Type::None;
        }
        record = field->record;
        from = next + 1;
    }
    // The last field must hold a value, not a record.
    if (field->record) {
        diagnostics_.error(e.at, "field " + field->name + " is a record of TYPE " +
                                     field->record->name + ": name one of its fields");
        return Type::None;
    }
    if (n.suffix_type != Type::None && n.suffix_type != field->type) {
        diagnostics_.error(e.at, "field " + field->name + " is " +
                                     std::string(type_name(field->type)) + ", not " + path);
        return Type::None;
    }
    return field->type;
}

// Returns false when the base has no dot, or when the part before the first dot is not a visible
// record; the caller then treats the whole dotted text as a variable name. It returns true even
// when the path fails, with type set to None.
bool Checker::check_field(Expr& e, const Name& n, Type& type) {
    const size_t dot = n.base.find('.');
    if (dot == std::string::npos) return false;
    const std::string base = n.base.substr(0, dot);
    const RecordType* record = record_named(base, false);
    if (!record) return false;  // a name with a dot in it
    e.symbol = find_symbol(base, Type::None, false);
    type = check_field_path(e, record, e.text.substr(dot + 1));
    return true;
}

// A record array must already exist, because unlike a plain array it is not created on first use.
// e.symbol is set once the dimension count agrees, even if a subscript was bad. In whole mode the
// result is always None, and callers read e.record instead.
Type Checker::check_record_element(Expr& e, const RecordType* record, bool whole) {
    bool subscripts_ok = true;
    for (ExprPtr& index : e.args) {
        const Type t = check_expr(*index);
        if (t == Type::String)
            diagnostics_.error(start_of(*index),
                               "type mismatch: an array subscript must be a number");
        subscripts_ok = subscripts_ok && t != Type::None && t != Type::String;
    }
    const std::string& base = e.text;
    const int count = int(e.args.size());
    Symbol* sym = find_symbol(base, Type::None, true);
    if (!sym) {
        diagnostics_.error(
            e.at, "array " + base + " of TYPE " + record->name + " is used before its DIM");
        return Type::None;
    }
    if (sym->dimensions < 0) {
        sym->dimensions = count;  // a parameter takes the dimensions of its first use
    } else if (sym->dimensions != count) {
        diagnostics_.error(e.at, "array " + base + " has " +
                                     plural(sym->dimensions, "dimension", "dimensions") + ", not " +
                                     std::to_string(count));
        return Type::None;
    }
    e.symbol = sym;
    if (!subscripts_ok) return Type::None;
    if (whole) return Type::None;
    if (e.field_path.empty()) {
        diagnostics_.error(e.at, "element of " + base + "() is a record of TYPE " + record->name +
                                     ": name one of its fields");
        return Type::None;
    }
    return check_field_path(e, record, e.field_path);
}

// The target must be a whole record, because to is dereferenced. A value that is not a whole
// record is checked as an expression, and the mismatch is reported only if that check found no
// error of its own.
void Checker::check_record_assign(AssignStmt& s) {
    const RecordType* to = check_whole_record(*s.target);
    const RecordType* from = whole_record(*s.value);
    if (!from) {
        if (check_expr(*s.value) != Type::None)
            diagnostics_.error(start_of(*s.value), "type mismatch: only a record of TYPE " +
                                                       to->name + " can be assigned to " +
                                                       s.target->text);
        return;
    }
    check_whole_record(*s.value);
    if (from != to)
        diagnostics_.error(s.value->at, "type mismatch: " + s.value->text +
                                            " is a record of TYPE " + from->name + ", " +
                                            s.target->text + " of TYPE " + to->name);
}

// Only LEN with one argument that names a whole record is handled here; otherwise e is left
// untouched and false is returned. The call is rewritten into a Number literal whose text is the
// record size followed by '&': a TYPE of size 20 becomes "20&". check_expr then types it as a
// number.
bool Checker::check_record_len(Expr& e) {
    if (e.text != "LEN" || e.args.size() != 1) return false;
    const RecordType* record = whole_record(*e.args[0]);
    if (!record) return false;
    check_whole_record(*e.args[0]);  // its subscripts are checked, though never computed
    e.kind = ExprKind::Number;
    e.text = std::to_string(record->size) + "&";
    e.args.clear();
    check_expr(e);
    return true;
}

}  // namespace basc
