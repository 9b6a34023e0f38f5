// Options, translation, the C++ compiler, and --run.
#include "translator/driver.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "translator/include.h"
#include "translator/layout.h"
#include "translator/process.h"
#include "translator/translate.h"

namespace basc {

namespace {

namespace fs = std::filesystem;

// Printed after "basc " by --version, and nothing else is done in that case.
constexpr const char* Version = "0.2";

// Written to `out` for --help or -h, and the run then ends with ExitBuilt without reading any
// file.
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
    "  --version          basc's version\n"
    "\n"
    "The C++ compiler is the one the run time was built with, or $CXX when it is set.\n"
    "\n"
    "Exit codes: 0 built (with --run: the program's exit code), 1 the program has errors,\n"
    "2 usage, file or set-up errors (a C++ compiler that cannot be started or does not\n"
    "work), 3 a working C++ compiler refused the translated program, which is a fault of\n"
    "basc; 128 + N when signal N stopped basc (what it made is removed first).\n"
    "Diagnostics are in colour on a terminal unless NO_COLOR is set.\n";

// Filled by parse_options. An empty `output` means no -o was given, and the output is then chosen
// later. `build` starts true and only --no-build clears it. `program_args` holds only what follows
// "--".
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
bool parse_options(const std::vector<std::string>& args, Options& o, std::ostream& err, bool& help,
                   bool& version) {
    // Options are handled in order and --help or --version returns at once, so "basc --help
    // --bogus" prints the help while "basc --bogus --help" is a usage error.
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument as the value whatever it looks like, so "-o --run" sets the
        // output to "--run". At the end of the list it reports the missing value instead.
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
        } else if (a == "--version") {
            version = true;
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
            // Everything after "--" belongs to the BASIC program, options included, and parsing
            // stops there.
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
    // These checks run only after the whole list is read, so the order in which flags are given
    // does not matter to them.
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

// The whole file, or "" with `why` set (the system's reason, or that it is a folder).
bool read_file(const std::string& path, std::string& text, std::string& why) {
    // O_CLOEXEC closes the descriptor in the compiler and program processes started later.
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        why = std::strerror(errno);
        return false;
    }
    struct stat info;
    // Opening a folder read-only succeeds, so it is rejected here with EISDIR. If fstat itself
    // fails, the file is read anyway.
    if (fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
        close(fd);
        why = std::strerror(EISDIR);
        return false;
    }
    text.clear();
    char buffer[65536];
    // Reads in 64 KiB pieces until end of file. A read interrupted by a signal (EINTR) is simply
    // retried.
    for (;;) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n > 0) {
            text.append(buffer, size_t(n));
        } else if (n == 0) {
            break;
        } else if (errno != EINTR) {
            why = std::strerror(errno);
            close(fd);
            return false;
        }
    }
    close(fd);
    return true;
}

// errno is cleared first so that an unrelated earlier value is not reported. The stream does not
// always set errno, hence the fixed message.
bool write_file(const std::string& path, const std::string& text, std::string& why) {
    errno = 0;
    std::ofstream out(path, std::ios::binary);
    out << text;
    out.close();
    if (out) return true;
    why = errno != 0 ? std::strerror(errno) : "the write failed";
    return false;
}

// Only the last path part is kept, so the result names a file in the current folder. For example,
// "games/snake.bas" gives "snake", "prog" gives "prog.out", and "prog.Bas" gives "prog.Bas.out".
std::string default_output(const std::string& program) {
    fs::path p(program);
    return p.extension() == ".bas" || p.extension() == ".BAS" ? p.stem().string()
                                                              : p.filename().string() + ".out";
}

// Whether two paths name one file: by device and inode where the first exists (links of
// either kind lead to it), else by the canonical path of what does not exist yet.
bool same_file(const std::string& a, const std::string& b) {
    // When both paths exist, device and inode decide. If either one is missing, both are compared
    // as weakly canonical absolute paths, which resolves the parts that do exist.
    struct stat sa, sb;
    if (stat(a.c_str(), &sa) == 0 && stat(b.c_str(), &sb) == 0)
        return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
    std::error_code ignored;
    return fs::weakly_canonical(fs::absolute(a), ignored) ==
           fs::weakly_canonical(fs::absolute(b), ignored);
}

// A fresh private folder for --run and for the C++ nobody asked to keep.
std::string make_temporary_folder() {
    // An unset or empty TMPDIR falls back to /tmp.
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/basc-XXXXXX";
    // mkdtemp fills in the X's in place and creates the folder readable by its owner only. On
    // failure errno stays set, and the caller reports it.
    if (!mkdtemp(pattern.data())) return "";
    return pattern;
}

const char* compiler_from_environment() {
    const char* cxx = std::getenv("CXX");
    return cxx && *cxx ? cxx : nullptr;
}

