// Procedures: each SUB and FUNCTION is a C++ function of its own with its locals in a
// record of their own, made on every call; parameters are C++ references to the caller's
// variables, or to copies made for the call.
#include <algorithm>

#include "translator/cpp_text.h"
#include "translator/private/generator_state.h"

namespace basc {

namespace {

// The checks run in this order, so an array of records is passed as a BasicArray pointer, not as a
// record reference. Every other parameter is a pointer or reference, so the procedure reads and
// writes the caller's storage or a copy made for the call.
std::string param_cpp_type(const Symbol& s, const Generator& g) {
    if (s.kind == Symbol::Kind::Array) return "program::BasicArray*";
    if (s.record) return g.record_struct(*s.record) + "&";
    // A string is its descriptor: the caller's own, or a copy made for the call.
    if (s.type == Type::String) return "values::BasicString*";
    return g.cpp_type(s.type) + "&";
}

}  // namespace

// A FUNCTION's name loses its type suffix and gains its result type's code. So "Area" and "Area"
// with a suffix, both of the same result type, give the same C++ name.
std::string Generator::procedure_name(const ProcedureStmt& p) const {
    if (!p.head.is_function) return "sub_" + cpp_identifier(p.head.name);
    const std::string& name = p.head.name;
    const bool suffixed = type_of_suffix(name.back()) != Type::None;
    return "fn_" + cpp_identifier(suffixed ? name.substr(0, name.size() - 1) : name) + "_" +
           std::string(type_info(p.head.result).code);
}

// Parameters appear in declaration order. Each is named by place(), which for a Parameter symbol
// is "p_" followed by its field name.
std::string Generator::procedure_signature(const ProcedureStmt& p) const {
    std::string params;
    for (const ParamDecl& param : p.head.params) {
        if (!params.empty()) params += ", ";
        params += param_cpp_type(*param.symbol, *this) + " " + place(*param.symbol);
    }
    const std::string result = p.head.is_function ? cpp_type(p.head.result) : "void";
    return result + " " + procedure_name(p) + "(" + params + ")";
}

// Only Local symbols get a field. A local array is a BasicArray held in the record itself, which
// is why place() writes "&l." for it.
void Generator::write_locals_records() {
    for (const auto& p : program_.procedures) {
        blank_line();
        line("// The locals of " + cpp_comment_text(p->head.name) + ", new on every call.");
        line("struct Locals_" + procedure_name(*p) + " {");
        ++indent_;
        for (const auto& s : p->symbols) {
            if (s->storage != Symbol::Storage::Local) continue;
            line(storage_type(*s, "program::BasicArray") + " " + field_name(*s) + ";");
            // A local record's fixed-length strings keep their characters beside it.
            if (s->kind != Symbol::Kind::Array && s->record)
                line("uint8_t " + field_name(*s) + "_characters[" +
                     std::to_string(std::max(record_characters(*s->record), 1)) + "];");
        }
        --indent_;
        line("};");
    }
}

void Generator::write_procedure_declarations() {
    // With no procedures, nothing is written.
    if (program_.procedures.empty()) return;
    blank_line();
    line("// The program's procedures, which may call each other in any order.");
    // These declarations come before any body, so a body may call a procedure written after it.
    for (const auto& p : program_.procedures) line(procedure_signature(*p) + ";");
}

void Generator::write_procedure(const ProcedureStmt& p) {
    // procedure_ is set first because place() and comment_source_line() both read it.
    procedure_ = &p;
    // Starting one line before the head means the head's own source line is written as a comment
    // just below.
    last_commented_line_ = p.at.line - 1;
    // begin_body resets the RETURN and return-point state for this body and finds its
    // GOSUB-in-place copies.
    begin_body(p.body);
    blank_line();
    comment_source_line(p.at);
    line(procedure_signature(p) + " {");
    ++indent_;
    line("[[maybe_unused]] const int32_t mark = program::procedure_enter();");
    line("[[maybe_unused]] Variables& v = *variables;");
    // The record is value-initialized with {}. The loop below then sets up arrays, records and
    // strings, which need more than zeroing.
    line("[[maybe_unused]] Locals_" + procedure_name(p) + " l{};");
    for (const auto& s : p.symbols) {
        if (s->storage != Symbol::Storage::Local) continue;
        if (s->kind == Symbol::Kind::Array)
            line("program::array_init(l." + field_name(*s) + ", " + array_arguments(*s) + ");");
        else if (s->record)
            line("values::record_start_over(" + record_layout(*s->record) + ", &l." +
                 field_name(*s) + ", l." + field_name(*s) + "_characters);");
        else if (s->type == Type::String)
            line("l." + field_name(*s) +
                 (s->fixed_length > 0
                      ? " = program::fixed_string_new(" + std::to_string(s->fixed_length) + ");"
                      : " = values::string_new(0, program::Permanent);"));
    }
    write_block_controls(p.body);
    // The dispatch switch is written only when the body has a RETURN and at least one GOSUB
    // supplies a return point.
    const bool dispatch = has_return_ && !return_points_.empty();
    if (dispatch) line("int32_t return_point = 0;  // where return_dispatch goes");
    block(p.body);
    if (dispatch) {
        // This jump skips the dispatch switch, so running off the end of the body never enters it.
        line("goto procedure_end;");
        write_return_dispatch();
    }
    comment_source_line(p.end_at);
    line("procedure_end:;");
    std::string result;
    // A string result is taken here, before the loop below frees the local strings.
    if (p.result) {
        result = place(*p.result);
        if (p.head.result == Type::String) {
            line("values::BasicString* const result = program::string_result(" + result + ");");
            result = "result";
        }
    }
    // Release mirrors the set-up loop: the same Local symbols, split by the same kinds.
    for (const auto& s : p.symbols) {
        if (s->storage != Symbol::Storage::Local) continue;
        if (s->kind == Symbol::Kind::Array)
            line("program::array_release(l." + field_name(*s) + ");");
        else if (s->record)
            line("values::record_release(" + record_layout(*s->record) + ", &l." + field_name(*s) +
                 ");");
        else if (s->type == Type::String)
            line("values::string_free(l." + field_name(*s) + ");");
    }
    // Only string SELECT subjects own storage. FOR records need no release.
    release_block_controls(p.body);
    if (p.result) line("return " + result + ";");
    --indent_;
    line("}");
    // Clearing procedure_ lets place() and comment_source_line() treat what follows as the main
    // routine.
    procedure_ = nullptr;
}

// A procedure's FOR records and SELECT CASE values are its own, as its locals are: a
// recursive call has its own loops.
void Generator::write_block_controls(const Block& b) {
    // Each FOR and SELECT is named by its id, so every nested one gets its own variable. They are
    // declared at the top of the body, before any label.
    for_each_statement(b, [&](Stmt& s) {
        if (s.kind == StmtKind::For)
            line("program::ForControl for_" + std::to_string(static_cast<const ForStmt&>(s).id) +
                 ";");
        if (s.kind != StmtKind::Select) return;
        const auto& x = static_cast<const SelectStmt&>(s);
        const std::string name = "select_" + std::to_string(x.id);
        if (x.subject->type == Type::String)
            line("values::BasicString* const " + name +
                 " = values::string_new(0, program::Permanent);");
        else
            line(cpp_type(x.subject->type) + " " + name + ";");
    });
}

// This frees only the string subjects that write_block_controls allocated.
void Generator::release_block_controls(const Block& b) {
    for_each_statement(b, [&](Stmt& s) {
        if (s.kind != StmtKind::Select) return;
        const auto& x = static_cast<const SelectStmt&>(s);
        if (x.subject->type == Type::String)
            line("values::string_free(select_" + std::to_string(x.id) + ");");
    });
}

// The arguments in the order written: a variable or element by reference (an element
// found before later arguments call anything), anything else as a copy for the call.
std::string Generator::call_code(const ProcedureStmt& p, const std::vector<ExprPtr>& args) {
    std::string codes;
    // Example: in P(A(I), F(X)), later_call is true for A(I) because F(X) calls something, and
    // false for F(X) itself.
    for (size_t k = 0; k < args.size(); ++k) {
        const Expr& arg = *args[k];
        bool later_call = false;
        for (size_t j = k + 1; j < args.size(); ++j)
            later_call = later_call || contains_call(*args[j]);
        std::string code;
        const Type want = p.head.param_types[k];
        // An array parameter takes the symbol's place directly, which is a pointer.
        if (p.head.params[k].is_array) {
            code = place(*arg.symbol);
        } else if (p.head.param_records[k] || (!p.is_def_fn && passed_by_reference(arg))) {
            code = held_target(arg, later_call);
        } else if (want == Type::String) {
            code = "program::StringCopy(" + before_calls(arg, later_call).code + ").get()";
            uses_temps_ = true;
        } else {
            const Value v = before_calls(arg, later_call);
            // Any other value is converted to the parameter's type and wrapped in by_value.
            code = "program::by_value(" + cpp_type(want) + "(" + convert(v, want) + "))";
        }
        codes += (codes.empty() ? "" : ", ") + code;
    }
    return procedure_name(p) + "(" + codes + ")";
}

void Generator::call_statement(const CallStmt& s) {
    // The call is emitted as a statement, then the statement ends with the test for its source
    // line.
    emit(call_code(*s.procedure, s.args) + ";");
    end_statement(s.line);
}

}  // namespace basc
