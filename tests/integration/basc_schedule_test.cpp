// examples/schedule.bas translated by basc shows the screen student-schedule shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "headless_program.h"
#include "program/schedule_routine.h"
#include "tests/support/schedule_screen.h"

// This is the routine HeadlessProgram runs on the program thread. It is [[noreturn]], so the run
// ends through the run time's exit rather than by returning.
[[noreturn]] void basc_schedule_routine();

namespace {

using namespace schedule_screen;
using integration::HeadlessProgram;

// The whole screen once the program waits at END's prompt, after `number` and Enter.
std::vector<std::string> screen_after(HeadlessProgram& program, const std::string& number) {
    // EXPECT rather than ASSERT, because gtest's ASSERT macros need a void function and this one
    // returns the rows.
    EXPECT_TRUE(program.wait_for_row(1, Prompt));
    program.type(number + "\r");
    EXPECT_TRUE(program.wait_for_row(25, EndPrompt)) << number;
    std::vector<std::string> rows;
    for (int r = 1; r <= 25; ++r) rows.push_back(program.row(r));
    // Ends the program before returning, so the next HeadlessProgram starts only after this run's
    // exit.
    EXPECT_EQ(program.press_key_until_exit(), 0);
    return rows;
}

TEST(BascSchedule, ShowsTheKnownTableFor12345) {
    HeadlessProgram program(basc_schedule_routine);
    const std::vector<std::string> rows = screen_after(program, "12345");
    // rows[0] is screen row 1: the prompt with the typed number echoed.
    EXPECT_EQ(rows[0], padded(std::string(Prompt) + "12345"));
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(rows[size_t(1 + i)], table_row(Table12345[i][0], Table12345[i][1]))
            << "row " << 2 + i;
}

TEST(BascSchedule, ShowsTheSameScreenAsTheHandTranslation) {
    const char* numbers[] = {"12345", "0",       "-5",       "123.75", "-0.5",
                             "4711",  "99999",   "1E3",      "2.5E-2", "-1.25E2",
                             "0.1",   "3.14159", "-98765.4", "1234567"};
    for (const char* number : numbers) {
        std::vector<std::string> by_hand, by_basc;
        {
            // The default constructor resets the schedule state and runs the hand translation.
            HeadlessProgram program;
            by_hand = screen_after(program, number);
        }
        {
            HeadlessProgram program(basc_schedule_routine);
            by_basc = screen_after(program, number);
        }
        // All 25 rows must match for each number, including signs, fractions and exponent forms.
        EXPECT_EQ(by_basc, by_hand) << "student number " << number;
    }
}

}  // namespace
