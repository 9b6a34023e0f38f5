// Running another program and waiting for it: the C++ compiler, or the program --run built.
#pragma once

#include <string>
#include <vector>

namespace basc {

// Runs argv[0] (looked up in PATH) with the same standard streams and environment. Its
// exit code; 128 + the signal when a signal ended it; -1 when it could not be started.
int run_program(const std::vector<std::string>& argv);

}  // namespace basc
