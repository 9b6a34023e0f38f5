// The COMMAND$ string.
#include "values/command_line.h"

#include <cstring>

#include "values/string_store.h"

namespace values {

BasicString* command_line_text = nullptr;

void command_line_text_init(const std::string& text) {
    command_line_text = string_new(int32_t(text.size()), 0);
    if (!text.empty()) std::memcpy(command_line_text->text, text.data(), text.size());
}

}  // namespace values
