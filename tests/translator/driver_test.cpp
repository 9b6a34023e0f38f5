// The command line: options, exit codes and what basc says.
#include "translator/driver.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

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
    void TearDown() override { fs::remove_all(folder_); }

    std::string file(const std::string& name, const std::string& text) {
        const std::string path = folder_ + "/" + name;
        std::ofstream(path) << text;
        return path;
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
    EXPECT_NE(err_.str().find("cannot read"), std::string::npos);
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
    EXPECT_EQ(run({"-o", folder_ + "/c.bas", folder_ + "/c.bas"}, layout), ExitUsage);
    EXPECT_NE(err_.str().find("would overwrite its source"), std::string::npos) << err_.str();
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
    const std::string layout =
        file("basc.layout", "compiler = false\ninclude = .\nlibrary = lib.a\n");
    const std::string program = file("p.bas", "PRINT \"hi\"\n");
    EXPECT_EQ(run({"--emit-cpp", folder_ + "/kept.cpp", "-o", folder_ + "/p", program}, layout),
              ExitCompilerFailed);
    EXPECT_NE(err_.str().find("internal error"), std::string::npos) << err_.str();
    EXPECT_NE(err_.str().find(folder_ + "/kept.cpp"), std::string::npos) << err_.str();
    EXPECT_TRUE(fs::exists(folder_ + "/kept.cpp"));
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
    const std::string compiler =
        file("cc.sh",
             "#!/bin/sh\n"
             "while [ $# -gt 1 ]; do [ \"$1\" = -o ] && out=$2; shift; done\n"
             "printf '#!/bin/sh\\nkill -INT $PPID\\nkill -INT $$\\nexit 7\\n' > \"$out\"\n"
             "chmod +x \"$out\"\n");
    const std::string layout =
        file("basc.layout", "compiler = /bin/sh " + compiler + "\ninclude = .\nlibrary = lib.a\n");
    const std::string program = file("p.bas", "PRINT \"hi\"\n");
    const std::string temporary = folder_ + "/tmp";
    fs::create_directory(temporary);
    setenv("TMPDIR", temporary.c_str(), 1);
    const int code = run({"--run", program}, layout);
    unsetenv("TMPDIR");
    EXPECT_EQ(code, 128 + SIGINT) << err_.str();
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
