// Records: TYPE blocks, variables DIM ... AS a record type, their fields (`r.pos.x`), record
// assignment and LEN of a record.
#include "translator/private/checker_state.h"

namespace basc {

namespace {

// The bytes a field of one of the five types takes in a record.
int32_t field_size(Type t, int32_t fixed_length) {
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
        for (const RecordField& other : record->fields) duplicate |= other.name == n.base;
        if (duplicate) {
            diagnostics_.error(f.at, "TYPE " + t.name + " already has a field " + n.base);
            continue;
        }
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
    if (record->fields.empty()) diagnostics_.error(t.at, "TYPE " + t.name + " has no fields");
    record_types_[t.name] = record.get();
    out_.records.push_back(std::move(record));
}

void Checker::declare_record_dim(DimItem& item, const Name& n) {
    auto type = record_types_.find(item.as_record);
    if (type == record_types_.end()) {
        diagnostics_.error(item.as_at, "no TYPE " + item.as_record + " is defined before this");
        return;
    }
    if (n.suffix_type != Type::None) {
        diagnostics_.error(item.as_at, item.name + " cannot be declared AS " + item.as_record);
        return;
    }
    if (item.is_array) {
        diagnostics_.error(item.at, "arrays of records are not part of this BASIC yet");
        return;
    }
    const RecordType* record = type->second;
    auto [it, fresh] = scope_->record_as.emplace(n.base, record);
    if (!fresh) {
        diagnostics_.error(item.at, n.base + " is already declared AS " + it->second->name);
        return;
    }
    if (scope_->scalar_as.count(n.base) || find_constant(n.base)) {
        diagnostics_.error(item.at, n.base + " is already declared");
        return;
    }
    Symbol* s = add_symbol(Symbol::Kind::Scalar, n.base, Type::None);
    s->record = record;
    item.symbol = s;
}

const RecordType* Checker::record_named(const std::string& base) const {
    auto own = scope_->record_as.find(base);
    if (own != scope_->record_as.end()) return own->second;
    // DIM SHARED reaches every procedure; a DEF FN sees all the main program's names.
    auto module = module_.record_as.find(base);
    if (!scope_->procedure || module == module_.record_as.end()) return nullptr;
    if (scope_->procedure->is_def_fn) return module->second;
    auto symbol = module_.symbols.find(symbol_key(base, Type::None, false));
    return symbol != module_.symbols.end() && symbol->second->shared ? module->second : nullptr;
}

bool Checker::names_whole_record(const Expr& e) const {
    return e.kind == ExprKind::Variable && !e.subscripted && record_named(e.text);
}

bool Checker::check_field(Expr& e, const Name& n, Type& type) {
    const size_t dot = n.base.find('.');
    if (dot == std::string::npos) return false;
    const std::string variable = n.base.substr(0, dot);
    const RecordType* record = record_named(variable);
    if (!record) return false;  // a name with a dot in it
    type = Type::None;
    e.symbol = find_symbol(variable, Type::None, false);
    const RecordField* field = nullptr;
    size_t from = dot + 1;
    for (;;) {
        const size_t next = n.base.find('.', from);
        const std::string name = n.base.substr(from, next - from);
        field = nullptr;
        for (const RecordField& f : record->fields)
            if (f.name == name) field = &f;
        if (!field) {
            diagnostics_.error(e.at, "TYPE " + record->name + " has no field " +
                                         (name.empty() ? "without a name" : name));
            return true;
        }
        e.fields.push_back(field);
        if (next == std::string::npos) break;
        if (!field->record) {
            diagnostics_.error(e.at, "field " + name + " of TYPE " + record->name +
                                         " is not a record and has no fields");
            return true;
        }
        record = field->record;
        from = next + 1;
    }
    if (field->record) {
        diagnostics_.error(e.at, "field " + field->name + " is a record of TYPE " +
                                     field->record->name + ": name one of its fields");
        return true;
    }
    if (n.suffix_type != Type::None && n.suffix_type != field->type) {
        diagnostics_.error(e.at, "field " + field->name + " is " +
                                     std::string(type_name(field->type)) + ", not " + e.text);
        return true;
    }
    type = field->type;
    return true;
}

void Checker::check_record_assign(AssignStmt& s) {
    const RecordType* to = record_named(s.target->text);
    s.target->symbol = find_symbol(s.target->text, Type::None, false);
    s.target->record = to;
    if (!names_whole_record(*s.value)) {
        if (check_expr(*s.value) != Type::None)
            diagnostics_.error(start_of(*s.value), "type mismatch: only a record of TYPE " +
                                                       to->name + " can be assigned to " +
                                                       s.target->text);
        return;
    }
    const RecordType* from = record_named(s.value->text);
    if (from != to) {
        diagnostics_.error(s.value->at, "type mismatch: " + s.value->text +
                                            " is a record of TYPE " + from->name + ", " +
                                            s.target->text + " of TYPE " + to->name);
        return;
    }
    s.value->symbol = find_symbol(s.value->text, Type::None, false);
    s.value->record = from;
}

bool Checker::check_record_len(Expr& e) {
    if (e.text != "LEN" || e.args.size() != 1 || !names_whole_record(*e.args[0])) return false;
    const RecordType* record = record_named(e.args[0]->text);
    e.kind = ExprKind::Number;
    e.text = std::to_string(record->size) + "&";
    e.args.clear();
    check_expr(e);
    return true;
}

}  // namespace basc
