// Resuming a program started by CHAIN.
#pragma once

#include <string_view>

namespace program {

// True for a command line that CHAIN built: at least 32 characters whose last 32 are the
// marker "(unique-tag:=/@*$+-)" and a file name "chain?????.tmp"-style of 12 characters.
bool is_chain_command_line(std::string_view command_line);

// Runs at program start. A chained start would restore the state handed over in the named
// file; this run time has no CHAIN statement, so there is never such state to restore.
void chain_resume_check();

}  // namespace program
