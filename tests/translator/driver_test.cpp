// The command line: options, exit codes and what basc says.
#include "translator/driver.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace basc {
namespace {

namespace fs = std::filesystem;

// A private folder for the test's files, removed afterwards.
class Driver : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "basc-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
    }
    void TearDown() override {
        unsetenv("TMPDIR");
        unsetenv("CXX");
        fs::remove_all(folder_);
    }

    std::string file(const std::string& name, const std::string& text) {
        const std::string path = folder_ + "/" + name;
        std::ofstream(path) << text;
        return path;
    }

    // A layout file whose compiler is the shell script `script`.
    std::string layout_with_compiler(const std::string& script) {
        return file("basc.layout", "compiler = /bin/sh " + file("cc.sh", script) +
                                       "\ninclude = .\nlibrary = lib.a\n");
    }

    // A fresh folder as TMPDIR, where basc makes its temporary folders.
    std::string temporary_folder() {
        const std::string temporary = folder_ + "/tmp";
        fs::create_directory(temporary);
        setenv("TMPDIR", temporary.c_str(), 1);
        return temporary;
    }

    int run(const std::vector<std::string>& args,
            const std::string& layout = "/nonexistent/basc.layout") {
        out_.str("");
        err_.str("");
        return run_basc(args, layout, out_, err_);
    }

    std::string folder_;
    std::ostringstream out_, err_;
};

TEST_F(Driver, HelpSaysHowToUseIt) {
    EXPECT_EQ(run({"--help"}), ExitBuilt);
    EXPECT_NE(out_.str().find(
                  "usage: basc [-o OUTPUT] [--emit-cpp FILE.cpp] [--run] PROGRAM.bas [-- ARGS...]"),
              std::string::npos);
    EXPECT_NE(out_.str().find("Exit codes"), std::string::npos);
}

TEST_F(Driver, UsageAndFileErrorsExitWithTwo) {
    EXPECT_EQ(run({}), ExitUsage);
    EXPECT_NE(err_.str().find("no program given"), std::string::npos);
    EXPECT_EQ(run({"--frobnicate", "x.bas"}), ExitUsage);
    EXPECT_NE(err_.str().find("unknown option '--frobnicate'"), std::string::npos);
    EXPECT_EQ(run({"-o"}), ExitUsage);
    EXPECT_EQ(run({folder_ + "/missing.bas"}), ExitUsage);
    EXPECT_EQ(err_.str(),
              "basc: cannot read '" + folder_ + "/missing.bas': No such file or directory\n");
    // A folder is no program, whatever its name.
    fs::create_directory(folder_ + "/d.bas");
    EXPECT_EQ(run({folder_ + "/d.bas"}), ExitUsage);
    EXPECT_EQ(err_.str(), "basc: cannot read '" + folder_ + "/d.bas': Is a directory\n");
    EXPECT_EQ(run({file("a.bas", "PRINT"), "--", "x"}), ExitUsage);
    // A correct program without the run time's layout file: basc cannot build it.
    EXPECT_EQ(run({file("b.bas", "PRINT")}), ExitUsage);
    EXPECT_NE(err_.str().find("cannot find the run time"), std::string::npos);
    // Nor into a folder that does not exist, nor over its own source.
    const std::string layout =
        file("basc.layout", "compiler = c++\ninclude = .\nlibrary = lib.a\n");
    EXPECT_EQ(run({"-o", folder_ + "/no/such/folder/p", file("c.bas", "PRINT")}, layout),
              ExitUsage);
    EXPECT_NE(err_.str().find("cannot write the program"), std::string::npos) << err_.str();
}

