// The bytes of numeric arrays for GET, PUT and PALETTE USING.
#include "program/graphics_arrays.h"

#include "runtime/errors.h"
#include "values/arithmetic.h"

namespace program {

// Each kind's size in bytes. STRING and RECORD give 0, so array_bytes reports a size of 0 for
// them. The final return is reached only for a kind outside the listed enumerators.
int32_t array_element_size(BasicArray* array) {
    switch (array->kind) {
        case ElementKind::Integer:
            return 2;
        case ElementKind::Long:
        case ElementKind::Single:
            return 4;
        case ElementKind::Double:
            return 8;
        case ElementKind::String:
        case ElementKind::Record:
            return 0;
    }
    return 0;
}

drawing::Bytes array_bytes(BasicArray* array) {
    // While an error is pending, no bytes are given: the empty result tells the statement to do
    // nothing.
    if (values::error_is_pending()) return {nullptr, 0};
    // An array with no dimension records yet is one made on first use. It gets its storage here,
    // and a failure gives the same empty result.
    if (array->dimensions == 0 && !array_ensure_storage(array)) return {nullptr, 0};
    int64_t count = 1;
    // The element count is the product of every dimension's count, in 64 bits. Two dimensions of
    // 11 and 21 elements give 231 elements, or 462 bytes as INTEGER.
    for (int32_t k = 0; k < array->dimensions; ++k) count *= dimension_record(array, k).count;
    return {static_cast<uint8_t*>(array->descriptor.data), count * array_element_size(array)};
}

drawing::Bytes array_bytes_from(BasicArray* array, int32_t index) {
    const drawing::Bytes all = array_bytes(array);
    if (all.data == nullptr) return all;
    const ArrayDimension& d = dimension_record(array, 0);
    // Only one-dimensional arrays are accepted. With lower bound 1 and 10 elements, indices 1 to
    // 10 pass, while 0 or 11 raise error 9.
    if (array->dimensions != 1 || index < d.lower_bound || index - d.lower_bound >= d.count) {
        runtime::error_raise(9);
        return {nullptr, 0};
    }
    // With lower bound 1, index 5 of a LONG array skips 4 elements of 4 bytes, which is 16 bytes.
    const int64_t skip = int64_t(index - d.lower_bound) * array_element_size(array);
    return {all.data + skip, all.size - skip};
}

}  // namespace program
