// RANDOM and BINARY files: the record buffer with FIELD, LSET and RSET, GET and PUT of
// records, variables and bytes, and the byte images MKI$ .. CVD.
#include <algorithm>
#include <bit>
#include <cstring>
#include <string>
#include <vector>

#include "files/files.h"
#include "files/private/file_table.h"
#include "runtime/errors.h"
#include "values/string_ops.h"
#include "values/string_store.h"

namespace files {

namespace {

constexpr uint32_t RecordModes = bit(ModeRandom) | bit(ModeBinary);

// Where GET or PUT works: the byte offset, from a 1-based record or byte position, or the
// next one when none is given. Null after raising the error.
FileSlot* place(int32_t number, int32_t position, int32_t given, int64_t& offset, int32_t size) {
    // Finds the slot and the byte offset for GET or PUT. In RANDOM, the record is the given
    // position or last_record + 1, and offset = (record - 1) * record_length; for example, record
    // 3 of 128-byte records starts at byte 256. In BINARY, position 10 gives offset 9, and
    // `position` moves on by `size`. Either way, the slot's place is updated before any byte
    // moves, so it stands even if the read or write later fails.
    FileSlot* slot = slot_in_mode(number, RecordModes);
    if (slot == nullptr) return nullptr;
    // `given` is a flag. Without it, `position` is ignored and never checked.
    if (given && position < 1) {
        runtime::error_raise(BadRecordNumber);
        return nullptr;
    }
    if (slot->mode == ModeRandom) {
        // A variable larger than one record is error 59. GET and PUT of the whole buffer pass a
        // size of 0, so this check cannot fail for them.
        if (size > slot->record_length) {
            runtime::error_raise(BadRecordLength);
            return nullptr;
        }
        const int64_t record = given ? position : slot->last_record + 1;
        slot->last_record = record;
        offset = (record - 1) * int64_t(slot->record_length);
    } else {
        offset = given ? int64_t(position) - 1 : slot->position;
        slot->position = offset + size;
    }
    return slot;
}

// read_at gives the count read, or -1 after raising. Bytes it did not fill are zeroed. For
// example, a 128-byte read with 50 bytes left fills bytes 50 to 127 with zeros and sets past_end,
// which EOF reports.
bool read_into(FileSlot& slot, int64_t offset, uint8_t* bytes, size_t length) {
    const int64_t n = read_at(slot, offset, bytes, length);
    if (n < 0) return false;
    // Past the end of the file a record reads as zeros, and EOF turns true.
    std::fill(bytes + n, bytes + length, uint8_t(0));
    slot.past_end = size_t(n) < length;
    return true;
}

// LSET and RSET keep the variable's current length as the width and copy at most that many leading
// bytes of the value. With width 5, "AB" gives "AB   " or "   AB", and "ABCDEFG" gives "ABCDE"
// either way. A fixed-length string is overwritten in place; others get a new text through
// store_text.
void justify(values::BasicString* variable, values::BasicString* value, bool right) {
    if (error_pending()) return;
    const int32_t width = variable->length;
    std::string text(size_t(width), ' ');
    const int32_t n = std::min(width, value->length);
    if (n > 0) std::memcpy(text.data() + (right ? width - n : 0), value->text, size_t(n));
    if (variable->fixed_length) {
        std::memcpy(variable->text, text.data(), text.size());
    } else {
        store_text(variable, text);
    }
    // The variable and the record buffer hold separate copies of the text. This loop puts the new
    // text into every buffer the variable is fielded in, so a later PUT writes it.
    for (FileSlot& slot : file_table.slots)
        for (const FieldBinding& f : slot.fields)
            if (f.variable == variable)
                std::memcpy(slot.record.data() + f.offset, text.data(), size_t(f.width));
}

// The native bytes of `x`, as a temporary string. The static_assert below makes these the
// little-endian images. With an error pending, it returns a fresh string from string_new instead.
template <typename T>
values::BasicString* bytes_of(T x) {
    if (error_pending()) return values::string_new(0, 1);
    std::string text(sizeof x, '\0');
    std::memcpy(text.data(), &x, sizeof x);
    return temporary_string(text);
}

// Reads the first sizeof(T) bytes and ignores any after them. A shorter string raises 5 and gives
// zero; for example, CVI of a 1-byte string is an error, while CVI of a 4-byte string reads its
// first two bytes.
template <typename T>
T value_of(const values::BasicString* s) {
    T x{};
    if (error_pending()) return x;
    if (s->length < int32_t(sizeof x)) {
        runtime::error_raise(IllegalFunctionCall);
        return x;
    }
    std::memcpy(&x, s->text, sizeof x);
    return x;
}

}  // namespace

// Values are memcpy'd into and out of records as native bytes, so building on a big-endian target
// stops here.
static_assert(std::endian::native == std::endian::little,
              "record bytes are the little-endian images of the values");

// `fielding` is cleared before the error check, so the field_item calls after a failed FIELD do
// nothing.
void field_begin(int32_t number) {
    file_table.fielding = nullptr;
    file_table.field_offset = 0;
    if (error_pending()) return;
    file_table.fielding = slot_in_mode(number, bit(ModeRandom));
}

void field_item(int32_t width, values::BasicString* variable) {
    FileSlot* slot = file_table.fielding;
    if (error_pending() || slot == nullptr) return;
    if (width < 0 || width > 32767) {
        runtime::error_raise(IllegalFunctionCall);
        return;
    }
    // Fields fill the record from its start. With 128-byte records, items of 100 and 30 bytes need
    // 130 bytes, which is error 50.
    if (file_table.field_offset + width > slot->record_length) {
        runtime::error_raise(FieldOverflow);
        return;
    }
    // A variable fielded again (or on another file) takes its new place only.
    for (FileSlot& other : file_table.slots)
        std::erase_if(other.fields, [&](const FieldBinding& f) { return f.variable == variable; });
    slot->fields.push_back({variable, file_table.field_offset, width});
    // The variable starts as a copy of the buffer's bytes at its place, not as blanks.
    store_text(variable, std::string(reinterpret_cast<const char*>(slot->record.data()) +
                                         file_table.field_offset,
                                     size_t(width)));
    file_table.field_offset += width;
}

void lset(values::BasicString* variable, values::BasicString* value) {
    justify(variable, value, false);
}

void rset(values::BasicString* variable, values::BasicString* value) {
    justify(variable, value, true);
}

void get_record(int32_t number, int32_t position, int32_t given) {
    if (error_pending()) return;
    int64_t offset = 0;
    FileSlot* slot = open_slot(number);
    if (slot == nullptr) return;
    // place accepts BINARY too, so the RANDOM-only rule of GET and PUT of the buffer is checked
    // here first.
    if (slot->mode != ModeRandom) {
        runtime::error_raise(BadFileMode);
        return;
    }
    if (place(number, position, given, offset, 0) == nullptr) return;
    if (!read_into(*slot, offset, slot->record.data(), slot->record.size())) return;
    // After the read, each field variable receives a fresh copy of its slice of the buffer, zeros
    // included when the read went past the end.
    for (const FieldBinding& f : slot->fields)
        store_text(f.variable,
                   std::string(reinterpret_cast<const char*>(slot->record.data()) + f.offset,
                               size_t(f.width)));
}

void put_record(int32_t number, int32_t position, int32_t given) {
    if (error_pending()) return;
    FileSlot* slot = open_slot(number);
    if (slot == nullptr) return;
    if (slot->mode != ModeRandom) {
        runtime::error_raise(BadFileMode);
        return;
    }
    int64_t offset = 0;
    if (place(number, position, given, offset, 0) == nullptr) return;
    write_at(*slot, offset, slot->record.data(), slot->record.size());
}

// Reads into a scratch buffer and copies to `target` only when the read succeeds, so a failed read
// leaves the variable unchanged.
void get_bytes(int32_t number, int32_t position, int32_t given, void* target, int32_t size) {
    if (error_pending()) return;
    int64_t offset = 0;
    FileSlot* slot = place(number, position, given, offset, size);
    if (slot == nullptr) return;
    std::string bytes(size_t(size), '\0');
    if (read_into(*slot, offset, reinterpret_cast<uint8_t*>(bytes.data()), bytes.size()))
        std::memcpy(target, bytes.data(), bytes.size());
}

void put_bytes(int32_t number, int32_t position, int32_t given, const void* source, int32_t size) {
    if (error_pending()) return;
    int64_t offset = 0;
    FileSlot* slot = place(number, position, given, offset, size);
    if (slot == nullptr) return;
    // The record buffer itself stays untouched. For example, with 128-byte records, a PUT of an
    // INTEGER writes its 2 bytes followed by bytes 2 to 127 of the buffer.
    if (slot->mode == ModeRandom) {
        // The rest of the record is the record buffer's, as a PUT of the buffer would write.
        std::vector<uint8_t> record = slot->record;
        std::memcpy(record.data(), source, size_t(size));
        write_at(*slot, offset, record.data(), record.size());
    } else {
        write_at(*slot, offset, static_cast<const uint8_t*>(source), size_t(size));
    }
}

// A record of a TYPE moves as its packed bytes; what a failed GET read leaves it unchanged.
void get_bytes(int32_t number, int32_t position, int32_t given, void* record,
               const values::RecordLayout& layout) {
    if (error_pending()) return;
    std::vector<uint8_t> bytes(size_t(layout.packed_bytes));
    get_bytes(number, position, given, bytes.data(), int32_t(bytes.size()));
    if (!error_pending()) values::record_unpack(layout, record, bytes.data());
}

void put_bytes(int32_t number, int32_t position, int32_t given, const void* record,
               const values::RecordLayout& layout) {
    if (error_pending()) return;
    std::vector<uint8_t> bytes(size_t(layout.packed_bytes));
    // Packs the record into a scratch buffer of packed_bytes bytes and writes it like any other
    // byte image. In RANDOM, this is error 59 when it exceeds the record length.
    values::record_pack(layout, record, bytes.data());
    put_bytes(number, position, given, bytes.data(), int32_t(bytes.size()));
}

// A variable-length string in a RANDOM record is its 2-byte length and its text; in a
// BINARY file, as many bytes as the string holds now.
void get_string(int32_t number, int32_t position, int32_t given, values::BasicString* target) {
    if (error_pending()) return;
    FileSlot* slot = open_slot(number);
    if (slot == nullptr) return;
    // Only a variable-length string in RANDOM is counted. It then reads a whole record: a
    // little-endian length, then text. The length is clamped to the bytes left, so with 128-byte
    // records, 05 00 "HELLO..." gives "HELLO", and a length of 300 gives 126 bytes.
    const bool counted = slot->mode == ModeRandom && !target->fixed_length;
    std::string record(size_t(counted ? slot->record_length : target->length), '\0');
    int64_t offset = 0;
    if (place(number, position, given, offset, int32_t(record.size())) == nullptr) return;
    if (!read_into(*slot, offset, reinterpret_cast<uint8_t*>(record.data()), record.size())) return;
    std::string text = record;
    if (counted) {
        const size_t length =
            std::min(size_t(uint8_t(record[0]) | uint8_t(record[1]) << 8), record.size() - 2);
        text = record.substr(2, length);
    }
    // A fixed-length target takes exactly its own length of bytes in place; a RANDOM fixed-length
    // string carries no count.
    if (target->fixed_length) {
        std::memcpy(target->text, text.data(), size_t(target->length));
    } else {
        store_text(target, text);
    }
}

void put_string(int32_t number, int32_t position, int32_t given,
                const values::BasicString* source) {
    if (error_pending()) return;
    FileSlot* slot = open_slot(number);
    if (slot == nullptr) return;
    std::string bytes = text_of(source);
    // The high byte goes in first and the low byte in front of it, so the prefix is little-endian:
    // a length of 5 becomes 05 00. Together with the text, it must fit the record, or place raises
    // 59.
    if (slot->mode == ModeRandom && !source->fixed_length) {
        const uint16_t length = uint16_t(bytes.size());
        bytes.insert(0, 1, char(length >> 8));
        bytes.insert(0, 1, char(length & 0xFF));
    }
    put_bytes(number, position, given, bytes.data(), int32_t(bytes.size()));
}

// MKI$, MKL$, MKS$ and MKD$ give strings of 2, 4, 4 and 8 bytes. CVI, CVL, CVS and CVD read the
// same images back.
values::BasicString* mki(int16_t x) {
    return bytes_of(x);
}
values::BasicString* mkl(int32_t x) {
    return bytes_of(x);
}
values::BasicString* mks(float x) {
    return bytes_of(x);
}
values::BasicString* mkd(double x) {
    return bytes_of(x);
}
int16_t cvi(const values::BasicString* s) {
    return value_of<int16_t>(s);
}
int32_t cvl(const values::BasicString* s) {
    return value_of<int32_t>(s);
}
float cvs(const values::BasicString* s) {
    return value_of<float>(s);
}
double cvd(const values::BasicString* s) {
    return value_of<double>(s);
}

}  // namespace files