TEST_F(Driver, NoOutputMayOverwriteTheSourceOrAnotherOutput) {
    const std::string source_text = "PRINT \"keep me\"\n";
    const std::string program = file("p.bas", source_text);
    fs::create_symlink(program, folder_ + "/link.bas");
    fs::create_directory(folder_ + "/sub");
    const std::string layout =
        file("basc.layout", "compiler = true\ninclude = .\nlibrary = lib.a\n");
    const std::string f = folder_;
    const std::vector<std::string> cases[] = {
        {"--emit-cpp", f + "/p.bas", f + "/p.bas"},
        {"--emit-cpp", f + "/link.bas", f + "/p.bas"},
        {"--emit-cpp", f + "/sub/../p.bas", "--no-build", f + "/p.bas"},
        {"--emit-cpp", f + "/p.bas", "--run", f + "/p.bas"},
        {"-o", f + "/p.bas", f + "/p.bas"},
        {"-o", f + "/link.bas", f + "/p.bas"},
        {"-o", f + "/p.bas", f + "/link.bas"},
        {"-o", f + "/out", "--emit-cpp", f + "/sub/../out", f + "/p.bas"},
    };
    for (const auto& args : cases) {
        std::string line;
        for (const std::string& a : args) line += a + " ";
        EXPECT_EQ(run(args, layout), ExitUsage) << line << "\n" << err_.str();
        EXPECT_NE(err_.str().find("would"), std::string::npos) << line << "\n" << err_.str();
        std::ifstream in(program);
        std::stringstream text;
        text << in.rdbuf();
        EXPECT_EQ(text.str(), source_text) << line;
        EXPECT_TRUE(fs::is_symlink(folder_ + "/link.bas")) << line;
        EXPECT_FALSE(fs::exists(folder_ + "/out")) << line;
    }
}

TEST_F(Driver, VersionIsPrinted) {
    EXPECT_EQ(run({"--version"}), ExitBuilt);
    EXPECT_TRUE(out_.str().starts_with("basc ")) << out_.str();
    EXPECT_GT(out_.str().size(), std::string("basc \n").size());
}

TEST_F(Driver, DiagnosticsAreInColourOnlyWhenAsked) {
    const std::string program = file("bad.bas", "IF x PRINT 2\n");
    EXPECT_EQ(run({program}), ExitSourceErrors);
    EXPECT_EQ(err_.str().find('\x1b'), std::string::npos) << err_.str();
    err_.str("");
    EXPECT_EQ(run_basc({program}, "/nonexistent/basc.layout", out_, err_, true), ExitSourceErrors);
    EXPECT_NE(err_.str().find("\x1b[1;31merror:\x1b[0m expected THEN"), std::string::npos)
        << err_.str();
}

TEST_F(Driver, ColourIsWantedOnATerminalUnlessNoColorIsSet) {
    const int file_fd = open(file("f", "").c_str(), O_WRONLY);
    ASSERT_GE(file_fd, 0);
    unsetenv("NO_COLOR");
    EXPECT_FALSE(wants_colour(file_fd));
    close(file_fd);
    const int terminal = posix_openpt(O_RDWR | O_NOCTTY);
    if (terminal < 0) GTEST_SKIP() << "no pseudo-terminal here";
    ASSERT_EQ(grantpt(terminal), 0);
    ASSERT_EQ(unlockpt(terminal), 0);
    const int follower = open(ptsname(terminal), O_RDWR | O_NOCTTY);
    ASSERT_GE(follower, 0);
    EXPECT_TRUE(wants_colour(follower));
    setenv("NO_COLOR", "1", 1);
    EXPECT_FALSE(wants_colour(follower));
    setenv("NO_COLOR", "", 1);  // empty counts as not set
    EXPECT_TRUE(wants_colour(follower));
    unsetenv("NO_COLOR");
    close(follower);
    close(terminal);
}

TEST_F(Driver, SourceErrorsAreListedAndExitWithOne) {
    const std::string program = file("bad.bas", "PRINT 1\nIF x PRINT 2\nGOTO 99\n");
    EXPECT_EQ(run({program}), ExitSourceErrors);
    EXPECT_EQ(err_.str(), program + ":2:6: error: expected THEN\nIF x PRINT 2\n     ^\n" + program +
                              ":3:6: error: there is no line 99 in the program\nGOTO 99\n     ^\n");
}

TEST_F(Driver, EmitCppWithoutBuildingWritesOnlyTheCpp) {
    const std::string program = file("p.bas", "PRINT \"hi\"\n");
    EXPECT_EQ(run({"--no-build", "--emit-cpp", folder_ + "/p.cpp", program}), ExitBuilt);
    std::ifstream cpp(folder_ + "/p.cpp");
    std::stringstream text;
    text << cpp.rdbuf();
    EXPECT_NE(text.str().find("int main(int argc, char** argv)"), std::string::npos);
    EXPECT_FALSE(fs::exists(folder_ + "/p"));
}

