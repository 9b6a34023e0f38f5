// DATA, READ and RESTORE. The translator gathers every DATA item of the program, in source
// order, into one table of texts; READ converts the next item to the target's type.
#pragma once

#include <cstdint>
#include <string>

#include "values/basic_string.h"

namespace program {

// One DATA item as written: unquoted items are trimmed of surrounding blanks.
struct DataItem {
    const char* text;
    int32_t length;
    uint8_t quoted;  // a quoted item is only ever a string
};

// Program thread only.
struct DataState {
    const DataItem* items;
    int32_t count;
    int32_t next;  // index of the item the next READ takes
};

extern DataState data_state;

// No items (routine entry and tests).
void data_reset();
// The program's items; READ starts at the first.
void data_set(const DataItem* items, int32_t count);
// RESTORE: the next READ takes item `index` (the first item at or after the label).
void data_restore(int32_t index);

// READ into a target of each type. Error 4 (Out of DATA) after the last item; error 2
// (Syntax error) for an item that is not a number read into a numeric target; error 6
// when the number does not fit the target. Nothing is stored while an error is pending.
void read_data(int16_t& target);
void read_data(int32_t& target);
void read_data(float& target);
void read_data(double& target);
void read_data(values::BasicString* target);

// The value of a DATA item read as a number: decimal (sign, digits, point, exponent E or
// D, a type suffix), &H hexadecimal or &O octal (16-bit two's complement up to &HFFFF).
// False when the text is not a number. `text` is the item as written.
struct DataNumber {
    long double value;
    std::string decimal;  // the decimal text with D as E, for a conversion without double rounding
    bool is_decimal;
};
bool data_number(const DataItem& item, DataNumber& out);

}  // namespace program
