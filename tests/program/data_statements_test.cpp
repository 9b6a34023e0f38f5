// DATA items read as numbers, and READ's errors.
#include "program/data_statements.h"

#include <gtest/gtest.h>

#include <string>

#include "runtime/low_memory.h"
#include "runtime/run_state.h"
#include "values/string_store.h"

namespace {

using runtime::run_state;

// Builds an unquoted DataItem unless asked otherwise. The length is the text's byte count without
// its terminator, so "12" gives 2. The third field is 1 only for a quoted item.
program::DataItem item(const char* text, bool quoted = false) {
    return program::DataItem{text, int32_t(std::char_traits<char>::length(text)), uint8_t(quoted)};
}

// The table fixes the reading rules. An empty item is the number 0. "&HFFFF" reads as -1 while
// "&H10000" keeps 65536, so a four-digit hex item is taken as a signed 16-bit value. "&17" reads
// like "&O17".
TEST(DataStatements, ItemsReadAsNumbers) {
    const struct {
        const char* text;
        bool number;
        long double value;
    } cases[] = {
        {"12", true, 12},
        {"-7", true, -7},
        {"+5", true, 5},
        {"1.5E3", true, 1500},
        {"2.5d3", true, 2500},
        {".5", true, 0.5L},
        {"5.", true, 5},
        {"7#", true, 7},
        {"", true, 0},
        {"&HFF", true, 255},
        {"&HFFFF", true, -1},
        {"&H10000", true, 65536},
        {"&O17", true, 15},
        {"&17", true, 15},
        {"1e", false, 0},
        {"abc", false, 0},
        {"1.2.3", false, 0},
        {"-", false, 0},
        {"&H1G", false, 0},
        {"1 2", false, 0},
        {"123456789012345678901234567890123456789012345678901234567890123456789", true,
         1.2345678901234567890e68L},
    };
    for (const auto& c : cases) {
        program::DataNumber n;
        EXPECT_EQ(program::data_number(item(c.text), n), c.number) << c.text;
        if (c.number) {
            // Checks the ratio to the expected value instead of the difference, so even the
            // 69-digit case is held to about 15 significant digits. For "&HFFFF", -1 / -1 gives 1.
            // A zero expectation divides by 1 and must come out near 0.
            EXPECT_NEAR(double(n.value / (c.value == 0 ? 1 : c.value)), c.value == 0 ? 0.0 : 1.0,
                        1e-15)
                << c.text;
        }
    }
    program::DataNumber n;
    EXPECT_FALSE(program::data_number(item("12", true), n));  // a quoted item is a string
}

TEST(DataStatements, ReadTakesItemsInOrderAndRaisesItsErrors) {
    // The run state is reset first so that no earlier error is pending and every code seen below
    // is raised here.
    runtime::run_state_reset();
    runtime::low_memory_clear();
    values::string_store_reset();
    values::string_segment_init();
    static const program::DataItem items[] = {item("40000"), item("x"), item("1.5"), item("2.5")};
    program::data_set(items, 4);
    int16_t small = 1;
    program::read_data(small);  // 40000 is no INTEGER
    EXPECT_EQ(run_state.error_code, 6);
    EXPECT_EQ(small, 1);
    // The reset is needed between reads because the first pending error wins and would hide the
    // next one.
    runtime::run_state_reset();
    // The failed read of 40000 still used up its item, so this READ gets "x".
    program::read_data(small);  // "x" is no number
    EXPECT_EQ(run_state.error_code, 2);
    runtime::run_state_reset();
    float f = 0;
    program::read_data(f);
    EXPECT_EQ(f, 1.5f);
    program::read_data(small);  // 2.5 rounds to the even 2
    EXPECT_EQ(small, 2);
    // All four items are taken, so this fifth READ raises 4 (Out of DATA).
    program::read_data(small);
    EXPECT_EQ(run_state.error_code, 4);
    runtime::run_state_reset();
    // Counting from 0, item 2 is "1.5", so the next READ starts there again.
    program::data_restore(2);
    double d = 0;
    program::read_data(d);
    EXPECT_EQ(d, 1.5);
}

}  // namespace
