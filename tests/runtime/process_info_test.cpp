// Command line, executable folder, day clock and the BIOS tick count.
#include <gtest/gtest.h>

#include "runtime/housekeeping.h"
#include "runtime/process_info.h"

namespace {

TEST(CommandLine, ArgumentsJoinedBySingleSpaces) {
    char prog[] = "prog", a[] = "a", bc[] = "b c";
    char* none[] = {prog};
    char* two[] = {prog, a, bc};
    EXPECT_EQ(runtime::command_line_join(1, none), "");
    EXPECT_EQ(runtime::command_line_join(3, two), "a b c");
}

TEST(ExeFolder, CutAtTheLastSeparatorOrAfterTheDriveColon) {
    struct Case {
        const char* path;
        const char* folder;
    } cases[] = {
        {"D:\\dir\\prog.exe", "D:\\dir"},
        {"D:prog.exe", "D:"},
        {"/usr/local/bin/student-schedule", "/usr/local/bin"},
        {"/prog", ""},
        {"prog", ""},
        {"C:\\a/b\\c.exe", "C:\\a/b"},
    };
    for (const Case& c : cases) EXPECT_EQ(runtime::exe_folder_from_path(c.path), c.folder) << c.path;
}

bool noon(time_t, std::tm* out) {
    out->tm_hour = 12;
    out->tm_min = 0;
    out->tm_sec = 0;
    return true;
}
bool fails(time_t, std::tm*) { return false; }

TEST(DayClock, TickBaseIsTheStartOfTheCurrentSecond) {
    const runtime::DayClock clock = runtime::day_clock_from(1000, 250'000'000, 5000, noon);
    EXPECT_EQ(clock.tick_base_ms, 4750);
    EXPECT_EQ(clock.day_ms_at_start, 12 * 3600 * 1000);
    EXPECT_EQ(clock.day_ms_at_start % 1000, 0);
}

TEST(DayClock, FailingLocalTimeGivesMidnight) {
    EXPECT_EQ(runtime::day_clock_from(1000, 0, 0, fails).day_ms_at_start, 0);
}

TEST(BiosTicks, NoonAndMidnightWrap) {
    EXPECT_EQ(runtime::bios_ticks_for(0, 0, 12 * 3600 * 1000), 786240u);  // 0x0BFF40
    // One second before midnight, then just after it.
    EXPECT_EQ(runtime::bios_ticks_for(0, 0, 86399000), uint32_t(86399000 * 0.0182));
    EXPECT_EQ(runtime::bios_ticks_for(1000, 0, 86399000), 0u);
    EXPECT_LE(runtime::bios_ticks_for(999, 0, 86399000), 1572479u);
}

}  // namespace
