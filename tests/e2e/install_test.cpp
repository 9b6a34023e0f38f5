// basc as a user gets it from `cmake --install`: run from a folder outside the build tree, it
// finds the installed run time by its own location, builds a program with --run, hands the
// arguments after -- to COMMAND$ and passes the program's exit code back.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "harness/e2e.h"
#include "harness/screen_text.h"

namespace {

using namespace std::chrono_literals;
using namespace e2e;
namespace fs = std::filesystem;

std::string padded(std::string text) {
    text.resize(80, ' ');
    return text;
}

// A private folder, removed with everything installed into it.
struct TempFolder {
    TempFolder() {
        std::string pattern = (fs::temp_directory_path() / "basc-install-XXXXXX").string();
        if (mkdtemp(pattern.data())) path = pattern;
    }
    ~TempFolder() {
        if (!path.empty()) fs::remove_all(path);
    }
    std::string path;
};

TEST(Install, InstalledBascRunsAProgramFromAnotherFolderAndPassesItsExitCodeBack) {
    TempFolder folder;
    ASSERT_FALSE(folder.path.empty());
    const std::string prefix = folder.path + "/prefix";
    const CommandResult install =
        run_command({CMAKE_COMMAND, "--install", BUILD_DIR, "--prefix", prefix}, "", 60s);
    ASSERT_TRUE(install.ok()) << install.out << install.err;

    const std::string work = folder.path + "/work";
    fs::create_directory(work);
    std::ofstream(work + "/args.bas") << "PRINT \"COMMAND$ is [\"; COMMAND$; \"]\"\nEND\n";

    std::optional<XServer> x(std::in_place);
    // env -C: basc starts in the work folder, far from the build tree and the install.
    Process basc(
        {"env", "-C", work, prefix + "/bin/basc", "--run", "args.bas", "--", "one", "two words"},
        x->display());
    // The compiler runs first: the window comes once the program is built.
    const std::optional<WindowId> window = find_window(*x, "^Untitled$", 120s);
    ASSERT_TRUE(window) << basc.stderr_text();
    ASSERT_TRUE(move_window(*x, *window, 0, 0, 10s));
    std::string error;
    const std::optional<ScreenRead> screen = poll_screen(
        *x, *window, 10s,
        [](const ScreenRead& r) { return r.rows[24] == padded("Press any key to continue"); },
        error);
    ASSERT_TRUE(screen) << error;
    EXPECT_EQ(screen->rows[0], padded("COMMAND$ is [one two words]"));

    // Every orderly end of a program is 0, which basc also gives for a good build; the X
    // server going away ends the program with 1, so a 1 can only be the program's own code.
    x.reset();
    EXPECT_EQ(basc.wait_exit(20s), 1) << basc.stderr_text();
    EXPECT_NE(basc.stderr_text().find("lost the connection to the X server"), std::string::npos)
        << basc.stderr_text();
    // --run builds in a folder of its own: the work folder holds the source alone.
    EXPECT_EQ(std::distance(fs::directory_iterator(work), fs::directory_iterator()), 1);
}

}  // namespace
