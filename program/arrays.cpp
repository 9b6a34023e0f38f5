// Array element index checks.
#include "program/arrays.h"

#include "runtime/errors.h"

namespace program {

int32_t array_index_check(int32_t index, int32_t count) {
    if (uint32_t(index) < uint32_t(count)) return index;
    runtime::error_raise(9);
    return 0;
}

}  // namespace program
