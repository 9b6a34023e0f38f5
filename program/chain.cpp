// The chain-resume check at program start.
#include "program/chain.h"

#include "runtime/process_info.h"

namespace program {

bool is_chain_command_line(std::string_view text) {
    constexpr std::string_view marker = "(unique-tag:=/@*$+-)chain";
    if (text.size() < 32) return false;
    const std::string_view tail = text.substr(text.size() - 32);
    return tail.ends_with(".tmp") && tail.starts_with(marker);
}

void chain_resume_check() {
    if (is_chain_command_line(runtime::command_line())) {
        // Nothing to restore: no statement of this run time hands state over.
    }
}

}  // namespace program
