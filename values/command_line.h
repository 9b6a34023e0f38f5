// COMMAND$: the command-line arguments after the program name, joined by single spaces,
// as a permanent BASIC string made at start-up.
#pragma once

#include <string>

#include "values/basic_string.h"

namespace values {

extern BasicString* command_line_text;

// Start-up step 9: a permanent heap string holding `text` (empty when there are no arguments).
void command_line_text_init(const std::string& text);

}  // namespace values
