// The arrays of translated programs: up to eight dimensions of INTEGER, LONG, SINGLE,
// DOUBLE or STRING elements, dimensioned by DIM (or on first use, for arrays the program
// never dimensions), every element reached through checked subscripts.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "program/arrays.h"
#include "values/basic_string.h"
#include "values/clock.h"

namespace program {

inline constexpr int32_t ArrayMaxDimensions = 8;

enum class ElementKind : int32_t { Integer, Long, Single, Double, String };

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
    uint8_t* characters;  // storage of a fixed-length string array's characters
};

// A new array without storage, in the program data block.
BasicArray* array_new(ElementKind kind, int32_t fixed_length, int32_t implicit_lower,
                      int32_t implicit_dimensions);

// DIM: `bounds` holds lower and upper bound of each dimension, the first dimension first.
// Error 10 (Duplicate definition) when the array has storage, 9 when an upper bound is
// below its lower bound, 7 when the elements do not fit in memory.
void array_dim(BasicArray* array, std::initializer_list<int32_t> bounds);

// ERASE: the storage goes (strings freed); DIM may make the array again, and an array made
// on first use is made again on its next use. Error 5 when the array has no storage.
void array_erase(BasicArray* array);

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
T& element_placeholder();
template <>
values::BasicString*& element_placeholder<values::BasicString*>();

// An array index from a SINGLE or DOUBLE value: the nearest integer, ties to even,
// reduced to 32 bits. A whole index in range, the usual case, needs no rounding call.
inline int32_t subscript(long double index) {
    if (index >= INT32_MIN && index <= INT32_MAX && index == (long double)int32_t(index))
        return int32_t(index);
    return int32_t(values::round_extended_to_int64(index));
}

// The element at `indices` (one per dimension; the translator checks their number). Each
// index is checked against its dimension: error 9 outside it, and element 0 of that
// dimension is used instead.
template <typename T>
inline T& element(BasicArray* array, std::initializer_list<int32_t> indices) {
    if (array->dimensions == 0 && !array_ensure_storage(array)) return element_placeholder<T>();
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

}  // namespace program
