// Running another program and waiting for it: the C++ compiler, or the program --run built.
#pragma once

#include <string>
#include <vector>

namespace basc {

// Runs argv[0] (looked up in PATH) with the same standard streams and environment. Its
// exit code; 128 + the signal when a signal ended it; -1 when it could not be started.
int run_program(const std::vector<std::string>& argv);

// run_program for the program --run built. Ctrl+C and Ctrl+\\ in a terminal reach the whole
// foreground group: the program gets them with their default actions and ends in its own
// way, while basc ignores them until it has ended (as system() does), so that the temporary
// folder goes and the exit code comes back.
int run_program_in_foreground(const std::vector<std::string>& argv);

}  // namespace basc
