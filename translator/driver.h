// The command line of basc:
//   basc [-o OUTPUT] [--emit-cpp FILE.cpp] [--run] PROGRAM.bas [-- ARGS...]
// Exit codes: 0 built (with --run: the program's own exit code), 1 the source has errors,
// 2 a usage or file error, 3 the C++ compiler failed (always a fault of the translator).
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
int run_basc(const std::vector<std::string>& args, const std::string& layout_path,
             std::ostream& out, std::ostream& err);

}  // namespace basc
