// The student schedule program end to end on the headless run time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "headless_program.h"
#include "program/schedule_routine.h"
#include "tests/support/schedule_screen.h"

namespace {

using namespace schedule_screen;
using integration::HeadlessProgram;

// Types `number` and Enter at the prompt and waits for the END prompt.
void answer(HeadlessProgram& program, const std::string& number) {
    ASSERT_TRUE(program.wait_for_row(1, Prompt));
    program.type(number + "\r");
    ASSERT_TRUE(program.wait_for_row(25, EndPrompt));
}

std::vector<std::string> table_rows(const HeadlessProgram& program) {
    std::vector<std::string> rows;
    for (int r = 2; r <= 11; ++r) rows.push_back(program.row(r));
    return rows;
}

TEST(Schedule, StudentNumber12345PrintsTheKnownTable) {
    HeadlessProgram program;
    answer(program, "12345");

    EXPECT_EQ(program.row(1), padded(std::string(Prompt) + "12345"));
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(program.row(2 + i), table_row(Table12345[i][0], Table12345[i][1]))
            << "row " << 2 + i;
    for (int r = 12; r <= 24; ++r) EXPECT_EQ(program.row(r), padded("")) << "row " << r;
    EXPECT_EQ(program.row(25), padded(EndPrompt));
    EXPECT_EQ(program.attribute(2, 1), 0x07);

    EXPECT_EQ(program.press_key_until_exit(), 0);
}

TEST(Schedule, NegativeNumberTakesTheFloorOfTheQuotient) {
    HeadlessProgram program;
    answer(program, "-5");
    // Read after the program has ended: its park and the exit handshake order the
    // program thread's stores before this read.
    ASSERT_EQ(program.press_key_until_exit(), 0);
    EXPECT_EQ(*program::schedule_scalars().r, 95.0f);
}

TEST(Schedule, FractionOfTheNumberStaysInTheRemainder) {
    HeadlessProgram program;
    answer(program, "123.75");
    // Read after the program has ended: its park and the exit handshake order the
    // program thread's stores before this read.
    ASSERT_EQ(program.press_key_until_exit(), 0);
    EXPECT_EQ(*program::schedule_scalars().r, 23.75f);
}

// The ten table rows a run shows for `number`; the run then ends at the END prompt.
std::vector<std::string> table_for(const std::string& number) {
    HeadlessProgram program;
    answer(program, number);
    std::vector<std::string> rows = table_rows(program);
    EXPECT_EQ(program.press_key_until_exit(), 0);
    return rows;
}

TEST(Schedule, SameNumberTwiceGivesTheSameTable) {
    EXPECT_EQ(table_for("4711"), table_for("4711"));
}

// RANDOMIZE seeds from the bits of N: a typed minus zero must give the table of 0.
TEST(Schedule, MinusZeroGivesTheTableOfZero) {
    EXPECT_EQ(table_for("-0"), table_for("0"));
}

}  // namespace
