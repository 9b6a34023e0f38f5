// The argument checks of LEFT$, RIGHT$ and MID$.
#include "values/string_functions.h"

#include "runtime/errors.h"
#include "values/arithmetic.h"
#include "values/string_ops.h"

namespace values {

namespace {

constexpr int32_t IllegalFunctionCall = 5;

// False, with error 5 raised, when the condition for the arguments does not hold.
bool arguments_valid(bool valid) {
    if (error_is_pending()) return false;
    if (!valid) runtime::error_raise(IllegalFunctionCall);
    return valid;
}

}  // namespace

BasicString* left_function(BasicString* s, int32_t count) {
    return arguments_valid(count >= 0) ? string_left(s, count) : s;
}

BasicString* right_function(BasicString* s, int32_t count) {
    return arguments_valid(count >= 0) ? string_right(s, count) : s;
}

BasicString* mid_function(BasicString* s, int32_t start, int32_t count, int32_t count_given) {
    const bool valid = start >= 1 && (!count_given || count >= 0);
    return arguments_valid(valid) ? string_mid(s, start, count, count_given) : s;
}

}  // namespace values
