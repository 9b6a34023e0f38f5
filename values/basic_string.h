// BasicString: the descriptor of every BASIC string value, owned by the string store.
#pragma once

#include <cstdint>

namespace values {

struct BasicString {
    uint8_t* text;  // first character; not NUL-terminated
    int32_t length;
    uint8_t in_segment;      // the text lives in the string segment of low memory
    uint8_t* segment_entry;  // 4-byte entry (16-bit length, 16-bit offset) in the segment; null if none
    uint16_t segment_entry_offset;
    int32_t area_index;      // index in the heap list or the segment list
    uint8_t temporary;       // on the temporary list
    int32_t temp_slot;       // index in the temporary list; 0 = none
    uint8_t fixed_length;    // over storage the store does not own
    uint8_t literal;         // text of a literal: never written, moved or freed
    void* file_binding;      // FIELD binding; never set in this program
};

// The two permanent strings start-up makes in the string segment: "" and " ".
extern BasicString* blank_string;
extern BasicString* space_string;

}  // namespace values
