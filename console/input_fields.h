// INPUT's line checking as pure functions: cutting the typed line into fields, the
// notation prefixes &H and &O, and the per-type rules that say whether a field is
// acceptable so far and which value it stores.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace console {

// Type codes of INPUT targets. Bits 0-8 hold the size of a numeric value in bits
// (256 for the extended type).
inline constexpr uint32_t InputSizeMask = 0x1FF;
inline constexpr uint32_t InputLineInput = 1u << 9;  // with InputString on the first target
inline constexpr uint32_t InputNoStore = 1u << 24;   // neither cleared nor stored
inline constexpr uint32_t InputUnsigned = 1u << 28;
inline constexpr uint32_t InputFloat = 1u << 29;
inline constexpr uint32_t InputString = 1u << 30;
// The code the first target gets for LINE INPUT: commas and quotes are plain characters.
inline constexpr uint32_t InputLineMode = 0xFFFFFE00;

inline constexpr uint32_t InputInteger = 16;
inline constexpr uint32_t InputLong = 32;
inline constexpr uint32_t InputInteger64 = 64;
inline constexpr uint32_t InputSingle = InputFloat | 32;
inline constexpr uint32_t InputDouble = InputFloat | 64;
inline constexpr uint32_t InputExtended = InputFloat | 256;

// Longest line INPUT lets the user type.
inline constexpr int32_t InputLineLimit = 255;

// Notation of a numeric field: 0 decimal, 1 hexadecimal (&H, or a lone &), 2 octal (&O).
// A prefix with a bad second character, a wrong digit or too many digits reads as decimal
// with value 0, so the field then fails the decimal rules.
struct RadixPrefix {
    int32_t notation;
    uint64_t value;
};
RadixPrefix parse_radix_prefix(std::string_view field);

// The typed line cut at commas. Quotes that open a field are not part of it.
struct FieldSplit {
    bool valid;
    std::vector<std::string> fields;  // at least one; the last is the one being typed
};
// `count` is the number of variables: a comma that would start field count + 1 makes the
// line invalid. In line mode commas and quotes are ordinary characters.
FieldSplit split_fields(std::string_view line, int32_t count, bool line_mode);

// Whether a field is acceptable so far for a target, and what it stores.
struct FieldValue {
    enum class Kind : uint8_t { Text, Integer, Single, Double, Extended };
    bool valid = false;
    Kind kind = Kind::Text;
    uint64_t integer = 0;  // two's complement pattern; the target keeps its low size/8 bytes
    float single = 0;
    double dbl = 0;
    long double extended = 0;
};
// `type` is the target's type code; `fixed_length` the length of a fixed-length string
// target, -1 for any other target.
FieldValue validate_field(std::string_view field, uint32_t type, int32_t fixed_length);

// Bytes of numeric storage INPUT clears and writes for a type code.
size_t numeric_storage_bytes(uint32_t type);

// Writes a valid numeric value into the target's storage (not for strings).
void store_number(void* target, uint32_t type, const FieldValue& value);

}  // namespace console