// $CXX takes precedence over the layout's compiler. The text is split into words, and the first
// word is the command named in messages.
std::vector<std::string> compiler_command(const Layout& layout) {
    const char* cxx = compiler_from_environment();
    return split_words(cxx ? cxx : layout.compiler);
}

// After the compiler failed on the translated program: whether it can build an empty
// program with the same flags. When it cannot, the fault is in the set-up (a compiler that
// is missing or broken, no assembler or linker), not in the C++ basc wrote.
bool compiler_works(const std::vector<std::string>& compiler, const Layout& layout,
                    const std::string& folder, HeldSignals& held) {
    // The probe source and its program go into `folder`, so removing that folder removes them too.
    std::string ignored;
    const std::string probe = folder + "/basc-probe.cpp";
    if (!write_file(probe, "int main() { return 0; }\n", ignored)) return false;
    std::vector<std::string> command = compiler;
    command.insert(command.end(), layout.compile_flags.begin(), layout.compile_flags.end());
    command.insert(command.end(), {"-x", "c++", probe, "-o", folder + "/basc-probe"});
    return run_program(command, held, true) == 0;
}

}  // namespace

int run_basc(const std::vector<std::string>& args, const std::string& layout_path,
             std::ostream& out, std::ostream& err, bool colour) {
    Options o;
    bool help = false, version = false;
    if (!parse_options(args, o, err, help, version)) return ExitUsage;
    if (help) {
        out << Help;
        return ExitBuilt;
    }
    if (version) {
        out << "basc " << Version << "\n";
        return ExitBuilt;
    }

    // Nothing basc writes may land on the source or on another of its outputs.
    const std::string output = !o.output.empty() ? o.output
                               : o.run           ? ""
                                                 : default_output(o.program);
    // Holds references to `o.emit_cpp` and `output`. An entry is checked only if that file will
    // really be written: the program only when building.
    const struct {
        const std::string& path;
        bool written;
    } outputs[] = {{o.emit_cpp, !o.emit_cpp.empty()}, {output, o.build && !output.empty()}};
    for (const auto& a : outputs) {
        if (!a.written) continue;
        if (same_file(a.path, o.program)) {
            err << "basc: '" << a.path << "' would overwrite the source '" << o.program << "'\n";
            return ExitUsage;
        }
    }
    if (outputs[0].written && outputs[1].written && same_file(o.emit_cpp, output)) {
        err << "basc: the C++ and the program would both be written to '" << output << "'\n";
        return ExitUsage;
    }

    std::string text, why;
    if (!read_file(o.program, text, why)) {
        err << "basc: cannot read '" << o.program << "': " << why << "\n";
        return ExitUsage;
    }
    // The whole source text is moved in, and read_file is passed along for any further files the
    // program names.
    const SourceFile source = read_program(o.program, std::move(text), read_file);
    GenerateOptions generate_options;
    generate_options.routine_name = o.routine;
    const Translation t = translate(source, generate_options);
    // All recorded errors are printed in order. The extra line says that more may have been
    // dropped once the limit was reached.
    if (!t.ok) {
        for (const Diagnostic& d : t.diagnostics.list())
            err << format_diagnostic(source, d, colour);
        if (t.diagnostics.full())
            err << "basc: stopping after " << Diagnostics::Limit << " errors\n";
        return ExitSourceErrors;
    }

    // The C++ is written before any build, so it exists even if the compiler later fails. With
    // --no-build it is the only output.
    if (!o.emit_cpp.empty() && !write_file(o.emit_cpp, t.cpp, why)) {
        err << "basc: cannot write '" << o.emit_cpp << "': " << why << "\n";
        return ExitUsage;
    }
    // No layout is needed without a build, so a missing or bad layout file does not matter with
    // --no-build.
    if (!o.build) return ExitBuilt;

    std::string problem;
    const std::optional<Layout> layout = read_layout(layout_path, problem);
    if (!layout) {
        err << "basc: " << problem << "\n";
        return ExitUsage;
    }

    // From here on a signal lets basc remove the temporary folder before it ends.
    HeldSignals signals;
    std::string temporary;
    // Removes only the temporary folder, never -o or --emit-cpp files.
    auto cleanup = [&] {
        if (!temporary.empty()) {
            std::error_code ignored;
            fs::remove_all(temporary, ignored);
        }
    };
    // For example, SIGINT (2) yields 130.
    auto ended_by_signal = [&] {
        cleanup();
        err << "basc: stopped by " << strsignal(signals.received()) << "\n";
        return 128 + signals.received();
    };
    std::string cpp_path = o.emit_cpp;
    // A temporary folder is needed when the C++ is not kept, or when --run builds the program
    // there.
    if (cpp_path.empty() || o.run) {
        temporary = make_temporary_folder();
        if (temporary.empty()) {
            err << "basc: cannot make a temporary folder: " << std::strerror(errno) << "\n";
            return ExitUsage;
        }
    }
    if (cpp_path.empty()) {
        // For example, "games/snake.bas" becomes "<temporary>/snake.cpp".
        cpp_path =
            temporary + "/" + fs::path(default_output(o.program)).filename().string() + ".cpp";
        if (!write_file(cpp_path, t.cpp, why)) {
            err << "basc: cannot write '" << cpp_path << "': " << why << "\n";
            cleanup();
            return ExitUsage;
        }
    }
    const std::string program_path =
        output.empty() ? temporary + "/" + default_output(o.program) : output;
    // A place the compiler cannot write to is the user's to fix, not a fault of basc.
    std::error_code ignored;
    // Only the parent folder's write permission is tested. The errno in the message comes from
    // access() unless the target is a folder.
    const fs::path folder = fs::absolute(program_path).parent_path();
    if (fs::is_directory(program_path, ignored) || access(folder.c_str(), W_OK) != 0) {
        err << "basc: cannot write the program '" << program_path
            << "': " << std::strerror(fs::is_directory(program_path, ignored) ? EISDIR : errno)
            << "\n";
        cleanup();
        return ExitUsage;
    }

    // The order is: flags, include folders, the source forced to C++, then "-x none" so the
    // library is taken by its extension, followed by link flags and -o.
    const std::vector<std::string> compiler = compiler_command(*layout);
    std::vector<std::string> command = compiler;
    command.insert(command.end(), layout->compile_flags.begin(), layout->compile_flags.end());
    // The precompiled header was made by the layout's compiler: another one must not see it.
    // Ahead of the headers, so the compiler meets the .gch first; where the .gch is missing or
    // does not fit, the compiler quietly reads the header from the next folder.
    if (!layout->precompiled_folder.empty() && !compiler_from_environment())
        command.push_back("-I" + layout->precompiled_folder);
    command.push_back("-I" + layout->include_folder);
    command.insert(command.end(), {"-x", "c++", cpp_path, "-x", "none", layout->library});
    command.insert(command.end(), layout->link_flags.begin(), layout->link_flags.end());
    command.insert(command.end(), {"-o", program_path});
    // An empty command counts as one that cannot be started, which is -1.
    const int compiled = compiler.empty() ? -1 : run_program(command, signals);
    // A signal takes precedence over whatever the compiler returned.
    if (signals.received() != 0) return ended_by_signal();
    if (compiled != 0) {
        const std::string name = compiler.empty() ? std::string("(none)") : compiler[0];
        if (compiled < 0) {
            err << "basc: the C++ compiler '" << name << "' cannot be started: "
                << (compiler.empty() ? "CXX names no command" : "it was not found") << "\n";
            cleanup();
            return ExitUsage;
        }
        // With --emit-cpp and no --run there is no folder yet, so one is made for the probe. If
        // that fails, the probe is skipped and the failure is blamed on basc.
        if (temporary.empty()) temporary = make_temporary_folder();
        if (!temporary.empty() && !compiler_works(compiler, *layout, temporary, signals)) {
            if (signals.received() != 0) return ended_by_signal();
            err << "basc: the C++ compiler '" << name
                << "' does not work here: it cannot build an empty program either (is it"
                << " installed with its assembler and linker? is CXX right?)\n";
            cleanup();
            return ExitUsage;
        }
        if (!o.emit_cpp.empty()) cleanup();  // only the probe was there
        err << "basc: internal error: the C++ compiler failed on the translated program.\n"
            << "basc: this is a fault of basc, not of the program; the generated C++ is kept in "
            << cpp_path << "\n";
        return ExitCompilerFailed;  // the temporary folder stays when it holds the C++
    }

    if (!o.run) {
        cleanup();
        return ExitBuilt;
    }
    // The built program is named by its absolute path, followed by the arguments given after "--".
    std::vector<std::string> run_args{fs::absolute(program_path).string()};
    run_args.insert(run_args.end(), o.program_args.begin(), o.program_args.end());
    const int code = run_program(run_args, signals);
    // The temporary folder, together with a program built in it, is removed before the exit code
    // is returned. A program written to -o stays.
    cleanup();
    if (code < 0) {
        err << "basc: cannot start '" << program_path << "'\n";
        return ExitUsage;
    }
    // The program's own exit code becomes basc's.
    return code;
}

bool wants_colour(int fd) {
    const char* no_colour = std::getenv("NO_COLOR");
    if (no_colour && *no_colour) return false;
    // isatty returns 1 only for a terminal.
    return isatty(fd) == 1;
}

}  // namespace basc
