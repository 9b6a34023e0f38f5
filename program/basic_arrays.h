// The arrays of translated programs: up to eight dimensions of INTEGER, LONG, SINGLE,
// DOUBLE, STRING or record elements, dimensioned by DIM or REDIM (or on first use, for
// arrays the program never dimensions), every element reached through checked subscripts.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "program/arrays.h"
#include "values/basic_string.h"
#include "values/clock.h"
#include "values/record_layout.h"

namespace program {

inline constexpr int32_t ArrayMaxDimensions = 8;

enum class ElementKind : int32_t { Integer, Long, Single, Double, String, Record };

// A static array keeps its storage for the run once made: ERASE clears it and REDIM refuses
// it. A dynamic one is made by each DIM or REDIM and freed by ERASE.
enum ArrayClass : int32_t { StaticArray = 0, DynamicArray = 1 };

// REDIM starts the elements anew, or keeps those whose subscripts remain in range.
enum RedimMode : int32_t { RedimClear = 0, RedimPreserve = 1 };

// The descriptor lives in the program data block and keeps its address for the whole run;
// the elements are allocated by DIM and released by ERASE.
struct BasicArray {
    ArrayDescriptor descriptor;  // data, flags, the last dimension, the memory lock
    // The other dimensions, the last but one first (so the dimensions run last to first).
    ArrayDimension other_dimensions[ArrayMaxDimensions - 1];
    int32_t dimensions;  // 0 while the array has no storage
    ElementKind kind;
    int32_t fixed_length;  // characters of each element of a STRING * n array, else 0
    // Lower bound and dimension count of an array the program never dimensions; it gets
    // implicit_lower to 10 in each dimension on first use. -1 for arrays that DIM makes.
    int32_t implicit_lower;
    int32_t implicit_dimensions;
    // Storage of the characters of a fixed-length string array's elements, or of its
    // records' fixed-length strings.
    uint8_t* characters;
    ArrayClass array_class;
    const values::RecordLayout* record;  // Record elements: their layout
};

// A new array without storage, in the program data block.
BasicArray* array_new(ElementKind kind, int32_t fixed_length, int32_t implicit_lower,
                      int32_t implicit_dimensions, ArrayClass array_class = StaticArray,
                      const values::RecordLayout* record = nullptr);

// DIM: `bounds` holds lower and upper bound of each dimension, the first dimension first.
// Error 10 (Duplicate definition) when the array has storage, 9 when an upper bound is
// below its lower bound, 7 when the elements do not fit in memory.
void array_dim(BasicArray* array, std::initializer_list<int32_t> bounds);

// REDIM of a dynamic array: new bounds (the number of dimensions is the translator's
// check), the elements anew or, with RedimPreserve, those in range of both the old and the
// new bounds kept. Error 9 for a static array (one with storage or made on first use, and
// its storage unchanged), else as DIM.
void array_redim(BasicArray* array, std::initializer_list<int32_t> bounds, RedimMode mode);

// ERASE: a dynamic array's storage goes (strings freed) and DIM or REDIM may make it again;
// error 5 when it has none. A static array's elements become 0 or blanks.
void array_erase(BasicArray* array);

// The storage goes whatever the array's class, with no error (a procedure's local array at
// the procedure's end, also while an error is pending).
void array_free(BasicArray* array);

// LBOUND and UBOUND of dimension `dimension` (1 = the first). Error 9 when the array has no
// storage or no such dimension (0 is returned then).
int32_t array_lower_bound(BasicArray* array, int32_t dimension);
int32_t array_upper_bound(BasicArray* array, int32_t dimension);

// The record of dimension k (0 = the first).
inline ArrayDimension& dimension_record(BasicArray* array, int32_t k) {
    const int32_t last = array->dimensions - 1;
    return k == last ? array->descriptor.dimension : array->other_dimensions[last - 1 - k];
}

// Gives an array made on first use its storage; false (error 9) for an array that has
// none and is not made that way.
bool array_ensure_storage(BasicArray* array);

// What an element access gives while it fails: a harmless slot whose contents nobody
// stores into (a pending error skips every store). Strings read as "".
template <typename T>
T& element_placeholder() {
    static T placeholder;
    placeholder = T{};
    return placeholder;
}
template <>
values::BasicString*& element_placeholder<values::BasicString*>();
// The same for an array of records: zeros, its fixed-length strings blanks, made once for
// each layout.
void* record_placeholder(const values::RecordLayout& layout);

// An array index from a SINGLE or DOUBLE value: the nearest integer, ties to even,
// reduced to 32 bits. A whole index in range, the usual case, needs no rounding call; a
// SINGLE or DOUBLE variable is tested in its own type, without the x87 unit (the bounds are
// powers of two, exact in every type, so a whole value below 2^31 converts exactly).
inline int32_t subscript(long double index) {
    if (index >= INT32_MIN && index <= INT32_MAX && index == (long double)int32_t(index))
        return int32_t(index);
    return int32_t(values::round_extended_to_int64(index));
}
inline int32_t subscript(double index) {
    if (index >= -2147483648.0 && index < 2147483648.0 && index == double(int32_t(index)))
        return int32_t(index);
    return int32_t(values::round_extended_to_int64(index));
}
inline int32_t subscript(float index) {
    if (index >= -2147483648.0f && index < 2147483648.0f && index == float(int32_t(index)))
        return int32_t(index);
    return int32_t(values::round_extended_to_int64(index));
}

// The element at `indices` (one per dimension; the translator checks their number). Each
// index is checked against its dimension: error 9 outside it, and element 0 of that
// dimension is used instead.
template <typename T>
inline T& element(BasicArray* array, std::initializer_list<int32_t> indices) {
    if (array->dimensions == 0 && !array_ensure_storage(array))
        return array->record ? *static_cast<T*>(record_placeholder(*array->record))
                             : element_placeholder<T>();
    int32_t k = 0;
    int64_t offset = 0;
    for (int32_t index : indices) {
        const ArrayDimension& d = dimension_record(array, k++);
        int32_t i = index - d.lower_bound;
        // The check inline, its error out of line: element access is the inner loop of
        // every array algorithm.
        if (uint32_t(i) >= uint32_t(d.count)) i = array_index_check(i, d.count);
        offset += int64_t(i) * d.multiplier;
    }
    return static_cast<T*>(array->descriptor.data)[offset];
}

// The element of a one-dimensional array, as above. Its only dimension is the descriptor's
// own, with multiplier 1, so an index in range costs one unsigned compare; anything else
// (no storage yet, an index out of range, an array of more dimensions passed to a
// procedure's parameter) takes the general path and its errors.
template <typename T>
inline T& element(BasicArray* array, int32_t index) {
    const ArrayDimension& d = array->descriptor.dimension;
    const uint32_t i = uint32_t(index) - uint32_t(d.lower_bound);
    if (array->dimensions == 1 && i < uint32_t(d.count)) [[likely]]
        return static_cast<T*>(array->descriptor.data)[i];
    return element<T>(array, {index});
}

}  // namespace program
