// Test helper: what the INPUT editor keeps of keys typed for one variable, without the
// editor itself.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "console/input_fields.h"

namespace console_test {

// Types `keys` one at a time into a line for one variable of `type`, keeping a key only
// when the line stays valid, as the INPUT editor does. Returns the accepted line.
inline std::string type_keys(std::string_view keys, uint32_t type, int32_t fixed_length = -1) {
    std::string accepted;
    for (char key : keys) {
        std::string candidate = accepted + key;
        const console::FieldSplit split = console::split_fields(candidate, 1, false);
        if (split.valid && console::validate_field(split.fields.back(), type, fixed_length).valid)
            accepted = candidate;
    }
    return accepted;
}

}  // namespace console_test
