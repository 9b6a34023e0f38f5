// Records through their layout: making, clearing and copying elements, and the packed bytes.
#include "values/record_layout.h"

#include <bit>
#include <cstring>

#include "values/basic_string.h"
#include "values/string_store.h"

namespace values {

namespace {

// Moves record values between a translated program's C++ struct and other forms, guided by a flat
// RecordLayout. Numeric fields are copied byte for byte at their width, while a fixed-length
// string field is a BasicString pointer stored at its struct offset, with its characters in a
// separate buffer. record_start_over must run first on a zeroed record to create those
// descriptors, since clear, copy, pack and unpack write characters through them, and
// record_release frees them at the end. Packing uses packed_offset, struct access uses
// struct_offset.
static_assert(std::endian::native == std::endian::little,
              "packed records are the little-endian images of the values");

// The byte width of a numeric field. FixedString gives 0 because a string's size is its field's
// length, and every caller handles strings separately.
int32_t number_bytes(FieldKind kind) {
    switch (kind) {
        case FieldKind::Integer:
            return 2;
        case FieldKind::Long:
        case FieldKind::Single:
            return 4;
        case FieldKind::Double:
            return 8;
        case FieldKind::FixedString:
            return 0;
    }
    // Reached only for a value outside the enum; a width of 0 makes the memset or memcpy move
    // nothing.
    return 0;
}

uint8_t* at(void* record, const RecordFieldLayout& f) {
    return static_cast<uint8_t*>(record) + f.struct_offset;
}

const uint8_t* at(const void* record, const RecordFieldLayout& f) {
    return static_cast<const uint8_t*>(record) + f.struct_offset;
}

// The struct holds a descriptor pointer at struct_offset; memcpy reads it without relying on the
// offset's alignment.
BasicString* string_field(const void* record, const RecordFieldLayout& f) {
    BasicString* s;
    std::memcpy(&s, at(record, f), sizeof s);
    return s;
}

}  // namespace

// Each string field takes the next slice of `characters` in field order: STRING * 3 then STRING *
// 5 take bytes 0 to 2 and 3 to 7. The buffer must therefore hold layout.characters bytes, and it
// is blanked before descriptors are laid over it.
void record_start_over(const RecordLayout& layout, void* record, uint8_t* characters) {
    if (layout.characters > 0) std::memset(characters, ' ', size_t(layout.characters));
    for (int32_t k = 0; k < layout.field_count; ++k) {
        const RecordFieldLayout& f = layout.fields[k];
        if (f.kind != FieldKind::FixedString) continue;
        BasicString* s = string_over_buffer(characters, f.length, 0);
        std::memcpy(at(record, f), &s, sizeof s);
        characters += f.length;
    }
}

// Only the descriptors are freed; the characters buffer stays with whoever passed it to
// record_start_over.
void record_release(const RecordLayout& layout, void* record) {
    for (int32_t k = 0; k < layout.field_count; ++k)
        if (layout.fields[k].kind == FieldKind::FixedString)
            string_free(string_field(record, layout.fields[k]));
}

// Strings are blanked through their descriptors, so this needs a record that record_start_over has
// prepared.
void record_clear(const RecordLayout& layout, void* record) {
    for (int32_t k = 0; k < layout.field_count; ++k) {
        const RecordFieldLayout& f = layout.fields[k];
        if (f.kind == FieldKind::FixedString)
            std::memset(string_field(record, f)->text, ' ', size_t(f.length));
        else
            std::memset(at(record, f), 0, size_t(number_bytes(f.kind)));
    }
}

// Strings copy exactly f.length characters from text to text, so each record keeps its own
// descriptors; both records must share this layout.
void record_copy_fields(const RecordLayout& layout, void* to, const void* from) {
    for (int32_t k = 0; k < layout.field_count; ++k) {
        const RecordFieldLayout& f = layout.fields[k];
        if (f.kind == FieldKind::FixedString)
            std::memcpy(string_field(to, f)->text, string_field(from, f)->text, size_t(f.length));
        else
            std::memcpy(at(to, f), at(from, f), size_t(number_bytes(f.kind)));
    }
}

// `bytes` must hold packed_bytes; with an INTEGER at packed offset 0 and a STRING * 3 at 2, the
// record packs into 5 bytes with no gap.
void record_pack(const RecordLayout& layout, const void* record, uint8_t* bytes) {
    for (int32_t k = 0; k < layout.field_count; ++k) {
        const RecordFieldLayout& f = layout.fields[k];
        if (f.kind == FieldKind::FixedString)
            std::memcpy(bytes + f.packed_offset, string_field(record, f)->text, size_t(f.length));
        else
            std::memcpy(bytes + f.packed_offset, at(record, f), size_t(number_bytes(f.kind)));
    }
}

// The reverse of record_pack: numeric images are copied back unchanged, with no conversion or
// range check.
void record_unpack(const RecordLayout& layout, void* record, const uint8_t* bytes) {
    for (int32_t k = 0; k < layout.field_count; ++k) {
        const RecordFieldLayout& f = layout.fields[k];
        if (f.kind == FieldKind::FixedString)
            std::memcpy(string_field(record, f)->text, bytes + f.packed_offset, size_t(f.length));
        else
            std::memcpy(at(record, f), bytes + f.packed_offset, size_t(number_bytes(f.kind)));
    }
}

}  // namespace values
