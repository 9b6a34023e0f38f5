// The student schedule program end to end on the headless run time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "headless_program.h"
#include "program/schedule_routine.h"

namespace {

using integration::HeadlessProgram;

constexpr const char* Prompt = "Your student number after M? ";
constexpr const char* EndPrompt = "Press any key to continue";

std::string padded(std::string text) {
    text.resize(80, ' ');
    return text;
}

// Row text: the label from column 1, the value's text from column 15 (its leading space
// included) and the one space PRINT adds after a number.
std::string table_row(const std::string& label, const std::string& value) {
    std::string row = label;
    row.resize(14, ' ');
    return padded(row + " " + value + " ");
}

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
    const char* expected[][2] = {
        {"10: 0", "689.2316"},  {"10: 10", "710.5572"}, {"10: 20", "727.4722"},
        {"10: 30", "737.1769"}, {"10: 40", "747.3384"}, {"10: 50", "767.1521"},
        {"11: 0", "792.4408"},  {"11: 10", "825.5109"}, {"11: 20", "830.1171"},
        {"11: 30", "852.974"},
    };
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(program.row(2 + i), table_row(expected[i][0], expected[i][1])) << "row " << 2 + i;
    for (int r = 12; r <= 24; ++r) EXPECT_EQ(program.row(r), padded("")) << "row " << r;
    EXPECT_EQ(program.row(25), padded(EndPrompt));
    EXPECT_EQ(program.attribute(2, 1), 0x07);

    program.type("x");
    EXPECT_EQ(program.wait_for_exit(), 0);
}

TEST(Schedule, NegativeNumberTakesTheFloorOfTheQuotient) {
    HeadlessProgram program;
    answer(program, "-5");
    EXPECT_EQ(*program::schedule_scalars().r, 95.0f);
}

TEST(Schedule, FractionOfTheNumberStaysInTheRemainder) {
    HeadlessProgram program;
    answer(program, "123.75");
    EXPECT_EQ(*program::schedule_scalars().r, 23.75f);
}

TEST(Schedule, SameNumberTwiceGivesTheSameTable) {
    std::vector<std::string> first;
    {
        HeadlessProgram program;
        answer(program, "4711");
        first = table_rows(program);
        program.type("x");
        ASSERT_EQ(program.wait_for_exit(), 0);
    }
    HeadlessProgram again;
    answer(again, "4711");
    EXPECT_EQ(table_rows(again), first);
}

}  // namespace
