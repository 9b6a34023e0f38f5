// Records: each TYPE becomes a C++ struct of its fields (a STRING * n field is a
// fixed-length string over n characters of its own) with two functions: record_start
// makes a record's fixed-length strings, record_copy is the record assignment `a = b`; and
// its layout, the run time's table through which arrays of records and GET/PUT reach the
// fields. The packed layout (LEN and each field's offset) is the checker's; the struct's
// comments show it.
#include "translator/cpp_text.h"
#include "translator/private/generator_state.h"

namespace basc {

namespace {

// The fields of a layout: a record inside counts as its own fields.
int32_t flat_field_count(const RecordType& r) {
    // Each nested record is replaced by its own leaf fields, recursively. A TYPE with an INTEGER,
    // a nested record of two numbers and a STRING * 4 counts 1 + 2 + 1 = 4, the same number of
    // rows write_layout_fields emits for it.
    int32_t n = 0;
    for (const RecordField& f : r.fields) n += f.record ? flat_field_count(*f.record) : 1;
    return n;
}

}  // namespace

std::string Generator::record_struct(const RecordType& r) const {
    return "Record_" + cpp_identifier(r.name);
}

// A nested record's member ends in "_rec" and any other member ends in its type's code. The same
// name is produced for the struct member, record_start, record_copy and the offsetof in the
// layout, so all four refer to the same member.
std::string Generator::record_field(const RecordField& f) const {
    return cpp_identifier(f.name) + "_" + (f.record ? "rec" : std::string(type_info(f.type).code));
}

std::string Generator::record_layout(const RecordType& r) const {
    return "layout_" + cpp_identifier(r.name);
}

// Adds up fixed_length over every leaf field, descending into nested records. The result is the
// third number written into the record's RecordLayout.
int32_t Generator::record_characters(const RecordType& r) {
    int32_t characters = 0;
    for (const RecordField& f : r.fields)
        characters += f.record ? record_characters(*f.record) : f.fixed_length;
    return characters;
}

// prefix builds the member path through nested records, such as "inner_rec.", so offsetof always
// measures from the outermost struct named by owner. packed accumulates the nested record's packed
// offset: a nested record at offset 10 whose field lies at offset 2 gives a packed offset of 12.
void Generator::write_layout_fields(const RecordType& r, const std::string& prefix, int32_t packed,
                                    const std::string& owner) {
    for (const RecordField& f : r.fields) {
        const std::string member = prefix + record_field(f);
        if (f.record) {
            write_layout_fields(*f.record, member + ".", packed + f.offset, owner);
            continue;
        }
        // Any type other than the four numeric ones is written as a fixed string row.
        const char* kind = f.type == Type::Integer  ? "Integer"
                           : f.type == Type::Long   ? "Long"
                           : f.type == Type::Single ? "Single"
                           : f.type == Type::Double ? "Double"
                                                    : "FixedString";
        // Each row holds the field kind, its offset in the C++ struct, its offset in the packed
        // bytes and its fixed_length.
        line("{values::FieldKind::" + std::string(kind) + ", int32_t(offsetof(" + owner + ", " +
             member + ")), " + std::to_string(packed + f.offset) + ", " +
             std::to_string(f.fixed_length) + "},");
    }
}

// For each checked record this writes, in order: the struct, record_start, the layout table with
// its RecordLayout, and record_copy. The code refers to a nested record's struct, record_start and
// record_copy by name, so C++ needs those emitted first; that depends on the order of
// checked_.records.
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
            // The byte span in the member comment uses the nested record's packed size, a string's
            // fixed length, or 2 for INTEGER, 8 for DOUBLE and 4 for the rest. An INTEGER at
            // offset 6 reads "bytes 6 to 7".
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
        // Only nested records and fixed strings need setting up. A record with neither gets an
        // empty body, which is why the function and its parameter carry [[maybe_unused]].
        line("[[maybe_unused]] void record_start([[maybe_unused]] " + name + "& r) {");
        ++indent_;
        for (const RecordField& f : r->fields) {
            if (f.record)
                line("record_start(r." + record_field(f) + ");");
            else if (f.type == Type::String)
                line("r." + record_field(f) + " = program::fixed_string_new(" +
                     std::to_string(f.fixed_length) + ");");
        }
        --indent_;
        line("}");
        blank_line();
        line("// Its layout: where each field lies in the struct and in the packed bytes.");
        line("const values::RecordFieldLayout " + record_layout(*r) + "_fields[] = {");
        ++indent_;
        write_layout_fields(*r, "", 0, name);
        --indent_;
        line("};");
        // The RecordLayout gives the struct's in-memory size, the packed LEN, the total
        // characters, the field rows and the number of rows, which is the flat count and not the
        // number of top-level fields.
        line("[[maybe_unused]] const values::RecordLayout " + record_layout(*r) + " = {sizeof(" +
             name + "), " + std::to_string(r->size) + ", " + std::to_string(record_characters(*r)) +
             ", " + record_layout(*r) + "_fields, " + std::to_string(flat_field_count(*r)) + "};");
        blank_line();
        // The copy goes field by field: nested records through their own record_copy, strings
        // through store_string and numbers through store. A struct copy would instead share the
        // strings' storage.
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
    // The target is produced first and then the value, with held_target told whether the value
    // contains a call, as in assign.
    emit("record_copy(" + held_target(*s.target, contains_call(*s.value)) + ", " +
         target(*s.value) + ");");
    end_statement(s.line);
}

}  // namespace basc
