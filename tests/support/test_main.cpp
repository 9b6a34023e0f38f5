// Entry of every unit and integration test program: runs the tests, then ends the process
// without running static destructors. Headless runs leave the run time's worker threads
// (housekeeping, timer, a parked program thread) alive, still reading process-wide tables that
// the run time never frees; destroying those tables under them at exit would be a use after
// free.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(result);
}
