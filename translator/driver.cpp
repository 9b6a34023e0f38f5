// Options, translation, the C++ compiler, and --run.
#include "translator/driver.h"

#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "translator/layout.h"
#include "translator/process.h"
#include "translator/translate.h"

namespace basc {

namespace {

namespace fs = std::filesystem;

constexpr const char* Help =
    "usage: basc [-o OUTPUT] [--emit-cpp FILE.cpp] [--run] PROGRAM.bas [-- ARGS...]\n"
    "\n"
    "Translates a BASIC program into C++ and builds it against the run-time library into a\n"
    "native program with a PC-style text screen in a window.\n"
    "\n"
    "  -o OUTPUT          the program to build (default: PROGRAM without .bas, in the\n"
    "                     current folder)\n"
    "  --emit-cpp FILE    also keep the generated C++ in FILE\n"
    "  --run              build into a temporary folder and run the program there, with\n"
    "                     ARGS as its COMMAND$; basc exits with the program's exit code\n"
    "  --no-build         only translate (with --emit-cpp: write the C++, build nothing)\n"
    "  --routine NAME     write the program as the routine NAME without main(), for a host\n"
    "                     that starts the run time itself (tests, embedding)\n"
    "  --help             this text\n"
    "\n"
    "The C++ compiler is the one the run time was built with, or $CXX when it is set.\n"
    "\n"
    "Exit codes: 0 built (with --run: the program's exit code), 1 the program has errors,\n"
    "2 usage or file errors, 3 the C++ compiler failed, which is a fault of basc.\n";

struct Options {
    std::string program;
    std::string output;
    std::string emit_cpp;
    std::string routine;
    bool run = false;
    bool build = true;
    std::vector<std::string> program_args;
};

// False (with the message written) for a usage error.
bool parse_options(const std::vector<std::string>& args, Options& o, std::ostream& err,
                   bool& help) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& into) {
            if (i + 1 >= args.size()) {
                err << "basc: " << a << " needs a value (see basc --help)\n";
                return false;
            }
            into = args[++i];
            return true;
        };
        if (a == "--help" || a == "-h") {
            help = true;
            return true;
        } else if (a == "-o") {
            if (!value(o.output)) return false;
        } else if (a == "--emit-cpp") {
            if (!value(o.emit_cpp)) return false;
        } else if (a == "--routine") {
            if (!value(o.routine)) return false;
        } else if (a == "--run") {
            o.run = true;
        } else if (a == "--no-build") {
            o.build = false;
        } else if (a == "--") {
            o.program_args.assign(args.begin() + long(i) + 1, args.end());
            break;
        } else if (!a.empty() && a[0] == '-') {
            err << "basc: unknown option '" << a << "' (see basc --help)\n";
            return false;
        } else if (o.program.empty()) {
            o.program = a;
        } else {
            err << "basc: more than one program given ('" << o.program << "' and '" << a << "')\n";
            return false;
        }
    }
    if (o.program.empty()) {
        err << "basc: no program given (see basc --help)\n";
        return false;
    }
    if (!o.program_args.empty() && !o.run) {
        err << "basc: arguments after -- are for --run\n";
        return false;
    }
    if (!o.build && o.run) {
        err << "basc: --no-build and --run cannot be combined\n";
        return false;
    }
    if (!o.routine.empty() && o.build) {
        err << "basc: --routine writes no main(), so it needs --no-build\n";
        return false;
    }
    return true;
}

bool read_file(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    text = s.str();
    return bool(in) || in.eof();
}

bool write_file(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    out.close();
    return bool(out);
}

std::string default_output(const std::string& program) {
    fs::path p(program);
    return p.extension() == ".bas" || p.extension() == ".BAS" ? p.stem().string()
                                                              : p.filename().string() + ".out";
}

// A fresh private folder for --run and for the C++ nobody asked to keep.
std::string make_temporary_folder() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/basc-XXXXXX";
    if (!mkdtemp(pattern.data())) return "";
    return pattern;
}

const char* compiler_from_environment() {
    const char* cxx = std::getenv("CXX");
    return cxx && *cxx ? cxx : nullptr;
}

std::vector<std::string> compiler_command(const Layout& layout) {
    const char* cxx = compiler_from_environment();
    return split_words(cxx ? cxx : layout.compiler);
}

}  // namespace

