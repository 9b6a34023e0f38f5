// Characters of the source in the screen's code page. The window shows code page 437, the
// PC's own; a program written in a UTF-8 editor has its strings turned into those codes,
// while a program saved by a DOS editor already holds them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace basc {

// Whether the text is UTF-8 with at least one character beyond ASCII (otherwise its bytes
// are taken as code page 437 codes already).
bool holds_utf8(std::string_view text);

// `utf8` in code page 437; null with `missing` set to the first character the code page
// does not have.
std::optional<std::string> to_code_page_437(std::string_view utf8, std::string& missing);

}  // namespace basc