TEST_F(Driver, AFailingCompilerIsATranslatorFaultAndKeepsTheCpp) {
    // A working compiler (it builds an empty program) that refuses the translated one.
    const std::string layout = layout_with_compiler(
        "#!/bin/sh\n"
        "case \"$*\" in *basc-probe*) exit 0;; esac\n"
        "echo 'p.cpp:1:1: error: no' >&2; exit 1\n");
    const std::string program = file("p.bas", "PRINT \"hi\"\n");
    EXPECT_EQ(run({"--emit-cpp", folder_ + "/kept.cpp", "-o", folder_ + "/p", program}, layout),
              ExitCompilerFailed);
    EXPECT_NE(err_.str().find("internal error"), std::string::npos) << err_.str();
    EXPECT_NE(err_.str().find(folder_ + "/kept.cpp"), std::string::npos) << err_.str();
    EXPECT_TRUE(fs::exists(folder_ + "/kept.cpp"));
}

// A compiler that cannot be started, or cannot build even an empty program (false, or a
// compiler without its assembler), is the set-up's fault: exit 2, naming it, nothing left.
TEST_F(Driver, ACompilerThatDoesNotWorkIsASetUpError) {
    const std::string layout = layout_with_compiler(
        "#!/bin/sh\necho \"cc: fatal error: cannot execute 'as'\" >&2; exit 1\n");
    const std::string no_assembler = folder_ + "/cc.sh";
    const std::string program = file("p.bas", "PRINT \"hi\"\n");
    const std::string temporary = temporary_folder();
    const struct {
        std::string cxx;
        std::string named;
    } cases[] = {
        {folder_ + "/nonexistent", "'" + folder_ + "/nonexistent' cannot be started"},
        {"false", "'false' does not work"},
        {"/bin/sh " + no_assembler, "'/bin/sh' does not work"},
    };
    for (const auto& c : cases) {
        setenv("CXX", c.cxx.c_str(), 1);
        for (const std::vector<std::string>& args :
             {std::vector<std::string>{"-o", folder_ + "/p", program},
              std::vector<std::string>{"--run", program}}) {
            EXPECT_EQ(run(args, layout), ExitUsage) << c.cxx << "\n" << err_.str();
            EXPECT_NE(err_.str().find("basc: the C++ compiler " + c.named), std::string::npos)
                << err_.str();
            EXPECT_TRUE(fs::is_empty(temporary)) << c.cxx;
        }
    }
    unsetenv("CXX");
}

TEST_F(Driver, CxxReplacesTheRecordedCompiler) {
    const std::string layout =
        file("basc.layout", "compiler = false\ninclude = .\nlibrary = lib.a\n");
    const std::string program = file("p.bas", "PRINT \"hi\"\n");
    setenv("CXX", "env true", 1);  // a command of two words, as "ccache c++" would be
    const int code = run({"-o", folder_ + "/p", program}, layout);
    unsetenv("CXX");
    EXPECT_EQ(code, ExitBuilt) << err_.str();
}

// Ctrl+C in a terminal reaches basc and the program alike. The program ends itself; basc
// waits for it, removes what --run built and passes the program's exit code back.
TEST_F(Driver, RunLeavesAnInterruptToTheProgramAndCleansUp) {
    // A stand-in compiler that "builds" a program which interrupts its parent (basc, here
    // the test process) and then itself: with the default action it ends as 128 + SIGINT,
    // had it inherited basc's "ignore" it would go on to exit with 7.
    const std::string layout = layout_with_compiler(
        "#!/bin/sh\n"
        "while [ $# -gt 1 ]; do [ \"$1\" = -o ] && out=$2; shift; done\n"
        "printf '#!/bin/sh\\nkill -INT $PPID\\nkill -INT $$\\nexit 7\\n' > \"$out\"\n"
        "chmod +x \"$out\"\n");
    const std::string program = file("p.bas", "PRINT \"hi\"\n");
    const std::string temporary = temporary_folder();
    const int code = run({"--run", program}, layout);
    EXPECT_EQ(code, 128 + SIGINT) << err_.str();
    EXPECT_TRUE(fs::is_empty(temporary));
}

