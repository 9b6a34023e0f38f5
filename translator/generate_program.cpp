// The frame of the generated program: its variables record, the FOR and SELECT CASE
// records, the DATA table, the routine with its entry, and main().
#include <algorithm>

#include "translator/cpp_text.h"
#include "translator/private/generator_state.h"
#include "translator/private/loop_writes.h"

namespace basc {

namespace {

std::string basic_name(const Symbol& s) {
    if (s.record) return s.name + " AS " + s.record->name;
    std::string name = s.name + std::string(1, suffix_of_type(s.type));
    if (s.kind == Symbol::Kind::Array) name += "()";
    if (s.kind == Symbol::Kind::Constant) name = "CONST " + name;
    if (s.fixed_length > 0) name += " AS STRING * " + std::to_string(s.fixed_length);
    return name;
}

bool listed(const std::vector<const Symbol*>& symbols, const Symbol& s) {
    return std::find(symbols.begin(), symbols.end(), &s) != symbols.end();
}

}  // namespace

void Generator::line(const std::string& text) {
    if (text.empty()) {
        out_ += "\n";
        return;
    }
    out_.append(size_t(indent_) * 4, ' ');
    out_ += text;
    out_ += "\n";
}

// Every line of the body being written up to `at` that is not yet written, comment-only
// lines too; the lines of other procedures stay for theirs.
void Generator::comment_source_line(const Position& at) {
    if (copying_) {
        if (at.line != last_copied_line_)
            line("// " + cpp_comment_text(source_.line_text(at.line)));
        last_copied_line_ = at.line;
        return;
    }
    for (int l = last_commented_line_ + 1; l <= at.line; ++l) {
        const bool mine = size_t(l) < line_owner_.size() ? line_owner_[size_t(l)] == procedure_
                                                         : procedure_ == nullptr;
        if (mine) line("// " + cpp_comment_text(source_.line_text(l)));
    }
    if (at.line > last_commented_line_) last_commented_line_ = at.line;
}

std::string Generator::storage_type(const Symbol& s, const char* array_type) const {
    if (s.kind == Symbol::Kind::Array) return array_type;
    return s.record ? record_struct(*s.record) : cpp_type(s.type);
}

std::string Generator::array_arguments(const Symbol& s) const {
    const bool implicit = !s.made_by_dim;
    return (s.record ? std::string("program::ElementKind::Record")
                     : std::string(type_info(s.type).element_kind)) +
           ", " + std::to_string(s.fixed_length) + ", " +
           (implicit ? std::to_string(checked_.option_base) : "-1") + ", " +
           (implicit ? std::to_string(std::max(s.dimensions, 0)) : "0") + ", " +
           (s.dynamic ? "program::DynamicArray" : "program::StaticArray") +
           (s.record ? ", &" + record_layout(*s.record) : "");
}

std::string Generator::cpp_type(Type t) const {
    return std::string(type_info(t).cpp);
}

std::string Generator::field_name(const Symbol& s) const {
    if (s.record)
        return cpp_identifier(s.name) + "_rec" + (s.kind == Symbol::Kind::Array ? "_arr" : "");
    return cpp_identifier(s.name) + "_" + std::string(type_info(s.type).code) +
           (s.kind == Symbol::Kind::Array ? "_arr" : "");
}

bool Generator::holdable(const Symbol& s) {
    return s.kind == Symbol::Kind::Scalar && s.storage == Symbol::Storage::Module && !s.record &&
           s.type != Type::String && s.type != Type::None;
}

bool Generator::counted_loop(const ForStmt& s) const {
    const Expr& v = *s.variable;
    return !procedure_ && in_routine_ && v.symbol && v.fields.empty() && holdable(*v.symbol) &&
           !listed(seen_by_procedures_, *v.symbol) && loop_alone_assigns(program_, s);
}

std::string Generator::place(const Symbol& s) const {
    switch (s.storage) {
        case Symbol::Storage::Module:
            if (!holdable(s)) return "v." + field_name(s);
            if (procedure_) {
                if (!listed(seen_by_procedures_, s)) seen_by_procedures_.push_back(&s);
                return "v." + field_name(s);
            }
            if (!in_routine_ || listed(seen_by_procedures_, s)) return "v." + field_name(s);
            if (!listed(held_, s)) held_.push_back(&s);
            return field_name(s);
        case Symbol::Storage::Static:
            return "v." + procedure_name(*s.owner) + "_" + field_name(s);
        case Symbol::Storage::Local:
            return (s.kind == Symbol::Kind::Array ? "&l." : "l.") + field_name(s);
        case Symbol::Storage::Parameter:
            return "p_" + field_name(s);
    }
    return field_name(s);
}

void Generator::write_header() {
    // The file's name without its folder: the same program gives the same C++ wherever it is.
    const std::string& path = source_.name();
    const std::string name = path.substr(path.rfind('/') + 1);
    line("// " + cpp_comment_text(name) +
         ", translated by basc into run-time calls with the statement test after every");
    line("// statement. Generated: change the BASIC program and translate it again.");
    line("#include \"program/translated.h\"");
    blank_line();
    line("// A procedure that always calls itself is the BASIC program's own runaway recursion,");
    line("// which the stack check on entry ends with its error.");
    line("#pragma GCC diagnostic ignored \"-Winfinite-recursion\"");
    blank_line();
    line("namespace {");
}

void Generator::write_variables() {
    blank_line();
    line("// The program's variables, one record in the program data block.");
    line("struct Variables {");
    ++indent_;
    for (const auto& s : checked_.symbols)
        line(storage_type(*s, "program::BasicArray*") + " " + field_name(*s) + ";  // " +
             basic_name(*s));
    // A procedure's STATIC variables keep their values from call to call.
    for (const auto& p : program_.procedures)
        for (const auto& s : p->symbols) {
            if (s->storage != Symbol::Storage::Static) continue;
            const char* kept = s->kind == Symbol::Kind::Constant ? "" : "STATIC ";
            line(storage_type(*s, "program::BasicArray*") + " " + place(*s).substr(2) + ";  // " +
                 kept + basic_name(*s) + " of " + p->head.name);
        }
    --indent_;
    line("};");
    line("Variables* variables;  // the record, for the procedures");
}

void Generator::write_statics() {
    std::vector<const SelectStmt*> selects;
    for_each_statement(program_.statements, [&](Stmt& s) {
        if (s.kind == StmtKind::Select) selects.push_back(static_cast<const SelectStmt*>(&s));
    });
    if (!selects.empty()) {
        blank_line();
        line("// The value each SELECT CASE compares its cases with.");
        for (const SelectStmt* s : selects)
            line(cpp_type(s->subject->type) + " select_" + std::to_string(s->id) + ";");
    }
}

void Generator::write_data() {
    if (checked_.data.empty()) return;
    blank_line();
    line("// The DATA items in source order: text, length, quoted.");
    line("const program::DataItem data_items[] = {");
    ++indent_;
    for (const DataValue& d : checked_.data)
        line("{" + cpp_string_literal(d.text) + ", " + std::to_string(d.text.size()) + ", " +
             (d.quoted ? "program::Quoted" : "program::Unquoted") + "},");
    --indent_;
    line("};");
}

// The variables of the record: the main program's and the procedures' STATIC ones.
std::vector<const Symbol*> Generator::kept_symbols() const {
    std::vector<const Symbol*> kept;
    for (const auto& s : checked_.symbols) kept.push_back(s.get());
    for (const auto& p : program_.procedures)
        for (const auto& s : p->symbols)
            if (s->storage == Symbol::Storage::Static) kept.push_back(s);
    return kept;
}

void Generator::write_create_variables() {
    blank_line();
    line("// Routine entry: every variable starts as 0 or \"\", every array without storage.");
    line("Variables& create_variables() {");
    ++indent_;
    line("Variables& v = *program::program_new<Variables>();");
    line("variables = &v;");
    for (const Symbol* s : kept_symbols()) {
        const std::string field = place(*s);
        if (s->kind == Symbol::Kind::Array) {
            line(field + " = program::array_new(" + array_arguments(*s) + ");");
        } else if (s->record) {
            line("record_start(" + field + ");");
        } else if (s->type == Type::String) {
            line(field + (s->fixed_length > 0 ? " = program::fixed_string_new(" +
                                                    std::to_string(s->fixed_length) + ");"
                                              : " = values::string_new(0, program::Permanent);"));
        }
    }
    for_each_statement(program_.statements, [&](Stmt& s) {
        if (s.kind != StmtKind::Select) return;
        const auto& x = static_cast<const SelectStmt&>(s);
        if (x.subject->type == Type::String)
            line("select_" + std::to_string(x.id) +
                 " = values::string_new(0, program::Permanent);");
    });
    line("return v;");
    --indent_;
    line("}");
}

// CLEAR: the run time's part, then every variable of the program back to 0 or "" and every
// array without storage, as at routine entry. Written only for a program that has a CLEAR.
void Generator::write_clear_variables() {
    bool used = false;
    for_each_statement(program_.statements, [&](Stmt& s) {
        used |= s.kind == StmtKind::Builtin && static_cast<BuiltinStmt&>(s).row->name == "CLEAR";
    });
    if (!used) return;
    blank_line();
    line("// CLEAR: every variable 0 or \"\" again, every array without storage.");
    line("void clear_variables() {");
    ++indent_;
    line("if (!program::clear_statement()) return;");
    line("[[maybe_unused]] Variables& v = *variables;  // a program may have no variables");
    for (const Symbol* s : kept_symbols()) {
        if (s->kind == Symbol::Kind::Constant) continue;  // CONST keeps its value
        const std::string field = place(*s);
        if (s->record) {
            // A record of the TYPE's start values, made once, is copied over the variable.
            const std::string type = record_struct(*s->record);
            line("{");
            ++indent_;
            line("static " + type + "& blank = *[] { auto* r = new " + type +
                 "{}; record_start(*r); return r; }();");
            line("record_copy(" + field + ", blank);");
            --indent_;
            line("}");
        } else if (s->kind == Symbol::Kind::Array) {
            line("if (" + field + "->dimensions != 0) program::array_erase(" + field + ");");
        } else if (s->type == Type::String) {
            line("values::store_string(" + field + ", values::blank_string);");
        } else {
            line(field + " = 0;");
        }
    }
    --indent_;
    line("}");
}

// CONST values are computed at routine entry, in source order, each with its statement test.
void Generator::write_constants() {
    site_ = 0;  // no handler can be set yet
    for (const ConstItem* c : checked_.constants) {
        // The line stands here too, above its calls, and again where it is in the program.
        line("// " + cpp_comment_text(source_.line_text(c->at.line)));
        uses_temps_ = false;
        const Value value = expr(*c->value);
        const std::string field = place(*c->symbol);
        if (c->symbol->type == Type::String)
            line("values::store_string(" + field + ", " + value.code + ");");
        else
            line("values::store(" + field + ", " + convert(value, c->symbol->type) + ");");
        end_statement(c->line);
    }
}

// The routine's number variables that no procedure names are C++ locals, so that the
// compiler can keep them in registers across the statement tests and the run time's calls,
// which cannot reach them. PEEK reads the record: there the locals are references to it.
void Generator::write_held_variables(size_t at) {
    if (held_.empty()) return;
    const bool in_registers = !record_seen_;
    std::string declarations =
        in_registers ? "    // The number variables only the routine names, held in locals.\n"
                     : "    // The number variables only the routine names, by reference: PEEK "
                       "reads them in the record.\n";
    for (const Symbol* s : held_) {
        const std::string name = field_name(*s);
        declarations += "    " + cpp_type(s->type) + (in_registers ? " " : "& ") + name + " = v." +
                        name + ";\n";
    }
    // A CLEAR that did its work (no error is pending after it) has set the record's
    // variables to 0, and so the locals.
    for (auto c = clears_.rbegin(); c != clears_.rend() && in_registers; ++c) {
        const std::string indent(size_t(c->second) * 4, ' ');
        std::string lines = indent + "if (!values::error_is_pending()) {\n";
        for (const Symbol* s : held_) lines += indent + "    " + field_name(*s) + " = 0;\n";
        out_.insert(c->first, lines + indent + "}\n");
    }
    out_.insert(at, declarations);
    held_.clear();
    clears_.clear();
}

void Generator::begin_body(const Block& b) {
    has_return_ = false;
    has_exit_ = false;
    return_points_.clear();
    for_each_statement(b, [&](Stmt& s) {
        if (s.kind == StmtKind::Return) has_return_ = true;
        if (s.kind == StmtKind::Exit && static_cast<ExitStmt&>(s).leaves == ExitStmt::Procedure)
            has_exit_ = true;
        if (s.kind == StmtKind::Gosub)
            return_points_.push_back(static_cast<GosubStmt&>(s).return_point);
        if (s.kind == StmtKind::OnJump && static_cast<OnJumpStmt&>(s).gosub)
            return_points_.push_back(static_cast<OnJumpStmt&>(s).return_point);
    });
    find_subroutine_copies(b);
}

// Every RETURN of the body comes here: one list, however many RETURNs and GOSUBs there are.
void Generator::write_return_dispatch() {
    line("return_dispatch:");
    line("switch (return_point) {");
    ++indent_;
    // The RETURN that ends a trap leaves the main program's entry made for it.
    if (trap_entries_) line("case program::TrapReturnPoint: return;");
    for (int p : return_points_)
        line("case " + std::to_string(p) + ": goto " + return_label(p) + ";");
    --indent_;
    line("}");
}

void Generator::write_routine() {
    blank_line();
    const bool external = !options_.routine_name.empty();
    const std::string routine_head =
        "[[noreturn]] void " + (external ? options_.routine_name : std::string("routine")) + "()";
    trap_entries_ = !program_.event_labels.empty();
    if (trap_entries_) {
        line("// The main program, entered at its start (label 0) and again for each event trap");
        line("// served, at the trap's label; an entry for a trap returns at the RETURN that ends");
        line("// it.");
        line("void main_program(int32_t trap_label) {");
    } else if (external) {
        line("}  // namespace");
        blank_line();
        line(routine_head + " {");
    } else {
        line(routine_head + " {");
    }
    ++indent_;
    procedure_ = nullptr;
    last_commented_line_ = 0;
    begin_body(program_.statements);
    if (trap_entries_) {
        line("[[maybe_unused]] const int32_t mark =");
        line("    trap_label == 0 ? program::routine_enter() : program::procedure_enter();");
        line("[[maybe_unused]] Variables& v = trap_label == 0 ? create_variables() : *variables;");
    } else {
        line("[[maybe_unused]] const int32_t mark = program::routine_enter();");
        // The record through a local reference: the compiler knows it stays where it is.
        line("[[maybe_unused]] Variables& v = create_variables();");
    }
    const size_t held_at = out_.size();
    // The C++ compiler's time grows with the locals times the routine's statements (its
    // jumps join every local's values): a long routine with many variables keeps them in the
    // record, as a trap's entry of the main program must.
    int statements = 0;
    for_each_statement(program_.statements, [&](Stmt&) { ++statements; });
    int holdable_count = 0;
    for (const auto& s : checked_.symbols)
        if (holdable(*s) && !listed(seen_by_procedures_, *s)) ++holdable_count;
    constexpr int64_t HeldBudget = 20000;  // held locals x statements
    in_routine_ = !trap_entries_ && int64_t(holdable_count) * statements <= HeldBudget;
    const bool dispatch = has_return_ && (!return_points_.empty() || trap_entries_);
    if (dispatch) line("int32_t return_point = 0;  // where return_dispatch goes");
    if (trap_entries_) {
        line("switch (trap_label) {");
        ++indent_;
        for (size_t k = 0; k < program_.event_labels.size(); ++k)
            line("case " + std::to_string(k + 1) + ": goto " +
                 jump_label(program_.event_labels[k]) + ";");
        --indent_;
        line("}");
        line("program::event_gosub_install(main_program);");
    }
    if (!checked_.data.empty())
        line("program::data_set(data_items, " + std::to_string(checked_.data.size()) + ");");
    if (traps_) line("int32_t resume_point = 0;  // where resume_dispatch goes");
    // The control record of each FOR: locals whose address nothing takes, so that the
    // compiler keeps a loop's counter, limit and step in registers across the calls of its
    // body. Above every label, so that any jump may cross them.
    for_each_statement(program_.statements, [&](Stmt& s) {
        if (s.kind != StmtKind::For) return;
        const auto& loop = static_cast<const ForStmt&>(s);
        const bool counted = counted_loop(loop);
        if (counted) counted_loops_.push_back(&loop);
        line(std::string(counted ? "program::CountedFor" : "program::ForControl") + " for_" +
             std::to_string(loop.id) + "{};");
    });
    write_constants();
    block(program_.statements);
    // The main program's lines after its last statement (comments) stand above its end.
    comment_source_line(Position{source_.line_count(), 1});
    // The end of the program is END, unless its last statement already is.
    const Block& top = program_.statements;
    const bool ends = !top.empty() && top.back()->kind == StmtKind::End;
    if (!ends) write_no_resume_check(top.empty() ? 1 : top.back()->line);
    if (dispatch || traps_) line("program_end:");
    if (dispatch || traps_ || !ends) line("process::end_program();");
    if (dispatch) {
        write_return_dispatch();
        line("goto program_end;  // not reached: each return point has its case");
    }
    if (traps_) write_error_trap_dispatch();
    --indent_;
    line("}");
    in_routine_ = false;
    counted_loops_.clear();
    write_held_variables(held_at);
    if (trap_entries_) {
        blank_line();
        if (external) {
            line("}  // namespace");
            blank_line();
        }
        line(routine_head + " {");
        line("    main_program(0);");
        line("    process::end_program();  // not reached: the main program ends in END");
        line("}");
    }
    trap_entries_ = false;
    if (!external) {
        blank_line();
        line("}  // namespace");
        blank_line();
        line("int main(int argc, char** argv) {");
        line("    program::translated_main(argc, argv, routine);");
        line("}");
    }
}

std::string Generator::run() {
    write_header();
    write_records();
    write_variables();
    write_locals_records();
    write_statics();
    write_data();
    write_create_variables();
    write_clear_variables();
    prepare_error_traps();
    line_owner_.assign(size_t(source_.line_count()) + 2, nullptr);
    for (const auto& p : program_.procedures)
        for (int l = p->at.line; l <= p->end_at.line && size_t(l) < line_owner_.size(); ++l)
            line_owner_[size_t(l)] = p.get();
    write_procedure_declarations();
    for (const auto& p : program_.procedures) write_procedure(*p);
    write_routine();
    return out_;
}

std::string generate(const SourceFile& source, const Program& program,
                     const CheckedProgram& checked, const GenerateOptions& options) {
    return Generator(source, program, checked, options).run();
}

}  // namespace basc
