// Arrays as the graphics statements see them: the bytes GET fills and PUT and PALETTE USING
// read, from the first element or from a given one to the end of the array.
#pragma once

#include <cstdint>

#include "drawing/drawing.h"
#include "program/basic_arrays.h"

namespace program {

// The whole array's bytes; an array made on first use gets its storage. A STRING array
// has no bytes to give (size 0: the statement raises 5).
drawing::Bytes array_bytes(BasicArray* array);

// From element `index` of a one-dimensional array (error 9 outside its bounds) to the end.
drawing::Bytes array_bytes_from(BasicArray* array, int32_t index);

// The bytes of one element: 2 INTEGER, 4 LONG or SINGLE, 8 DOUBLE; 0 for STRING.
int32_t array_element_size(BasicArray* array);

}  // namespace program
