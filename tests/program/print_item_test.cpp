// One PRINT item: printed when no error is pending, and its string given back exactly once
// however the item ends.
#include "program/print_item.h"

#include <gtest/gtest.h>

#include <cstring>

#include "console/print.h"
#include "runtime/errors.h"
#include "runtime/run_state.h"
#include "tests/support/dest_row.h"
#include "tests/support/screen_startup.h"
#include "values/private/string_store_state.h"
#include "values/string_store.h"

namespace {

using values::BasicString;

// How often `s` sits on the store's free stack: 1 after one free, 2 after a double free.
int times_released(const BasicString* s) {
    const values::StringStore& st = values::string_store;
    int n = 0;
    for (int32_t k = 0; k < st.free_count; ++k) n += st.free_descriptors[k] == s;
    return n;
}

BasicString* item_string(const char* text) {
    BasicString* s = values::string_new(int32_t(std::strlen(text)), 0);
    std::memcpy(s->text, text, std::strlen(text));
    return s;
}

// The bell's pause is where this test makes an error come up in the middle of the item.
void raise_during_the_bell(int32_t) {
    runtime::error_raise(5);
}

class PrintItem : public ::testing::Test {
protected:
    void SetUp() override {
        test_support::start_screen();
        console::print_reset();
        console::set_bell_pause(raise_during_the_bell);
    }
};

TEST_F(PrintItem, PrintsAndGivesTheStringBack) {
    BasicString* item = item_string("10: 0");
    EXPECT_TRUE(program::print_item(item));
    EXPECT_EQ(test_support::dest_row_text(1), "10: 0");
    EXPECT_EQ(times_released(item), 1);
    EXPECT_EQ(values::heap_used(), 0u);
}

TEST_F(PrintItem, APendingErrorSkipsThePrintingButNotTheFree) {
    BasicString* item = item_string("10: 0");
    runtime::error_raise(9);
    EXPECT_FALSE(program::print_item(item));
    EXPECT_EQ(test_support::dest_row_text(1), "");
    EXPECT_EQ(times_released(item), 1);
}

TEST_F(PrintItem, AnErrorRaisedWhileItPrintsStillFreesItOnce) {
    BasicString* item = item_string("a\ab");
    EXPECT_TRUE(program::print_item(item));
    EXPECT_EQ(runtime::run_state.error_code, 5);
    EXPECT_EQ(times_released(item), 1);
}

}  // namespace
