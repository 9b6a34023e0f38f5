// examples/bounce.bas: the scene on the mode 13 screen while the ball moves, and a key ends it.
#include <gtest/gtest.h>

#include "runtime/low_memory.h"
#include "tests/integration/headless_program.h"
#include "tests/support/poll.h"

[[noreturn]] void example_bounce();

namespace {

// The mode 13 screen's pixels live at 0xA0000, 320 to a row.
int pixel(int x, int y) {
    return runtime::shared_load(runtime::low_memory() + 0xA0000 + y * 320 + x);
}

TEST(BounceExample, DrawsTheSceneMovesTheBallAndEndsOnAKey) {
    integration::HeadlessProgram program(example_bounce);
    // Places the ball never reaches (it stays between rows 60 and 147): the sun filled
    // yellow (14) inside its red (12) rim, the grass (2), the brown (6) hill.
    ASSERT_TRUE(
        test_support::eventually([] { return pixel(70, 149) == 6; }, std::chrono::seconds(10)));
    EXPECT_EQ(pixel(280, 30), 14);
    EXPECT_EQ(pixel(295, 30), 12);
    EXPECT_EQ(pixel(264, 30), 0);
    EXPECT_EQ(pixel(5, 190), 2);
    EXPECT_EQ(pixel(30, 149), 0);
    // The ball moves: the picture of its band changes from one look to a later one.
    auto band = [] {
        std::string s;
        for (int y = 60; y < 148; ++y)
            for (int x = 0; x < 320; ++x) s += char(pixel(x, y));
        return s;
    };
    const std::string first = band();
    EXPECT_TRUE(
        test_support::eventually([&] { return band() != first; }, std::chrono::seconds(10)));
    program.type("q");
    ASSERT_TRUE(program.wait_for_row(1, "Goodbye", std::chrono::seconds(10)));
    EXPECT_EQ(program.press_key_until_exit(), 0);
}

}  // namespace