int run_basc(const std::vector<std::string>& args, const std::string& layout_path,
             std::ostream& out, std::ostream& err) {
    Options o;
    bool help = false;
    if (!parse_options(args, o, err, help)) return ExitUsage;
    if (help) {
        out << Help;
        return ExitBuilt;
    }

    std::string text;
    if (!read_file(o.program, text)) {
        err << "basc: cannot read '" << o.program << "'\n";
        return ExitUsage;
    }
    const SourceFile source(o.program, std::move(text));
    GenerateOptions generate_options;
    generate_options.routine_name = o.routine;
    const Translation t = translate(source, generate_options);
    if (!t.ok) {
        for (const Diagnostic& d : t.diagnostics.list()) err << format_diagnostic(source, d);
        if (t.diagnostics.full())
            err << "basc: stopping after " << Diagnostics::Limit << " errors\n";
        return ExitSourceErrors;
    }

    if (!o.emit_cpp.empty() && !write_file(o.emit_cpp, t.cpp)) {
        err << "basc: cannot write '" << o.emit_cpp << "'\n";
        return ExitUsage;
    }
    if (!o.build) return ExitBuilt;

    std::string problem;
    const std::optional<Layout> layout = read_layout(layout_path, problem);
    if (!layout) {
        err << "basc: " << problem << "\n";
        return ExitUsage;
    }

    std::string temporary;
    auto cleanup = [&] {
        if (!temporary.empty()) {
            std::error_code ignored;
            fs::remove_all(temporary, ignored);
        }
    };
    std::string cpp_path = o.emit_cpp;
    if (cpp_path.empty() || o.run) {
        temporary = make_temporary_folder();
        if (temporary.empty()) {
            err << "basc: cannot make a temporary folder\n";
            return ExitUsage;
        }
    }
    if (cpp_path.empty()) {
        cpp_path =
            temporary + "/" + fs::path(default_output(o.program)).filename().string() + ".cpp";
        if (!write_file(cpp_path, t.cpp)) {
            err << "basc: cannot write '" << cpp_path << "'\n";
            cleanup();
            return ExitUsage;
        }
    }
    std::string output = o.output;
    if (output.empty())
        output = o.run ? temporary + "/" + default_output(o.program) : default_output(o.program);
    std::error_code ignored;
    if (fs::equivalent(output, o.program, ignored)) {
        err << "basc: the program would overwrite its source '" << o.program << "'\n";
        cleanup();
        return ExitUsage;
    }
    // A place the compiler cannot write to is the user's to fix, not a fault of basc.
    const fs::path folder = fs::absolute(output).parent_path();
    if (fs::is_directory(output, ignored) || access(folder.c_str(), W_OK) != 0) {
        err << "basc: cannot write the program '" << output << "'\n";
        cleanup();
        return ExitUsage;
    }

    std::vector<std::string> command = compiler_command(*layout);
    command.insert(command.end(), layout->compile_flags.begin(), layout->compile_flags.end());
    // The precompiled header was made by the layout's compiler: another one must not see it.
    // Ahead of the headers, so the compiler meets the .gch first; where the .gch is missing or
    // does not fit, the compiler quietly reads the header from the next folder.
    if (!layout->precompiled_folder.empty() && !compiler_from_environment())
        command.push_back("-I" + layout->precompiled_folder);
    command.push_back("-I" + layout->include_folder);
    command.insert(command.end(), {"-x", "c++", cpp_path, "-x", "none", layout->library});
    command.insert(command.end(), layout->link_flags.begin(), layout->link_flags.end());
    command.insert(command.end(), {"-o", output});
    const int compiled = command.empty() ? -1 : run_program(command);
    if (compiled != 0) {
        err << "basc: internal error: the C++ compiler failed on the translated program"
            << (compiled < 0 ? " (it could not be started)" : "") << ".\n"
            << "basc: this is a fault of basc, not of the program; the generated C++ is kept in "
            << cpp_path << "\n";
        return ExitCompilerFailed;  // the temporary folder stays: it holds the C++
    }

    if (!o.run) {
        cleanup();
        return ExitBuilt;
    }
    std::vector<std::string> run_args{fs::absolute(output).string()};
    run_args.insert(run_args.end(), o.program_args.begin(), o.program_args.end());
    const int code = run_program_in_foreground(run_args);
    cleanup();
    if (code < 0) {
        err << "basc: cannot start '" << output << "'\n";
        return ExitUsage;
    }
    return code;
}

}  // namespace basc
