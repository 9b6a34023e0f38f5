// LEFT$, RIGHT$, MID$ and LEN as translated programs call them: the counts and positions
// are checked first (error 5, Illegal function call, for a negative count or a start
// below 1), then the string operations of string_ops.h do the work. While an error is
// pending the operand comes back unchanged.
#pragma once

#include <cstdint>

#include "values/basic_string.h"

namespace values {

BasicString* left_function(BasicString* s, int32_t count);
BasicString* right_function(BasicString* s, int32_t count);
// MID$(s, start) when count_given is 0, MID$(s, start, count) otherwise.
BasicString* mid_function(BasicString* s, int32_t start, int32_t count, int32_t count_given);
// LEN: the operand is not consumed (the statement's temporaries are released at its end).
inline int32_t len_function(const BasicString* s) {
    return s->length;
}

}  // namespace values
