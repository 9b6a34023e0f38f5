// The layout of a record of a TYPE as data: where each field lies in the translated
// program's C++ struct and in the packed bytes a file holds. Arrays of records make, clear
// and copy their elements through it; GET and PUT move the packed bytes.
#pragma once

#include <cstdint>

namespace values {

enum class FieldKind : int32_t { Integer, Long, Single, Double, FixedString };

// One field of the five kinds; a field that is itself a record stands as its own fields,
// so a layout is flat.
struct RecordFieldLayout {
    FieldKind kind;
    int32_t struct_offset;  // bytes from the start of the C++ struct (offsetof)
    int32_t packed_offset;  // bytes from the start of the packed record
    int32_t length;         // FixedString: its characters; else 0
};

struct RecordLayout {
    int32_t struct_bytes;  // sizeof the C++ struct
    int32_t packed_bytes;  // LEN of the record
    int32_t characters;    // the characters of all its fixed-length strings
    const RecordFieldLayout* fields;
    int32_t field_count;
};

// Fixed-length strings over `characters` (blanks, `layout.characters` of them) for a
// zeroed record; the descriptors go with record_release.
void record_start_over(const RecordLayout& layout, void* record, uint8_t* characters);
void record_release(const RecordLayout& layout, void* record);
// Numbers 0, strings blanks.
void record_clear(const RecordLayout& layout, void* record);
// Every field's value from `from` (the strings' characters; each record keeps its own).
void record_copy_fields(const RecordLayout& layout, void* to, const void* from);

// The packed bytes: INTEGER 2, LONG 4, SINGLE 4, DOUBLE 8 little-endian IEEE images and
// STRING * n its n characters, in field order without padding.
void record_pack(const RecordLayout& layout, const void* record, uint8_t* bytes);
void record_unpack(const RecordLayout& layout, void* record, const uint8_t* bytes);

}  // namespace values
