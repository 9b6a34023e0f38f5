// Records: each TYPE becomes a C++ struct of its fields (a STRING * n field is a
// fixed-length string over n characters of its own) with its functions: record_start
// makes a record's fixed-length strings (a procedure's local record with characters it
// gives back, record_release), record_copy is the record assignment `a = b`.
// The packed layout (LEN and each field's offset) is the checker's; the struct's comments
// show it.
#include "translator/cpp_text.h"
#include "translator/private/generator_state.h"

namespace basc {

std::string Generator::record_struct(const RecordType& r) const {
    return "Record_" + cpp_identifier(r.name);
}

std::string Generator::record_field(const RecordField& f) const {
    return cpp_identifier(f.name) + "_" + (f.record ? "rec" : std::string(type_info(f.type).code));
}

void Generator::write_records() {
    for (const auto& r : checked_.records) {
        const std::string name = record_struct(*r);
        blank_line();
        line("// TYPE " + r->name + ": " + std::to_string(r->size) + " bytes packed (LEN).");
        line("struct " + name + " {");
        ++indent_;
        for (const RecordField& f : r->fields) {
            const std::string basic = f.record ? f.record->name
                                      : f.fixed_length > 0
                                          ? "STRING * " + std::to_string(f.fixed_length)
                                          : std::string(type_name(f.type));
            const int32_t size = f.record             ? f.record->size
                                 : f.fixed_length > 0 ? f.fixed_length
                                                      : int32_t(f.type == Type::Integer  ? 2
                                                                : f.type == Type::Double ? 8
                                                                                         : 4);
            line((f.record ? record_struct(*f.record) : cpp_type(f.type)) + " " + record_field(f) +
                 ";  // " + f.name + " AS " + basic + ", bytes " + std::to_string(f.offset) +
                 " to " + std::to_string(f.offset + size - 1));
        }
        --indent_;
        line("};");
        blank_line();
        line("[[maybe_unused]] void record_start([[maybe_unused]] " + name +
             "& r, [[maybe_unused]] program::FixedStringMaker make = program::fixed_string_new) "
             "{");
        ++indent_;
        for (const RecordField& f : r->fields) {
            if (f.record)
                line("record_start(r." + record_field(f) + ", make);");
            else if (f.type == Type::String)
                line("r." + record_field(f) + " = make(" + std::to_string(f.fixed_length) + ");");
        }
        --indent_;
        line("}");
        blank_line();
        line("[[maybe_unused]] void record_release([[maybe_unused]] " + name + "& r) {");
        ++indent_;
        for (const RecordField& f : r->fields) {
            if (f.record)
                line("record_release(r." + record_field(f) + ");");
            else if (f.type == Type::String)
                line("program::fixed_string_local_free(r." + record_field(f) + ");");
        }
        --indent_;
        line("}");
        blank_line();
        line("[[maybe_unused]] void record_copy(" + name + "& to, const " + name + "& from) {");
        ++indent_;
        for (const RecordField& f : r->fields) {
            const std::string field = record_field(f);
            if (f.record)
                line("record_copy(to." + field + ", from." + field + ");");
            else if (f.type == Type::String)
                line("values::store_string(to." + field + ", from." + field + ");");
            else
                line("values::store(to." + field + ", from." + field + ");");
        }
        --indent_;
        line("}");
    }
}

void Generator::record_assign(const AssignStmt& s) {
    line("record_copy(" + place(*s.target->symbol) + ", " + place(*s.value->symbol) + ");");
    end_statement(s.line);
}

}  // namespace basc
