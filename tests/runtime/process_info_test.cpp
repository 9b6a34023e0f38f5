// Command line, executable folder, day clock and the BIOS tick count.
#include "runtime/process_info.h"

#include <gtest/gtest.h>

#include "runtime/bios_ticks.h"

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
    for (const Case& c : cases)
        EXPECT_EQ(runtime::exe_folder_from_path(c.path), c.folder) << c.path;
}

bool noon(time_t, std::tm* out) {
    out->tm_hour = 12;
    out->tm_min = 0;
    out->tm_sec = 0;
    return true;
}
bool fails(time_t, std::tm*) {
    return false;
}

TEST(DayClock, TickBaseIsTheStartOfTheCurrentSecond) {
    const runtime::DayClock clock = runtime::day_clock_from(1000, 250'000'000, 5000, noon);
    EXPECT_EQ(clock.tick_base_ms, 4750);
    EXPECT_EQ(clock.day_ms_at_start, 12 * 3600 * 1000);
    EXPECT_EQ(clock.day_ms_at_start % 1000, 0);
}

TEST(DayClock, FailingLocalTimeGivesMidnight) {
    EXPECT_EQ(runtime::day_clock_from(1000, 0, 0, fails).day_ms_at_start, 0);
}

// 18.2 ticks a second since midnight, truncated; the expected counts are worked by hand
// (ms x 182 / 10000, rounded down).
TEST(BiosTicks, NoonAndMidnightWrap) {
    struct Case {
        uint32_t tick_ms;
        int32_t tick_base_ms;
        int32_t day_ms_at_start;
        uint32_t ticks;
    } cases[] = {
        {0, 0, 12 * 3600 * 1000, 786240},   // noon: 0x0BFF40
        {0, 0, 0, 0},                       // midnight
        {54, 0, 0, 0},                      // 0.98 of a tick
        {55, 0, 0, 1},                      // 1.001 ticks
        {0, 0, 86399000, 1572461},          // a second before midnight: 1572461.8
        {999, 0, 86399000, 1572479},        // the last millisecond: 1572479.98
        {1000, 0, 86399000, 0},             // midnight again
        {61000, 0, 86399000, 1092},         // a minute after it
        {5000, 2000, 1000, 72},             // 4 s since midnight: 72.8
        {1000, -1000, 0, 36},               // the millisecond count wrapped: 36.4
        {172800000, 0, 86399000, 1572461},  // two days later, the same time
        {4294967295u, 0, 1000, 18},         // the 32-bit sum wraps to 999 ms
    };
    for (const Case& c : cases)
        EXPECT_EQ(runtime::bios_ticks_for(c.tick_ms, c.tick_base_ms, c.day_ms_at_start), c.ticks)
            << c.tick_ms << " " << c.tick_base_ms << " " << c.day_ms_at_start;
}

}  // namespace
