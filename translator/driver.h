// The command line of basc:
//   basc [-o OUTPUT] [--emit-cpp FILE.cpp] [--run] PROGRAM.bas [-- ARGS...]
// Exit codes: 0 built (with --run: the program's own exit code), 1 the source has errors,
// 2 a usage, file or set-up error (a compiler that cannot be started or does not work), 3 a
// working C++ compiler refused the translated program (a fault of the translator); 128 + N
// when signal N stopped basc.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace basc {

inline constexpr int ExitBuilt = 0;
inline constexpr int ExitSourceErrors = 1;
inline constexpr int ExitUsage = 2;
inline constexpr int ExitCompilerFailed = 3;

// `args` without the program name. Messages go to `err`, --help to `out`. `layout_path`
// names the layout file (tests pass their own; basc passes the one beside itself).
// `colour`: diagnostics with a terminal's colours.
int run_basc(const std::vector<std::string>& args, const std::string& layout_path,
             std::ostream& out, std::ostream& err, bool colour = false);

// Whether diagnostics written to `fd` get colours: only on a terminal, and never when the
// environment has a non-empty NO_COLOR.
bool wants_colour(int fd);

}  // namespace basc