// Ctrl+C while the compiler runs reaches basc too: it removes the temporary folder before
// it ends, with 128 + the signal.
TEST_F(Driver, AnInterruptDuringTheCompileLeavesNothingBehind) {
    const std::string layout =
        layout_with_compiler("#!/bin/sh\nkill -INT $PPID\nkill -INT $$\nexit 7\n");
    const std::string program = file("p.bas", "PRINT \"hi\"\n");
    const std::string temporary = temporary_folder();
    const int built = run({"-o", folder_ + "/p", program}, layout);
    const int ran = run({"--run", program}, layout);
    EXPECT_EQ(built, 128 + SIGINT) << err_.str();
    EXPECT_EQ(ran, 128 + SIGINT) << err_.str();
    EXPECT_TRUE(fs::is_empty(temporary));
}

// SIGTERM is sent to basc alone: basc passes it on to the program --run started, waits for
// it to end and removes the temporary folder.
TEST_F(Driver, TerminatingRunPassesTheSignalOnAndCleansUp) {
    // The "built" program sends SIGTERM to its parent (basc, here the test process) and
    // then waits; it ends as 128 + SIGTERM only when the signal is passed on to it.
    const std::string layout = layout_with_compiler(
        "#!/bin/sh\n"
        "while [ $# -gt 1 ]; do [ \"$1\" = -o ] && out=$2; shift; done\n"
        "printf '#!/bin/sh\\nkill -TERM $PPID\\ni=0\\nwhile [ $i -lt 300 ]; do sleep 0.1; "
        "i=$((i+1)); done\\nexit 7\\n' > \"$out\"\n"
        "chmod +x \"$out\"\n");
    const std::string program = file("p.bas", "PRINT \"hi\"\n");
    const std::string temporary = temporary_folder();
    const int code = run({"--run", program}, layout);
    EXPECT_EQ(code, 128 + SIGTERM) << err_.str();
    EXPECT_TRUE(fs::is_empty(temporary));
}

TEST_F(Driver, BuildsARunnableProgramWithTheBuildTreesRunTime) {
    const std::string program = file("hello.bas", "PRINT \"Hello\"\n");
    const std::string output = folder_ + "/hello";
    ASSERT_EQ(run({"-o", output, program}, BASC_BUILD_LAYOUT), ExitBuilt) << err_.str();
    struct stat info;
    ASSERT_EQ(stat(output.c_str(), &info), 0);
    EXPECT_TRUE(info.st_mode & S_IXUSR);
}

// The compiler -H names the precompiled header it takes with a leading "!"; -Winvalid-pch says
// why it would refuse one (flags that differ from those it was made with). A missing folder
// only costs time: the compiler reads the header instead.
TEST_F(Driver, BuildsWithTheBuildTreesPrecompiledHeaderAndWithoutIt) {
    std::ifstream in(BASC_BUILD_LAYOUT);
    std::string text, line, compiler, precompiled;
    while (std::getline(in, line)) {
        if (line.rfind("compiler = ", 0) == 0) {
            compiler = line.substr(11);
            continue;
        }
        if (line.rfind("precompiled = ", 0) == 0) {
            precompiled = line.substr(14);
            continue;
        }
        text += line + "\n";
    }
    ASSERT_FALSE(compiler.empty());
    ASSERT_FALSE(precompiled.empty());
    const std::string log = folder_ + "/compiler.log";
    const std::string wrapper =
        file("cc.sh", "exec " + compiler + " -H -Winvalid-pch \"$@\" 2>>" + log + "\n");
    const std::string program = file("hello.bas", "PRINT \"Hello\"\n");
    const std::string gch = precompiled + "/program/translated.h.gch";

    struct Case {
        std::string precompiled_line;
        bool taken;
    };
    for (const Case& c : {Case{"precompiled = " + precompiled + "\n", true},
                          Case{"precompiled = " + folder_ + "/none\n", false}}) {
        fs::remove(log);
        const std::string layout =
            file("basc.layout", text + "compiler = /bin/sh " + wrapper + "\n" + c.precompiled_line);
        ASSERT_EQ(run({"-o", folder_ + "/hello", program}, layout), ExitBuilt) << err_.str();
        std::ifstream compiled(log);
        const std::string said((std::istreambuf_iterator<char>(compiled)), {});
        EXPECT_EQ(said.rfind("! " + gch + "\n", 0) == 0, c.taken) << said.substr(0, 400);
        EXPECT_EQ(said.find("translated.h.gch: not used"), std::string::npos) << said;
    }
}

}  // namespace
}  // namespace basc
