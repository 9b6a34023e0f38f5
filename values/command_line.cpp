// The COMMAND$ string.
#include "values/command_line.h"

#include <algorithm>
#include <cstring>

#include "values/string_store.h"

namespace values {

BasicString* command_line_text = nullptr;

void command_line_text_init(const std::string& text) {
    // Arguments may add up to more than a string holds; COMMAND$ keeps what fits, since no
    // statement runs yet that could report an error.
    const size_t length = std::min(text.size(), size_t(MaxStringLength));
    command_line_text = string_new(int32_t(length), 0);
    if (length != 0) std::memcpy(command_line_text->text, text.data(), length);
}

}  // namespace values
